// IconPictureTest.cpp: the pictures X clients give for their icons, without a display: the
// _NET_WM_ICON image chosen (the nearest 32 x 32, above it first; malformed images and what
// follows them skipped), scaled to the icon's size with its transparency, and ZPixmap images
// decoded in the layouts a display may use.
#include "hosts/x11/IconPicture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using hosts::x11::IconImage;

struct Size {
    uint32_t width, height;
};

// A _NET_WM_ICON property of these images, each filled with its number (1, 2, ...), so that the
// image chosen tells which it was.
std::vector<uint32_t> Property(std::initializer_list<Size> sizes) {
    std::vector<uint32_t> items;
    uint32_t number = 0;
    for (Size s : sizes) {
        items.push_back(s.width);
        items.push_back(s.height);
        items.insert(items.end(), size_t{s.width} * s.height, ++number);
    }
    return items;
}

std::vector<uint32_t> Then(std::vector<uint32_t> items, const std::vector<uint32_t>& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

TEST(IconPictureTest, TheImageNearestTheIconsSizeIsChosenAndMalformedOnesAreSkipped) {
    struct Case {
        const char* what;
        std::vector<uint32_t> items;
        std::optional<uint32_t> chosen; // the image's number; none: no image
    };
    const Case cases[] = {
        {"the icon's size", Property({{16, 16}, {32, 32}, {48, 48}}), 2},
        {"the smallest above it", Property({{64, 64}, {16, 16}, {48, 48}}), 3},
        {"above before a nearer one below", Property({{31, 31}, {128, 128}}), 2},
        {"the largest below, when none is above", Property({{16, 16}, {24, 24}, {22, 22}}), 2},
        {"a long side alone does not cover it", Property({{64, 16}, {40, 40}}), 2},
        {"of equal ones the first", Property({{32, 64}, {64, 32}, {32, 64}}), 1},
        {"nothing", {}, std::nullopt},
        {"a width alone", {32}, std::nullopt},
        {"a size and no pixels", {32, 32}, std::nullopt},
        {"more claimed than there is", {64, 64, 0xFFFF0000u, 0xFFFF0000u}, std::nullopt},
        {"a sound image before a short one", Then(Property({{16, 16}}), {64, 64, 1, 2}), 1},
        {"a short one ends the list", Then({48, 48, 1}, Property({{32, 32}})), std::nullopt},
        {"a zero side ends the list", Then({0, 32}, Property({{32, 32}})), std::nullopt},
        {"zero after a sound image", Then(Property({{48, 48}}), {32, 0}), 1},
        {"a product beyond 32 bits", {0x10000, 0x10001, 1, 2, 3}, std::nullopt},
        {"the largest sizes", {0xFFFFFFFF, 0xFFFFFFFF, 1}, std::nullopt},
        {"a stray item after the last", Then(Property({{32, 32}}), {7}), 1},
    };
    for (const Case& c : cases) {
        std::optional<IconImage> image = hosts::x11::PickIconImage(c.items);
        ASSERT_EQ(image.has_value(), c.chosen.has_value()) << c.what;
        if (!image)
            continue;
        ASSERT_FALSE(image->pixels.empty()) << c.what;
        EXPECT_EQ(image->pixels.front(), *c.chosen) << c.what;
        EXPECT_EQ(image->pixels.size(), size_t{image->width} * image->height) << c.what;
    }
}

constexpr uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF, black = 0xFF000000;
constexpr uint32_t clear_green = 0x0000FF00; // transparent, with a colour that must not show

// A picture whose pixel at (x, y) is what the function says.
template <typename Pixel> std::vector<uint32_t> Picture(uint32_t width, uint32_t height, Pixel at) {
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            pixels.push_back(at(x, y));
    return pixels;
}

TEST(IconPictureTest, PicturesAreScaledToTheIconWithTheirTransparency) {
    struct Probe {
        int x, y;
        uint32_t expected;
    };
    struct Case {
        const char* what;
        uint32_t width, height;
        std::vector<uint32_t> pixels;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"stretched: each pixel twice",
         16,
         16,
         Picture(16, 16, [](uint32_t x, uint32_t) { return x < 8 ? red : blue; }),
         {{0, 0, red}, {15, 31, red}, {16, 0, blue}, {31, 31, blue}}},
        {"shrunk: averaged",
         64,
         64,
         Picture(64, 64, [](uint32_t x, uint32_t y) { return (x + y) % 2 ? white : black; }),
         {{0, 0, 0xFF7F7F7F}, {31, 31, 0xFF7F7F7F}}},
        {"shrunk: transparent pixels lend no colour",
         64,
         64,
         Picture(64, 64, [](uint32_t x, uint32_t) { return x % 2 ? red : clear_green; }),
         {{0, 0, red}, {20, 9, red}}},
        {"shrunk: less than half shown is transparent",
         64,
         64,
         Picture(64, 64, [](uint32_t x, uint32_t y) { return x % 2 && y % 2 ? red : clear_green; }),
         {{0, 0, 0}, {31, 31, 0}}},
        {"each side on its own",
         64,
         8,
         Picture(64, 8, [](uint32_t x, uint32_t y) { return y < 4 && x >= 32 ? blue : red; }),
         {{0, 0, red}, {16, 15, blue}, {31, 15, blue}, {16, 16, red}}},
        {"half alpha shows, its colour whole",
         32,
         32,
         Picture(32, 32, [](uint32_t x, uint32_t) { return x < 16 ? 0x80204060u : 0x7F204060u; }),
         {{0, 0, 0xFF204060}, {15, 31, 0xFF204060}, {16, 0, 0}}},
    };
    for (const Case& c : cases) {
        desktop::OutsideIconPixels icon = hosts::x11::ScaleToIcon({c.width, c.height, c.pixels});
        ASSERT_EQ(icon.size(), 32u * 32u) << c.what;
        for (const Probe& p : c.probes)
            EXPECT_EQ(icon[static_cast<size_t>(p.y) * 32 + p.x], p.expected)
                << c.what << " at " << p.x << "," << p.y;
    }
    desktop::OutsideIconPixels none = hosts::x11::ScaleToIcon({0, 0, {}});
    EXPECT_EQ(none, desktop::OutsideIconPixels(32 * 32, 0)) << "an empty picture: transparent";
}

TEST(IconPictureTest, ZPixmapImagesAreDecodedInTheDisplaysLayout) {
    hosts::x11::PixelLayout bitmap_lsb{1, 1, 32, 32, true, true};
    hosts::x11::PixelLayout bitmap_msb{1, 1, 32, 32, false, false};
    hosts::x11::PixelLayout bitmap_bytes{1, 1, 8, 8, true, false};
    hosts::x11::PixelLayout true_colour_lsb{24, 32, 32, 32, true, true};
    hosts::x11::PixelLayout true_colour_msb{24, 32, 32, 32, false, false};
    hosts::x11::PixelLayout packed{24, 24, 32, 32, true, true};
    hosts::x11::PixelLayout rgb565{16, 16, 32, 32, true, true, 0xF800, 0x07E0, 0x001F};
    hosts::x11::PixelLayout odd{4, 4, 32, 32, true, true};
    constexpr uint32_t B = black, W = white;
    struct Case {
        const char* what;
        hosts::x11::PixelLayout layout;
        uint32_t width, height;
        std::vector<uint8_t> data;
        std::optional<std::vector<uint32_t>> pixels;
    };
    const Case cases[] = {
        {"bits, least first, rows of 32",
         bitmap_lsb,
         9,
         2,
         {0x01, 0x01, 0, 0, 0x80, 0x00, 0, 0},
         {{B, W, W, W, W, W, W, W, B, W, W, W, W, W, W, W, B, W}}},
        {"bits, most first, rows of 32",
         bitmap_msb,
         9,
         1,
         {0x80, 0x80, 0, 0},
         {{B, W, W, W, W, W, W, W, B}}},
        {"bits, most first, rows of a byte",
         bitmap_bytes,
         3,
         2,
         {0x40, 0xA0},
         {{W, B, W, B, W, B}}},
        {"32 bits, least first", true_colour_lsb, 1, 1, {0x60, 0x40, 0x20, 0}, {{0xFF204060}}},
        {"32 bits, most first", true_colour_msb, 1, 1, {0, 0x20, 0x40, 0x60}, {{0xFF204060}}},
        {"24 bits, rows padded",
         packed,
         1,
         2,
         {0x60, 0x40, 0x20, 0, 0x03, 0x02, 0x01, 0},
         {{0xFF204060, 0xFF010203}}},
        {"16 bits, 5-6-5", rgb565, 2, 1, {0x00, 0xF8, 0x1F, 0x00}, {{0xFFFF0000, 0xFF0000FF}}},
        {"shorter than the image", true_colour_lsb, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt},
        {"a layout of another kind", odd, 1, 1, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hosts::x11::DecodeZPixmap(c.layout, c.width, c.height, c.data), c.pixels)
            << c.what;
}

} // namespace

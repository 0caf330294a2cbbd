// IconPicture.cpp: choosing, decoding and scaling the pictures of X clients' icons.
#include "hosts/x11/IconPicture.h"

#include <bit>

namespace hosts::x11 {

namespace {

constexpr uint32_t side = desktop::outside_icon_side;

bool Covers(const IconImage& image) {
    return image.width >= side && image.height >= side;
}

uint64_t Area(const IconImage& image) {
    return uint64_t{image.width} * image.height;
}

// Nearer the icon's size: at or above it before below it; then the smaller above, the larger
// below.
bool Nearer(const IconImage& a, const IconImage& b) {
    if (Covers(a) != Covers(b))
        return Covers(a);
    return Covers(a) ? Area(a) < Area(b) : Area(a) > Area(b);
}

// The source pixels [first, last) that icon pixel i of a side of this length covers.
struct Span {
    uint32_t first, last;
};
Span Covered(uint32_t i, uint32_t length) {
    auto first = static_cast<uint32_t>(uint64_t{i} * length / side);
    if (length < side)
        return {first, first + 1}; // the nearest: stretched
    return {first, static_cast<uint32_t>(uint64_t{i + 1} * length / side)};
}

// A channel of a pixel value under a mask, widened to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0)
        return 0;
    uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    uint32_t max = mask >> std::countr_zero(mask);
    return static_cast<uint32_t>(uint64_t{value} * 255 / max);
}

// A pixel value of bytes bytes, in the image's byte order.
uint32_t Read(const uint8_t* at, int bytes, bool lsb_first) {
    uint32_t value = 0;
    for (int k = 0; k < bytes; ++k)
        value |= uint32_t{at[k]} << (8 * (lsb_first ? k : bytes - 1 - k));
    return value;
}

// Bit x of a depth-1 row: in units of bitmap_unit bits, each unit's bytes in the image's byte
// order and its bits in the bitmap's bit order.
bool Bit(const PixelLayout& layout, const uint8_t* row, uint32_t x) {
    uint32_t unit = layout.bitmap_unit, unit_bytes = unit / 8;
    uint32_t in_unit = x % unit;
    uint32_t position = layout.lsb_first_bits ? in_unit : unit - 1 - in_unit; // 0: least
    uint32_t byte = position / 8;
    if (!layout.lsb_first_bytes)
        byte = unit_bytes - 1 - byte;
    return (row[x / unit * unit_bytes + byte] >> (position % 8)) & 1;
}

} // namespace

std::optional<IconImage> PickIconImage(std::span<const uint32_t> items) {
    std::optional<IconImage> best;
    size_t at = 0;
    while (items.size() - at >= 2) {
        uint32_t width = items[at], height = items[at + 1];
        // Both are 32 bits: their product is exact in 64 bits, however absurd.
        uint64_t count = uint64_t{width} * height;
        if (count == 0 || count > items.size() - at - 2)
            break;
        IconImage image{width, height, items.subspan(at + 2, static_cast<size_t>(count))};
        if (!best || Nearer(image, *best))
            best = image;
        at += 2 + static_cast<size_t>(count);
    }
    return best;
}

desktop::OutsideIconPixels ScaleToIcon(const IconImage& image) {
    desktop::OutsideIconPixels icon(size_t{side} * side, 0);
    if (image.width == 0 || image.height == 0 || image.pixels.size() < Area(image))
        return icon;
    for (uint32_t y = 0; y < side; ++y) {
        Span rows = Covered(y, image.height);
        for (uint32_t x = 0; x < side; ++x) {
            Span columns = Covered(x, image.width);
            uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
            for (uint32_t sy = rows.first; sy < rows.last; ++sy)
                for (uint32_t sx = columns.first; sx < columns.last; ++sx) {
                    uint32_t p = image.pixels[size_t{sy} * image.width + sx];
                    uint32_t a = p >> 24;
                    alpha += a;
                    red += uint64_t{(p >> 16) & 0xFF} * a;
                    green += uint64_t{(p >> 8) & 0xFF} * a;
                    blue += uint64_t{p & 0xFF} * a;
                    ++count;
                }
            if (alpha * 2 < count * 255)
                continue; // less than half: transparent
            icon[size_t{y} * side + x] = 0xFF000000u | static_cast<uint32_t>(red / alpha) << 16 |
                                         static_cast<uint32_t>(green / alpha) << 8 |
                                         static_cast<uint32_t>(blue / alpha);
        }
    }
    return icon;
}

std::optional<std::vector<uint32_t>> DecodeZPixmap(const PixelLayout& layout, uint32_t width,
                                                   uint32_t height, std::span<const uint8_t> data) {
    uint32_t bpp = layout.bits_per_pixel, pad = layout.scanline_pad;
    bool known = bpp == 1 ? layout.bitmap_unit % 8 == 0 && layout.bitmap_unit > 0 &&
                                pad % layout.bitmap_unit == 0
                          : bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    if (!known || pad == 0 || pad % 8 != 0)
        return std::nullopt;
    uint64_t stride = (uint64_t{width} * bpp + pad - 1) / pad * pad / 8;
    if (stride * height > data.size())
        return std::nullopt;
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t{width} * height);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = data.data() + stride * y;
        for (uint32_t x = 0; x < width; ++x) {
            if (bpp == 1) {
                pixels.push_back(Bit(layout, row, x) ? 0xFF000000u : 0xFFFFFFFFu);
                continue;
            }
            uint32_t p =
                Read(row + x * (bpp / 8), static_cast<int>(bpp / 8), layout.lsb_first_bytes);
            pixels.push_back(0xFF000000u | Channel(p, layout.red_mask) << 16 |
                             Channel(p, layout.green_mask) << 8 | Channel(p, layout.blue_mask));
        }
    }
    return pixels;
}

} // namespace hosts::x11

// IconPicture.h: the pictures X clients give for their icons (_NET_WM_ICON images, WM_HINTS
// pixmaps) made into the window system's 32 x 32 icon: the image chosen, decoded and scaled.
#pragma once

#include "desktop/outside/OutsideIcons.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hosts::x11 {

// One picture: width x height words 0xAARRGGBB, rows top first.
struct IconImage {
    uint32_t width = 0, height = 0;
    std::span<const uint32_t> pixels;
};

// The image of a _NET_WM_ICON property (format 32: width, height, then the pixels, image after
// image) nearest the icon's size: the smallest of those at least 32 x 32, else the largest; the
// first of equal ones. An image with a side of 0, or one that claims more pixels than are left,
// ends the list: it and what follows are skipped. Nothing when no image is sound.
std::optional<IconImage> PickIconImage(std::span<const uint32_t> items);

// A picture scaled to the icon's size, each side on its own: averaged over the pixels each icon
// pixel covers (alpha-weighted, so that transparent pixels lend no colour) where the side is
// longer, the nearest pixel where it is shorter. A pixel shows (alpha 0xFF) where the alpha of
// what it covers is at least half; elsewhere it is 0 (transparent).
desktop::OutsideIconPixels ScaleToIcon(const IconImage& image);

// How the display lays out the pixels of a ZPixmap image of a depth.
struct PixelLayout {
    uint8_t depth = 24;
    uint8_t bits_per_pixel = 32;
    uint8_t scanline_pad = 32;    // bits each row is padded to
    uint8_t bitmap_unit = 32;     // bits a depth-1 row is read in
    bool lsb_first_bytes = true;  // image byte order
    bool lsb_first_bits = true;   // bitmap bit order (depth 1)
    uint32_t red_mask = 0xFF0000; // the visual's masks (colour depths)
    uint32_t green_mask = 0x00FF00;
    uint32_t blue_mask = 0x0000FF;
};

// The pixels of a ZPixmap image as opaque 0xFFRRGGBB words: a depth-1 image's set bits black,
// the others white; nothing when the data is shorter than the image or the layout is not one
// of 1, 8, 16, 24 or 32 bits a pixel.
std::optional<std::vector<uint32_t>> DecodeZPixmap(const PixelLayout& layout, uint32_t width,
                                                   uint32_t height, std::span<const uint8_t> data);

} // namespace hosts::x11

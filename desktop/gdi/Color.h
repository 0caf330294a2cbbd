// Color.h: conversions between COLORREF values and the pixels of framebuffers.
#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace desktop {

// Pixels are 0x00RRGGBB words; a monochrome framebuffer holds only these two.
constexpr uint32_t BLACK_PIXEL = 0x000000;
constexpr uint32_t WHITE_PIXEL = 0xFFFFFF;
// What GetPixel and SetPixel return for a point they cannot reach.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr uint32_t PixelOf(COLORREF color) {
    return (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

constexpr COLORREF ColorOf(uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
               static_cast<BYTE>(pixel));
}

// The nearest of black and white, for drawing a colour on a monochrome surface: the screen is
// true colour, so a colour meets black-and-white only in monochrome bitmaps, where Windows
// chose by brightness too.
constexpr uint32_t MonoOf(uint32_t pixel) {
    unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? WHITE_PIXEL : BLACK_PIXEL;
}

} // namespace desktop

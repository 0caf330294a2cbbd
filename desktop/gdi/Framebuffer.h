// Framebuffer.h: a rectangle of 32-bit pixels: the screen, or the pixels of a bitmap.
#pragma once

#include "desktop/gdi/Color.h"
#include "desktop/gdi/Region.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace desktop {

class Framebuffer {
  public:
    Framebuffer() = default;
    // monochrome: the pixels are only ever black or white (a 1-bit bitmap).
    Framebuffer(int width, int height, bool monochrome, uint32_t fill = BLACK_PIXEL);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Monochrome() const { return m_monochrome; }
    Box Bounds() const { return {0, 0, m_width, m_height}; }

    // The colour at a point; CLR_INVALID outside.
    COLORREF Pixel(int x, int y) const;
    // Raw 0x00RRGGBB words, rows top first, Width() words a row.
    uint32_t Raw(int x, int y) const { return m_pixels[Index(x, y)]; }
    void SetRaw(int x, int y, uint32_t pixel) { m_pixels[Index(x, y)] = pixel; }
    uint32_t* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    const uint32_t* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

    // A pixel as this framebuffer stores it: black or white on a monochrome one.
    uint32_t Fit(uint32_t pixel) const { return m_monochrome ? MonoOf(pixel) : pixel; }

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    int m_width = 0;
    int m_height = 0;
    bool m_monochrome = false;
    std::vector<uint32_t> m_pixels; // m_width * m_height, rows top first
};

} // namespace desktop

// IconCanvas.h: drawing the window system's own 32 x 32 icon pictures from boxes, discs,
// lines, shapes and pixel text.
#pragma once

#include "desktop/gdi/Icons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace desktop {

// Paints opaque pixels into a fresh, fully transparent icon.
class IconCanvas {
  public:
    static constexpr int side = 32;
    static constexpr uint32_t outline_colour = 0x000000;

    IconCanvas() : m_mask(side, side, true, WHITE_PIXEL), m_image(side, side, false) {}

    void Set(int x, int y, uint32_t color) {
        if (x < 0 || y < 0 || x >= side || y >= side)
            return;
        m_mask.SetRaw(x, y, BLACK_PIXEL);
        m_image.SetRaw(x, y, color);
    }
    void Box(int left, int top, int right, int bottom, uint32_t color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, color);
    }
    // A box with a one-pixel outline_colour outline.
    void Framed(int left, int top, int right, int bottom, uint32_t color) {
        Box(left, top, right, bottom, outline_colour);
        Box(left + 1, top + 1, right - 1, bottom - 1, color);
    }
    // A disc with a outline_colour rim, centred between pixels when the diameter is even.
    void Disc(double cx, double cy, double radius, uint32_t color) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= radius)
                    Set(x, y, d > radius - 1.2 ? outline_colour : color);
            }
    }
    // A straight line of one-pixel dots from one point to another.
    void Line(int x0, int y0, int x1, int y1, uint32_t color) {
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
            Set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                static_cast<int>(std::lround(y0 + (y1 - y0) * t)), color);
        }
    }
    // Fills the pixels whose centres the shape holds and rings them with a outline_colour outline.
    template <typename Inside> void Shape(Inside inside, uint32_t color) {
        auto in = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < side && y < side && inside(x + 0.5, y + 0.5);
        };
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (in(x, y)) {
                    bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
                    Set(x, y, edge ? outline_colour : color);
                }
    }

    // Pixel text: '#' is drawn, anything else is left alone.
    void Stamp(std::initializer_list<const char*> rows, int left, int top, uint32_t color) {
        int y = top;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x)
                if (row[x] == '#')
                    Set(left + x, y, color);
            ++y;
        }
    }
    IconObject Done() { return IconObject{std::move(m_mask), std::move(m_image), true}; }

  private:
    Framebuffer m_mask;
    Framebuffer m_image;
};

} // namespace desktop

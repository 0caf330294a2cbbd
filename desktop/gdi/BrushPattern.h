// BrushPattern.h: a brush made ready for drawing: its cells in the pixels of one surface.
#pragma once

#include "desktop/gdi/DeviceContext.h"
#include "desktop/gdi/GdiObjects.h"

#include <array>
#include <cstdint>

namespace desktop {

// Cells repeat every width x height pixels; cell (0,0) lies on the DC's brush origin, which is
// in device terms (the screen, or the bitmap of a memory DC).
struct BrushPattern {
    static constexpr int max_side = 8;

    bool null = false; // draws nothing (BS_NULL)
    int width = 1;
    int height = 1;
    int org_x = 0;
    int org_y = 0;
    std::array<uint32_t, max_side * max_side> cells{};
    std::array<bool, max_side * max_side> opaque{}; // false: leave the destination alone
    bool all_opaque = true;

    static int Wrap(int value, int side) {
        int m = value % side;
        return m < 0 ? m + side : m;
    }
    int Index(int x, int y) const {
        return Wrap(y - org_y, height) * width + Wrap(x - org_x, width);
    }
};

// One colour everywhere, fitted to the surface.
BrushPattern SolidPattern(uint32_t pixel, bool monochrome_surface);
// A brush as it draws in a DC on that DC's surface: a monochrome pattern takes the DC's text
// colour for its black cells and background colour for its white ones; a hatched brush's gaps
// take the background colour, or stay untouched in TRANSPARENT mode.
BrushPattern RealizeBrush(const BrushObject& brush, const DcAttributes& attr,
                          bool monochrome_surface);

} // namespace desktop

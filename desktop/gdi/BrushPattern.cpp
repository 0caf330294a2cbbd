// BrushPattern.cpp: realisation of solid, hatched and pattern brushes.
#include "desktop/gdi/BrushPattern.h"

namespace desktop {

namespace {

// Turns brushes into BrushPattern tiles: up to 8 x 8 ready pixel values plus a mask of the cells
// that paint. RealizeBrush sets the origin, picks the hatch, bitmap or plain fill by style, and
// last reduces the cells to black and white for a monochrome surface. SolidPattern does the same
// for a bare pixel without a brush or DC. Cells lie row by row at y * width + x, the layout
// BrushPattern::Index relies on.
bool HatchCovers(int hatch, int x, int y) {
    bool horizontal = y == 3, vertical = x == 3;
    bool forward = x == y, backward = x + y == 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return horizontal;
    case HS_VERTICAL:
        return vertical;
    case HS_FDIAGONAL:
        return forward;
    case HS_BDIAGONAL:
        return backward;
    case HS_CROSS:
        return horizontal || vertical;
    case HS_DIAGCROSS:
        return forward || backward;
    default:
        return false;
    }
}

void Fill(BrushPattern& pattern, uint32_t pixel) {
    pattern.cells.fill(pixel);
    pattern.opaque.fill(true);
}

} // namespace

BrushPattern SolidPattern(uint32_t pixel, bool monochrome_surface) {
    BrushPattern pattern;
    Fill(pattern, monochrome_surface ? MonoOf(pixel) : pixel);
    return pattern;
}

static void RealizeHatch(BrushPattern& pattern, const BrushObject& brush,
                         const DcAttributes& attr) {
    // HatchCovers is written for this side of 8: its backward diagonal is x + y == 7, from (7,0)
    // to (0,7).
    pattern.width = pattern.height = BrushPattern::max_side;
    uint32_t line = PixelOf(brush.color), gap = PixelOf(attr.bk_color);
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x) {
            bool on = HatchCovers(brush.hatch, x, y);
            pattern.cells[y * pattern.width + x] = on ? line : gap;
            // The gap colour is stored in either background mode; only this mask tells whether a
            // gap paints.
            pattern.opaque[y * pattern.width + x] = on || attr.bk_mode == OPAQUE;
        }
    pattern.all_opaque = attr.bk_mode == OPAQUE;
}

static void RealizeBitmap(BrushPattern& pattern, const BrushObject& brush,
                          const DcAttributes& attr) {
    const Framebuffer& cells = brush.pattern;
    // Neither side may exceed max_side, or the writes below would run past cells.
    // CreatePatternBrush keeps to this by copying at most 8 x 8 pixels.
    pattern.width = cells.Width();
    pattern.height = cells.Height();
    uint32_t black = PixelOf(attr.text_color), white = PixelOf(attr.bk_color);
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x) {
            uint32_t pixel = cells.Raw(x, y);
            if (cells.Monochrome())
                pixel = pixel == BLACK_PIXEL ? black : white;
            pattern.cells[y * pattern.width + x] = pixel;
            pattern.opaque[y * pattern.width + x] = true;
        }
}

BrushPattern RealizeBrush(const BrushObject& brush, const DcAttributes& attr,
                          bool monochrome_surface) {
    BrushPattern pattern;
    pattern.org_x = attr.brush_org.x;
    pattern.org_y = attr.brush_org.y;
    switch (brush.style) {
    case BS_NULL:
        pattern.null = true;
        return pattern;
    case BS_HATCHED:
        RealizeHatch(pattern, brush, attr);
        break;
    case BS_PATTERN:
        // A side of 0 would make BrushPattern::Wrap divide by zero, so such a brush draws nothing.
        if (brush.pattern.Width() == 0 || brush.pattern.Height() == 0) {
            pattern.null = true;
            return pattern;
        }
        RealizeBitmap(pattern, brush, attr);
        break;
    default:
        Fill(pattern, PixelOf(brush.color));
        break;
    }
    // Comes after the DC's colours are filled in, so these are reduced too: pure red weighs 255 *
    // 30 = 7650, below 12800, and turns black; pure green weighs 15045 and turns white.
    if (monochrome_surface)
        for (uint32_t& cell : pattern.cells)
            cell = MonoOf(cell);
    return pattern;
}

} // namespace desktop

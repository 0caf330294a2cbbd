// Fill.cpp: pattern fills, the inner loop of rectangles, regions and PatBlt.
#include "desktop/gdi/Fill.h"

#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RasterOps.h"

#include <algorithm>

namespace desktop {

static void FillClipped(Framebuffer& pixels, const Box& box, const BrushPattern& pattern,
                        uint8_t rop3) {
    bool solid = pattern.width == 1 && pattern.height == 1 && pattern.all_opaque;
    for (int y = box.top; y < box.bottom; ++y) {
        uint32_t* row = pixels.Row(y);
        if (solid && rop3 == 0xF0) {
            std::fill(row + box.left, row + box.right, pattern.cells[0]);
            continue;
        }
        int cell_row = BrushPattern::Wrap(y - pattern.org_y, pattern.height) * pattern.width;
        int cell_x = BrushPattern::Wrap(box.left - pattern.org_x, pattern.width);
        if (rop3 == 0xF0 && pattern.all_opaque) {
            // The cells are already in the surface's pixels: a plain copy.
            const uint32_t* cells = pattern.cells.data() + cell_row;
            for (int x = box.left; x < box.right; ++x) {
                row[x] = cells[cell_x];
                if (++cell_x == pattern.width)
                    cell_x = 0;
            }
            continue;
        }
        for (int x = box.left; x < box.right; ++x) {
            int cell = cell_row + cell_x;
            if (++cell_x == pattern.width)
                cell_x = 0;
            if (!pattern.opaque[cell])
                continue;
            uint32_t result = ApplyRop3(rop3, pattern.cells[cell], 0, row[x]);
            row[x] = pixels.Monochrome() ? MonoOf(result) : result;
        }
    }
}

void FillBox(Canvas& canvas, const Box& area, const BrushPattern& pattern, uint8_t rop3) {
    if (pattern.null || area.Empty())
        return;
    for (const Box& clip : canvas.clip.Boxes()) {
        Box part = clip.Intersected(area);
        if (!part.Empty())
            FillClipped(canvas.pixels, part, pattern, rop3);
    }
}

void FillArea(Canvas& canvas, const Region& area, const BrushPattern& pattern, uint8_t rop3) {
    if (pattern.null)
        return;
    for (const Box& box : area.Boxes())
        FillBox(canvas, box, pattern, rop3);
}

BrushPattern BrushPatternFor(GdiState& gdi, const Canvas& canvas, HBRUSH brush) {
    const BrushObject* object = gdi.Objects().Find<BrushObject>(brush);
    if (!object) {
        BrushPattern none;
        none.null = true;
        return none;
    }
    BrushPattern pattern = RealizeBrush(*object, canvas.dc.attr, canvas.pixels.Monochrome());
    pattern.org_x -= canvas.dc.surface_at.x;
    pattern.org_y -= canvas.dc.surface_at.y;
    return pattern;
}

BrushPattern SelectedBrushPattern(GdiState& gdi, const Canvas& canvas) {
    return BrushPatternFor(gdi, canvas, canvas.dc.attr.brush);
}

} // namespace desktop

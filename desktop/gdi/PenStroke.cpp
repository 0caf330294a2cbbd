// PenStroke.cpp: Bresenham lines with dash patterns and binary raster operations.
#include "desktop/gdi/PenStroke.h"

#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RasterOps.h"

#include <cstdlib>
#include <cstring>

namespace desktop {

// Draws lines pixel by pixel with a DC's pen. The constructor settles colours, raster operation
// and dash pattern once; Line walks the points and hands each to Plot, which picks pen or gap
// colour, clips, and combines the result with the canvas. The dash position lives in the object,
// so successive lines continue one pattern.
static const char* DashesOf(int style) {
    switch (style) {
    case PS_DASH:
        return "##################------";
    case PS_DOT:
        return "###---";
    case PS_DASHDOT:
        return "#########------###------";
    case PS_DASHDOTDOT:
        return "#########---###---###---";
    default:
        return nullptr;
    }
}

PenStroke::PenStroke(GdiState& gdi, Canvas& canvas) : m_canvas(canvas) {
    const PenObject* pen = gdi.Objects().Find<PenObject>(canvas.dc.attr.pen);
    if (!pen || pen->style == PS_NULL) {
        m_null = true;
        return;
    }
    m_color = canvas.pixels.Fit(PixelOf(pen->color));
    m_gap_color = canvas.pixels.Fit(PixelOf(canvas.dc.attr.bk_color));
    m_fill_gaps = canvas.dc.attr.bk_mode == OPAQUE;
    m_rop = Rop3OfRop2(canvas.dc.attr.rop2);
    m_dashes = DashesOf(pen->style);
}

void PenStroke::Plot(int x, int y) {
    uint32_t color = m_color;
    if (m_dashes) {
        bool on = m_dashes[m_step] == '#';
        // Advances before the gap and clip tests, so undrawn pixels still use up the pattern and
        // clipping does not shift the dashes.
        if (m_dashes[++m_step] == '\0')
            m_step = 0;
        if (!on) {
            if (!m_fill_gaps)
                return;
            color = m_gap_color;
        }
    }
    if (!m_canvas.clip.Contains(x, y))
        return;
    uint32_t& pixel = m_canvas.pixels.Row(y)[x];
    pixel = m_canvas.pixels.Fit(ApplyRop3(m_rop, color, 0, pixel));
}

void PenStroke::Line(int x1, int y1, int x2, int y2) {
    if (m_null)
        return;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // With dy held negative, error balances both axes: from (0,0) to (3,1) it starts at 2 and the
    // loop plots (0,0), (1,0), (2,1).
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        Plot(x, y);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace desktop

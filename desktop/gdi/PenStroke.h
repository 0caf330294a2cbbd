// PenStroke.h: drawing lines and outlines with a DC's pen.
#pragma once

#include "desktop/gdi/DeviceContext.h"

namespace desktop {

class GdiState;

// A pen made ready for one canvas: colours in its pixels, the dash pattern and the raster
// operation of the DC.
class PenStroke {
  public:
    PenStroke(GdiState& gdi, Canvas& canvas);

    bool Null() const { return m_null; }
    // A line in device coordinates from (x1, y1) up to but not including (x2, y2); the dash
    // pattern goes on from the previous line.
    void Line(int x1, int y1, int x2, int y2);

  private:
    void Plot(int x, int y);

    Canvas& m_canvas;
    bool m_null = false;
    uint32_t m_color = 0;
    uint32_t m_gap_color = 0;
    bool m_fill_gaps = false;
    uint8_t m_rop = 0xF0;
    const char* m_dashes = nullptr; // '#' drawn, '-' gap, repeating; null: solid
    int m_step = 0;                 // position in the dash pattern
};

} // namespace desktop

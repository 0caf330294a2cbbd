// FramePainter.cpp: borders, sizing frames and dialog frames.
#include "desktop/nonclient/FramePainter.h"

#include "desktop/Desktop.h"
#include "desktop/nonclient/NonClient.h"
#include "platform/User.h"

namespace desktop {

namespace {

// Builds window frames from filled strips, in a DC whose origin is the window's top-left corner.
// The style gives the border width; a width of 1 needs just one ring, while a thicker frame gets
// its coloured band first, then an outer and an inner black ring over it, and a sizing frame the
// corner lines last. Drawn in another order, the band would cover the black lines.
void Ring(Desktop& desktop, HDC dc, const Box& box, int colour) {
    FillSystemColour(desktop, dc, Box{box.left, box.top, box.right, box.top + 1}, colour);
    FillSystemColour(desktop, dc, Box{box.left, box.bottom - 1, box.right, box.bottom}, colour);
    FillSystemColour(desktop, dc, Box{box.left, box.top, box.left + 1, box.bottom}, colour);
    FillSystemColour(desktop, dc, Box{box.right - 1, box.top, box.right, box.bottom}, colour);
}

// The band between the outer and the inner line of a thick frame.
void Band(Desktop& desktop, HDC dc, int width, int height, int border, int colour) {
    // The top and bottom strips run the full width, corners included, so the side strips need just
    // the rows between them.
    FillSystemColour(desktop, dc, Box{0, 0, width, border}, colour);
    FillSystemColour(desktop, dc, Box{0, height - border, width, height}, colour);
    FillSystemColour(desktop, dc, Box{0, border, border, height - border}, colour);
    FillSystemColour(desktop, dc, Box{width - border, border, width, height - border}, colour);
}

// The lines across a sizing frame where the corner zones end: as far from each corner as the
// frame and the caption together.
void CornerLines(Desktop& desktop, HDC dc, int width, int height, int border, int reach) {
    // With reach 23 and width 100 the lines stand at 23 and 76, leaving 23 pixels outside them at
    // either end.
    for (int x : {reach, width - 1 - reach}) {
        FillSystemColour(desktop, dc, Box{x, 0, x + 1, border}, COLOR_WINDOWFRAME);
        FillSystemColour(desktop, dc, Box{x, height - border, x + 1, height}, COLOR_WINDOWFRAME);
    }
    for (int y : {reach, height - 1 - reach}) {
        FillSystemColour(desktop, dc, Box{0, y, border, y + 1}, COLOR_WINDOWFRAME);
        FillSystemColour(desktop, dc, Box{width - border, y, width, y + 1}, COLOR_WINDOWFRAME);
    }
}

} // namespace

void PaintFrame(Desktop& desktop, HDC dc, DWORD style, DWORD ex_style, int width, int height,
                bool active) {
    FrameMetrics metrics = FrameFor(style, ex_style);
    int border = metrics.border;
    if (border <= 0 || width <= 0 || height <= 0)
        return;
    Box outer{0, 0, width, height};
    // A one-pixel border is a single line, with no room for a band.
    if (border == 1) {
        Ring(desktop, dc, outer, COLOR_WINDOWFRAME);
        return;
    }
    bool sizing = (style & WS_THICKFRAME) != 0;
    // WS_THICKFRAME decides first, in the same precedence as FrameFor, so a window that also has a
    // modal dialog frame gets the sizing colours.
    int band = sizing ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                      : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Band(desktop, dc, width, height, border, band);
    Ring(desktop, dc, outer, COLOR_WINDOWFRAME);
    // The inner ring lies on the innermost pixel of the border. With border 4 its box starts at 3,
    // so the band shows in pixels 1 and 2.
    Ring(desktop, dc, Box{border - 1, border - 1, width - border + 1, height - border + 1},
         COLOR_WINDOWFRAME);
    // The reach is 4 + 20 - 1 = 23, the first row below the separator of a captioned window, so
    // the line at the side continues the caption's lower edge.
    if (sizing)
        CornerLines(desktop, dc, width, height, border,
                    border + GetSystemMetrics(SM_CYCAPTION) - 1);
}

} // namespace desktop

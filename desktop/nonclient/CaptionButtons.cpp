// CaptionButtons.cpp: drawing the boxes of a caption bar.
#include "desktop/nonclient/CaptionButtons.h"

#include "desktop/Desktop.h"
#include "platform/User.h"

namespace desktop {

namespace {

// Draws the caption's boxes as stacks of solid fills in system colours, where a later fill covers
// part of an earlier one, so the order of the calls is part of the picture. The right and bottom
// edges of a box are exclusive: a one-pixel line is a box whose two edges differ by 1. The caller
// gives the place, and the bar or triangles are centred in it.
constexpr int bar_width = 13;
constexpr int bar_height = 4;
constexpr int triangle_height = 4; // rows of 1, 3, 5 and 7 pixels

void Fill(Desktop& desktop, HDC dc, const Box& box, int colour) {
    FillSystemColour(desktop, dc, box, colour);
}

// A black triangle centred on x, its point up (rows widen downwards) or down.
void Triangle(Desktop& desktop, HDC dc, int centre_x, int top, bool point_up) {
    for (int row = 0; row < triangle_height; ++row) {
        // Pointing up, half runs 0, 1, 2, 3 and the rows are 1, 3, 5 and 7 wide; pointing down,
        // the same widths come in reverse.
        int half = point_up ? row : triangle_height - 1 - row;
        Fill(desktop, dc, Box{centre_x - half, top + row, centre_x + half + 1, top + row + 1},
             COLOR_BTNTEXT);
    }
}

} // namespace

void PaintSystemBox(Desktop& desktop, HDC dc, const Box& box) {
    Fill(desktop, dc, Box{box.left, box.top, box.right - 1, box.bottom}, COLOR_BTNFACE);
    Fill(desktop, dc, Box{box.right - 1, box.top, box.right, box.bottom}, COLOR_WINDOWFRAME);
    // The black line at the right is left out of the centring: a box from 4 to 23 across puts the
    // bar at 4 + (18 - 13) / 2 = 6.
    int left = box.left + (box.right - 1 - box.left - bar_width) / 2;
    int top = box.top + (box.bottom - box.top - bar_height) / 2;
    Box bar{left, top, left + bar_width, top + bar_height};
    Fill(desktop, dc, bar, COLOR_WINDOWFRAME);
    // Inset by one pixel, the white leaves the black fill below it showing as a frame.
    Fill(desktop, dc, Box{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1},
         COLOR_BTNHIGHLIGHT);
    // The shadow lies just outside the bar, one pixel right and down, so it does not cover the
    // black frame.
    Fill(desktop, dc, Box{bar.left + 1, bar.bottom, bar.right + 1, bar.bottom + 1},
         COLOR_BTNSHADOW);
    Fill(desktop, dc, Box{bar.right, bar.top + 1, bar.right + 1, bar.bottom}, COLOR_BTNSHADOW);
}

void PaintCaptionButton(Desktop& desktop, HDC dc, const Box& box, CaptionButton button) {
    Fill(desktop, dc, Box{box.left, box.top, box.left + 1, box.bottom}, COLOR_WINDOWFRAME);
    Box face{box.left + 1, box.top, box.right, box.bottom};
    Fill(desktop, dc, face, COLOR_BTNFACE);
    Fill(desktop, dc, Box{face.left, face.top, face.right, face.top + 1}, COLOR_BTNHIGHLIGHT);
    Fill(desktop, dc, Box{face.left, face.top, face.left + 1, face.bottom}, COLOR_BTNHIGHLIGHT);
    // The shadows start one pixel in from the left and from the top, which keeps the highlight
    // lines drawn before them whole at those edges.
    Fill(desktop, dc, Box{face.left + 1, face.bottom - 2, face.right, face.bottom},
         COLOR_BTNSHADOW);
    Fill(desktop, dc, Box{face.right - 2, face.top + 1, face.right, face.bottom}, COLOR_BTNSHADOW);
    // The two shadow columns at the right do not count: a face from 78 to 96 has its centre at (78
    // + 96 - 2) / 2 = 86.
    int centre = (face.left + face.right - 2) / 2;
    int middle = (face.top + face.bottom - 1) / 2;
    switch (button) {
    case CaptionButton::Minimize:
        Triangle(desktop, dc, centre, middle - triangle_height / 2, false);
        break;
    case CaptionButton::Maximize:
        Triangle(desktop, dc, centre, middle - triangle_height / 2, true);
        break;
    case CaptionButton::Restore:
        // With middle at 12 the upper triangle fills rows 7 to 10 and the lower one rows 13 to 16,
        // two rows apart.
        Triangle(desktop, dc, centre, middle - triangle_height - 1, true);
        Triangle(desktop, dc, centre, middle + 1, false);
        break;
    }
}

} // namespace desktop

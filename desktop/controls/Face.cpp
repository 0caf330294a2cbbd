// Face.cpp: raised faces and solid fills through the GDI.
#include "desktop/controls/Face.h"

#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

// Builds a button-like face as a list of coloured boxes and paints boxes, fills and frames through
// GDI brushes. FaceStrips only computes, and DrawFace fills its strips in list order, so later
// strips cover earlier ones where they overlap. The fills and the frame draw nothing for an empty
// box. FillSolid and FrameSolid delete the brush they create, while FillWithBrush leaves its brush
// to the caller.
std::vector<FaceStrip> FaceStrips(const Box& box, int shadow, bool pressed) {
    std::vector<FaceStrip> strips;
    if (box.Empty())
        return strips;
    strips.push_back({box, COLOR_BTNFACE});
    if (pressed) {
        strips.push_back({{box.left, box.top, box.right, box.top + 1}, COLOR_BTNSHADOW});
        strips.push_back({{box.left, box.top, box.left + 1, box.bottom}, COLOR_BTNSHADOW});
        return strips;
    }
    int width = box.right - box.left, height = box.bottom - box.top;
    // At most half the shorter side: a 20 by 10 box allows a band of 5. With shadow 2 its top
    // highlight spans x 0 to 18 and the bottom shadow lines start at x 1 and x 2.
    int band = std::clamp(shadow, 0, std::min(width, height) / 2);
    strips.push_back({{box.left, box.top, box.right - band, box.top + 1}, COLOR_BTNHIGHLIGHT});
    strips.push_back({{box.left, box.top, box.left + 1, box.bottom - band}, COLOR_BTNHIGHLIGHT});
    // The shadow steps in by a pixel per line, so its inner corners are cut diagonally.
    for (int i = 0; i < band; ++i) {
        strips.push_back(
            {{box.left + i + 1, box.bottom - i - 1, box.right, box.bottom - i}, COLOR_BTNSHADOW});
        strips.push_back(
            {{box.right - i - 1, box.top + i + 1, box.right - i, box.bottom}, COLOR_BTNSHADOW});
    }
    return strips;
}

void DrawFace(HDC hdc, const Box& box, int shadow, bool pressed) {
    for (const FaceStrip& strip : FaceStrips(box, shadow, pressed))
        FillSolid(hdc, strip.box, GetSysColor(strip.colour));
}

void FillWithBrush(HDC hdc, const Box& box, HBRUSH brush) {
    if (box.Empty())
        return;
    RECT rect = box.ToRect();
    FillRect(hdc, &rect, brush);
}

void FillSolid(HDC hdc, const Box& box, COLORREF colour) {
    if (box.Empty())
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillWithBrush(hdc, box, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC hdc, const Box& box, COLORREF colour) {
    if (box.Empty())
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect = box.ToRect();
    // FrameRect draws a border one unit wide and leaves the inside untouched.
    FrameRect(hdc, &rect, brush);
    DeleteObject(brush);
}

} // namespace desktop

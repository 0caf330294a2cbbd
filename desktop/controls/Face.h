// Face.h: the raised faces of Windows 3.1 (push buttons, scroll arrows, scroll thumbs) and the
// solid fills and frames the controls draw with.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

#include <vector>

namespace desktop {

// One part of a face: a box filled with a system colour (COLOR_ index).
struct FaceStrip {
    Box box;
    int colour;
    bool operator==(const FaceStrip&) const = default;
};

// The parts of a face inside box, in painting order: COLOR_BTNFACE, then a one-pixel
// COLOR_BTNHIGHLIGHT line along the top and left and a COLOR_BTNSHADOW band of shadow pixels
// along the bottom and right. Pressed, the face is flat with a one-pixel shadow line along the
// top and left, as Windows 3.1 drew a button held down.
std::vector<FaceStrip> FaceStrips(const Box& box, int shadow, bool pressed);

void DrawFace(HDC hdc, const Box& box, int shadow, bool pressed);
void FillSolid(HDC hdc, const Box& box, COLORREF colour);
void FrameSolid(HDC hdc, const Box& box, COLORREF colour);
void FillWithBrush(HDC hdc, const Box& box, HBRUSH brush);

} // namespace desktop

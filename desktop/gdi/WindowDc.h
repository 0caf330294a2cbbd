// WindowDc.h: making the device context of a window, on the screen or on its surface.
#pragma once

#include "desktop/gdi/DeviceContext.h"

namespace desktop {

class Desktop;

// A DC of a window from the screen position of its logical origin and the screen area it may
// reach. On a rootless desktop it draws on the surface of the window's top-level window (fitted
// to that window's size first), the coordinates shifted to the surface's.
HDC MakeWindowDc(Desktop& desktop, DcKind kind, HWND hwnd, POINT origin, Region visible);

} // namespace desktop

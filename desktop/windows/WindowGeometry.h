// WindowGeometry.h: where windows lie on the screen and which of them can be seen.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

class Desktop;

// The window rectangle and the client rectangle in screen coordinates.
Box WindowScreenBox(Desktop& desktop, HWND hwnd);
Box ClientScreenBox(Desktop& desktop, HWND hwnd);
// Screen position of the client origin of a window (the desktop window's is 0,0).
POINT ClientOrigin(Desktop& desktop, HWND hwnd);
// The window and all its ancestors have WS_VISIBLE.
bool IsShownOnScreen(Desktop& desktop, HWND hwnd);

// The part of the screen where a window's drawing can be seen, following the Windows 3.x model:
// inside every ancestor's client area, below the top-level windows in front of its own top-level
// window; siblings and children clip it only under WS_CLIPSIBLINGS and WS_CLIPCHILDREN.
// client_only: the client area, else the whole window rectangle. On a rootless desktop each
// top-level window has a surface of its own: neither other top-level windows nor the screen's
// edges clip it, and the desktop window is seen nowhere.
Region VisibleScreenRegion(Desktop& desktop, HWND hwnd, bool client_only);

} // namespace desktop

// ControlFrame.cpp: the border of controls that have WS_BORDER.
#include "desktop/controls/ControlFrame.h"

#include "desktop/controls/Face.h"
#include "platform/Windows.h"

namespace desktop {

// Draws the border of a visible WS_BORDER window through its window DC, whose origin is the
// window's top left corner, so the screen rectangle is reduced to a width and height.
void PaintControlBorder(HWND hwnd) {
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER) || !IsWindowVisible(hwnd))
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    HDC hdc = GetWindowDC(hwnd);
    FrameSolid(hdc, {0, 0, window.right - window.left, window.bottom - window.top},
               GetSysColor(COLOR_WINDOWFRAME));
    ReleaseDC(hwnd, hdc);
}

} // namespace desktop

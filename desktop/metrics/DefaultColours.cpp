// DefaultColours.cpp: default control colours and background erasing.
#include "desktop/metrics/DefaultColours.h"

#include "desktop/Desktop.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"

namespace desktop {

HBRUSH DefaultControlColours(Desktop& desktop, HDC dc, WORD kind) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // Only the brush depends on the kind of control; the text and background colours above are set
    // for all of them.
    int brush = kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW;
    return desktop.Brushes().Of(desktop, brush);
}

bool EraseWithClassBrush(Desktop& desktop, HWND hwnd, HDC dc) {
    Window* w = desktop.Windows().Find(hwnd);
    // Without a window or class there is no brush to look up, and false leaves the erasing to the
    // caller.
    if (!w || !w->window_class)
        return false;
    HBRUSH brush = BrushOfClassValue(desktop, w->window_class->background);
    if (!brush)
        return false;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    return true;
}

void EraseIconBackground(Desktop& desktop, HWND hwnd, HDC dc) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return;
    // The box is the whole window moved to the origin, since drawing starts at 0: a rect from 100
    // to 132 across becomes 0 to 32.
    FillSystemColour(desktop, dc,
                     Box{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top},
                     COLOR_BACKGROUND);
}

} // namespace desktop

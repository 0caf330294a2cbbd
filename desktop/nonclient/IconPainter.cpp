// IconPainter.cpp: painting minimised windows.
#include "desktop/nonclient/IconPainter.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"
#include "desktop/nonclient/IconTitle.h"
#include "platform/Painting.h"

namespace desktop {

// Chooses an icon for a minimised window and draws it at the origin of the window's DC. The class
// icon wins, then the window's own answer to a message, then the system's default.
HICON IconOfWindow(Desktop& desktop, HWND hwnd) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return 0;
    if (w->window_class && w->window_class->icon)
        return w->window_class->icon;
    if (HICON dragged = static_cast<HICON>(SendTo(desktop, hwnd, WM_QUERYDRAGICON, 0, 0)))
        return dragged;
    return LoadIcon(0, IDI_APPLICATION);
}

void PaintIconicWindow(Desktop& desktop, HWND hwnd) {
    HICON icon = IconOfWindow(desktop, hwnd);
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    // The background must come first, since the icon's transparent pixels let it show through.
    SendTo(desktop, hwnd, WM_ICONERASEBKGND, dc, 0);
    DrawIcon(dc, 0, 0, icon);
    ReleaseDC(hwnd, dc);
    // The title lies below the window's box, so it is left to the desktop's own painting.
    InvalidateIconTitle(desktop, hwnd);
}

} // namespace desktop

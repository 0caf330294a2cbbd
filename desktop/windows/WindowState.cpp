// WindowState.cpp: whether a window is visible, minimised, maximised or enabled, and enabling it.
#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/Activation.h"
#include "desktop/windows/Invalidation.h"
#include "desktop/windows/WindowGeometry.h"

using namespace desktop;

BOOL IsWindowVisible(HWND hwnd) {
    return IsShownOnScreen(Desktop::The(), hwnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Desktop::The().Windows().Find(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Desktop::The().Windows().Find(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Desktop::The().Windows().Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Desktop& d = Desktop::The();
    Window* w = d.Windows().Find(hwnd);
    if (!w)
        return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable == !was_disabled)
        return was_disabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable) {
        WindowManager& wm = d.Windows();
        if (wm.focus == hwnd || IsChild(hwnd, wm.focus))
            SetFocus(0);
    }
    // Only the window's own answer to WM_ENABLE repaints anything (a control greys its text): a
    // window disabled under a modal dialog keeps its pixels.
    SendTo(d, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

// DefWindowProc.cpp: what a window does with the messages its procedure leaves to the system.
#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/menus/SystemMenu.h"
#include "desktop/messages/Messaging.h"
#include "desktop/metrics/DefaultColours.h"
#include "desktop/nonclient/IconPainter.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/nonclient/NonClientPainter.h"
#include "desktop/windows/CaptionDrag.h"
#include "desktop/windows/WindowGeometry.h"
#include "desktop/windows/WindowPos.h"
#include "desktop/windows/WindowTree.h"
#include "platform/Painting.h"

#include <cstring>

namespace desktop {

static LRESULT HitTest(Desktop& desktop, HWND hwnd, LPARAM lParam) {
    Window& w = desktop.Windows().Get(hwnd);
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    Box window = WindowScreenBox(desktop, hwnd);
    if (!window.Contains(x, y))
        return HTNOWHERE;
    if (w.style & WS_MINIMIZE)
        return HTCAPTION; // an icon is moved and restored as a whole
    if (ClientScreenBox(desktop, hwnd).Contains(x, y))
        return HTCLIENT;
    Box caption = CaptionBoxFor(w.style, w.ex_style, window).Offset(window.left, window.top);
    if (!caption.Empty() && caption.Contains(x, y)) {
        int size = caption.bottom - caption.top;
        if ((w.style & WS_SYSMENU) && x < caption.left + size)
            return HTSYSMENU;
        int right = caption.right;
        if ((w.style & WS_MAXIMIZEBOX) && x >= right - size)
            return HTMAXBUTTON;
        if (w.style & WS_MAXIMIZEBOX)
            right -= size;
        if ((w.style & WS_MINIMIZEBOX) && x >= right - size)
            return HTMINBUTTON;
        return HTCAPTION;
    }
    Box inside = ClientScreenBox(desktop, hwnd);
    if ((w.style & WS_VSCROLL) && x >= inside.right && y >= inside.top && y < inside.bottom)
        return HTVSCROLL;
    if ((w.style & WS_HSCROLL) && y >= inside.bottom && x >= inside.left && x < inside.right)
        return HTHSCROLL;
    return HTBORDER;
}

static LRESULT SysCommand(Desktop& desktop, HWND hwnd, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        ShowWindowIn(desktop, hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindowIn(desktop, hwnd, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindowIn(desktop, hwnd, SW_RESTORE);
        break;
    case SC_CLOSE:
        SendTo(desktop, hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MOUSEMENU:
        TrackSystemMenu(desktop, hwnd, false);
        break;
    case SC_KEYMENU:
        // Alt+Space; other keys would open a menu bar, which windows here do not have.
        if (LOWORD(lParam) == ' ')
            TrackSystemMenu(desktop, hwnd, true);
        break;
    default:
        break;
    }
    return 0;
}

static LRESULT NonClientButtonDown(Desktop& desktop, HWND hwnd, WPARAM hit, LPARAM lParam) {
    switch (hit) {
    case HTMINBUTTON:
        return SysCommand(desktop, hwnd, SC_MINIMIZE, 0);
    case HTMAXBUTTON:
        return SysCommand(desktop, hwnd, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
    case HTSYSMENU:
        return SendTo(desktop, hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
    default:
        return 0;
    }
}

// BeginPaint does the frame and the background; an icon is painted again whole, as its client
// area is only part of it.
static LRESULT DefaultPaint(Desktop& desktop, HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    if (Window* w = desktop.Windows().Find(hwnd); w && (w->style & WS_MINIMIZE))
        PaintIconicWindow(desktop, hwnd);
    return 0;
}

// Alt+Space opens the system menu of the window, or of its top-level window when it has none.
static LRESULT SystemCharacter(Desktop& desktop, HWND hwnd, WPARAM character) {
    if (character != ' ')
        return 0;
    Window* w = desktop.Windows().Find(hwnd);
    HWND target = w && (w->style & WS_SYSMENU) ? hwnd : TopLevelOf(desktop, hwnd);
    SendTo(desktop, target, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
}

} // namespace desktop

using namespace desktop;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& d = Desktop::The();
    Window* w = d.Windows().Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName)
            w->title.assign(cs->lpszName, strnlen(cs->lpszName, 0xFFFF));
        return TRUE;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->title = text ? text : "";
        // The caption (or an icon's title) shows the new text at once.
        if (w->created && IsShownOnScreen(d, hwnd))
            PaintNonClient(d, hwnd, d.Windows().active == hwnd);
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyToBuffer(w->title, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->title.size());
    case WM_CLOSE:
        DestroyWindowIn(d, hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // SC_MOVE with HTCAPTION in its low bits: a move started with the mouse on the caption.
        if ((wParam & 0xFFF0) == SC_MOVE && (wParam & 0x000F) == HTCAPTION) {
            POINT press{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
            DragWindowWithMouse(d, hwnd, press);
            return 0;
        }
        return SysCommand(d, hwnd, wParam, lParam);
    case WM_NCHITTEST:
        return HitTest(d, hwnd, lParam);
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION)
            return SendTo(d, hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return NonClientButtonDown(d, hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        if (w->style & WS_MINIMIZE)
            ShowWindowIn(d, hwnd, SW_RESTORE);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_QUERYOPEN:
        return TRUE;
    case WM_QUERYDRAGICON:
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && !HIWORD(lParam))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        // The frame changes at once, as wParam says, whatever the window manager thinks.
        if (IsShownOnScreen(d, hwnd))
            PaintNonClient(d, hwnd, wParam != FALSE);
        return TRUE;
    case WM_NCPAINT:
        w->frame_pending = false;
        PaintNonClient(d, hwnd, d.Windows().active == hwnd);
        return 0;
    case WM_PAINT:
        return DefaultPaint(d, hwnd);
    case WM_ERASEBKGND:
        // An icon's pixels are its icon's; its client area is no background to erase.
        if (w->style & WS_MINIMIZE)
            return 1;
        return EraseWithClassBrush(d, hwnd, static_cast<HDC>(wParam)) ? 1 : 0;
    case WM_ICONERASEBKGND:
        EraseIconBackground(d, hwnd, static_cast<HDC>(wParam));
        return 1;
    case WM_CTLCOLOR:
        return DefaultControlColours(d, static_cast<HDC>(wParam), HIWORD(lParam));
    case WM_SYSCHAR:
        return SystemCharacter(d, hwnd, wParam);
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, also when a control has the focus.
        if (wParam == VK_F4 && (lParam & 0x20000000))
            PostTo(d, TopLevelOf(d, hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    default:
        return 0;
    }
}

// DefWindowProc.cpp: what a window does with the messages its procedure leaves to the system.
#include "desktop/CaptionDrag.h"
#include "desktop/Desktop.h"
#include "desktop/Messaging.h"
#include "desktop/NonClient.h"
#include "desktop/Text.h"
#include "desktop/WindowGeometry.h"
#include "desktop/WindowPos.h"
#include "desktop/WindowTree.h"

#include <cstring>

namespace desktop {

// Tests run from the inside out and the first match wins: outside, minimized, client area,
// caption, scroll bars, and whatever is left is border. The point arrives in screen coordinates.
static LRESULT HitTest(Desktop& desktop, HWND hwnd, LPARAM lParam) {
    Window& w = desktop.Windows().Get(hwnd);
    // Screen coordinates can be negative, so each half is sign-extended: 0xFFF6 means -10, not
    // 65526.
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
        // Caption buttons count as squares as wide as the caption is high. With a caption 20 high
        // from x 0 to 200, the system menu takes 0 to 19, the maximize box 180 to 199 and the
        // minimize box 160 to 179.
        int size = caption.bottom - caption.top;
        if ((w.style & WS_SYSMENU) && x < caption.left + size)
            return HTSYSMENU;
        int right = caption.right;
        if ((w.style & WS_MAXIMIZEBOX) && x >= right - size)
            return HTMAXBUTTON;
        // Without a maximize box the minimize box moves into the rightmost square.
        if (w.style & WS_MAXIMIZEBOX)
            right -= size;
        if ((w.style & WS_MINIMIZEBOX) && x >= right - size)
            return HTMINBUTTON;
        return HTCAPTION;
    }
    // Scroll bars lie outside the client box, alongside its right and bottom edges. The corner
    // where both would meet matches neither test and counts as border.
    Box inside = ClientScreenBox(desktop, hwnd);
    if ((w.style & WS_VSCROLL) && x >= inside.right && y >= inside.top && y < inside.bottom)
        return HTVSCROLL;
    if ((w.style & WS_HSCROLL) && y >= inside.bottom && x >= inside.left && x < inside.right)
        return HTHSCROLL;
    return HTBORDER;
}

static LRESULT SysCommand(Desktop& desktop, HWND hwnd, WPARAM command) {
    // The low four bits can carry a hit code, so they are masked off before comparing. Commands
    // not listed do nothing.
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
        // Sent as a message, so the window's own procedure can handle or refuse the close; the
        // window is destroyed only if WM_CLOSE comes back to DefWindowProc.
        SendTo(desktop, hwnd, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return 0;
}

static LRESULT NonClientButtonDown(Desktop& desktop, HWND hwnd, WPARAM hit) {
    switch (hit) {
    case HTMINBUTTON:
        return SysCommand(desktop, hwnd, SC_MINIMIZE);
    case HTMAXBUTTON:
        return SysCommand(desktop, hwnd, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE);
    default:
        return 0;
    }
}

} // namespace desktop

using namespace desktop;

// An unknown handle answers 0. No case touches w after a call that shows, drags or destroys the
// window, since the entry may be gone by then.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& d = Desktop::The();
    Window* w = d.Windows().Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // A null name leaves the title as it is, and a longer one is cut at 65535 characters.
        if (cs && cs->lpszName)
            w->title.assign(cs->lpszName, strnlen(cs->lpszName, 0xFFFF));
        return TRUE;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->title = text ? text : "";
        // The caption shows the title, so a visible window needs its frame drawn again.
        if (w->created && IsShownOnScreen(d, hwnd))
            w->frame_pending = true;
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
        return SysCommand(d, hwnd, wParam);
    case WM_NCHITTEST:
        return HitTest(d, hwnd, lParam);
    case WM_NCLBUTTONDOWN:
        // The press goes back through the window's procedure as a command, 0xF012, with the point
        // still in lParam; the drag starts when that command arrives here.
        if (wParam == HTCAPTION)
            return SendTo(d, hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return NonClientButtonDown(d, hwnd, wParam);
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
        return 1; // MA_ACTIVATE
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, and then it gets no focus.
        if (wParam != WA_INACTIVE && !HIWORD(lParam))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        w->frame_pending = true;
        return TRUE;
    case WM_PAINT:
    case WM_NCPAINT:
        // Nothing to draw by default; the area counts as painted.
        if (message == WM_PAINT) {
            // Only WM_PAINT settles the client area; WM_NCPAINT settles just the frame.
            w->update.Clear();
            w->erase_pending = false;
        }
        w->frame_pending = false;
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is held. The command is posted, so the close happens after this
        // key message has been handled.
        if (wParam == VK_F4 && (lParam & 0x20000000))
            PostTo(d, hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    default:
        return 0;
    }
}

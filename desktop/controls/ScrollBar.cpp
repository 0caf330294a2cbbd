// ScrollBar.cpp: the scroll bar control: its mouse and keyboard input, its size and painting.
#include "desktop/controls/ScrollBar.h"

#include "desktop/controls/ControlColours.h"
#include "desktop/controls/ControlDc.h"
#include "desktop/controls/ControlState.h"
#include "platform/Windows.h"

namespace desktop {

namespace {

// Runs the scroll bar control from creation to painting. ScrollBarProc creates the state in
// WM_NCCREATE, and painting reads it back. Mouse messages are turned into client points and passed
// to the tracking functions that window scroll bars use too, while keys become scroll codes sent
// to the parent. Neither the key nor the mouse handlers here store a new position; that is done
// through SetScrollPos.
ScrollBarRef Ref(HWND hwnd) {
    return {hwnd, SB_CTL};
}

POINT PointOf(HWND hwnd, UINT message, LPARAM lParam) {
    // The words are read as signed because a captured mouse can be left of or above the bar:
    // 0xFFFB means -5, not 65531.
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK)
        ScreenToClient(hwnd, &p); // captured input outside the client area
    return p;
}

// SBS_TOPALIGN and the like give the bar its standard thickness at one edge of the rectangle
// it was made with.
void Align(HWND hwnd, DWORD style) {
    // A size box, or a bar with neither alignment style, keeps the rectangle it was created with.
    if (style & SBS_SIZEBOX || !(style & (SBS_TOPALIGN | SBS_BOTTOMALIGN)))
        return;
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT at{r.left, r.top};
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(GetParent(hwnd), &at);
    int w = r.right - r.left, h = r.bottom - r.top;
    // For vertical bars the same two style bits mean left and right alignment. If both are set,
    // the far edge wins.
    bool far_edge = (style & SBS_BOTTOMALIGN) != 0;
    if (style & SBS_VERT) {
        int thick = GetSystemMetrics(SM_CXVSCROLL);
        // The far edge stays fixed: at x 10 with width 50 and a thickness of 16, the bar moves to
        // 44 and still ends at 60.
        int x = far_edge ? at.x + w - thick : at.x;
        MoveWindow(hwnd, static_cast<int16_t>(x), at.y, static_cast<int16_t>(thick),
                   static_cast<int16_t>(h), FALSE);
    } else {
        int thick = GetSystemMetrics(SM_CYHSCROLL);
        int y = far_edge ? at.y + h - thick : at.y;
        MoveWindow(hwnd, at.x, static_cast<int16_t>(y), static_cast<int16_t>(w),
                   static_cast<int16_t>(thick), FALSE);
    }
}

LRESULT Paint(HWND hwnd) {
    ControlDc dc(hwnd, 0, ControlDc::From::Paint);
    if (!dc)
        return 0;
    ControlColours colours(hwnd, dc.Get(), CTLCOLOR_SCROLLBAR);
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    if (!s)
        return 0;
    // Works on a copy, so that a disabled window gets grey arrows without changing the stored
    // flag, which must still hold when the window is enabled again.
    ScrollBarData data = s->data;
    if (!IsWindowEnabled(hwnd))
        data.disabled = true;
    PaintScrollBar(dc.Get(), LayOutBar(Ref(hwnd)), colours.Brush(), data);
    return 0;
}

// Sends a key as one complete scroll action. Vertical and horizontal arrow keys share codes, so
// the bar's direction need not be checked; other keys send nothing.
LRESULT Key(HWND hwnd, WPARAM key) {
    WPARAM code;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        code = SB_LINEUP;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        code = SB_LINEDOWN;
        break;
    case VK_PRIOR:
        code = SB_PAGEUP;
        break;
    case VK_NEXT:
        code = SB_PAGEDOWN;
        break;
    case VK_HOME:
        code = SB_TOP;
        break;
    case VK_END:
        code = SB_BOTTOM;
        break;
    default:
        return 0;
    }
    SendScroll(Ref(hwnd), code, 0);
    // Each key message closes its own scroll, so a parent that waits for SB_ENDSCROLL sees one
    // after every step, auto-repeat included.
    SendScroll(Ref(hwnd), SB_ENDSCROLL, 0);
    return 0;
}

LRESULT MouseDown(HWND hwnd, LPARAM lParam) {
    // Only a bar that is a tab stop takes the focus on a click; others leave it where it is.
    if ((GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd)
        SetFocus(hwnd);
    StartScrollTracking(Ref(hwnd), PointOf(hwnd, WM_LBUTTONDOWN, lParam));
    return 0;
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        if (!CreateState<ScrollBarState>(hwnd))
            return FALSE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE:
        Align(hwnd, static_cast<DWORD>(reinterpret_cast<const CREATESTRUCT*>(lParam)->style));
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between controls, so that they reach
        // Key.
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        // The thumb and the arrows' ink depend on the enabled state, so both must be drawn again.
        RedrawScrollBar(Ref(hwnd));
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, since painting covers the bar itself; erasing first
        // would only flicker.
        return 1;
    case WM_PAINT:
        return Paint(hwnd);
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and must start tracking as well,
    // or fast clicking on an arrow would lose steps.
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd, lParam);
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        ContinueScrollTracking(Ref(hwnd), PointOf(hwnd, message, lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        EndScrollTracking(Ref(hwnd));
        return 0;
    case WM_KEYDOWN:
        return Key(hwnd, wParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop

// CaptionDrag.cpp: the move loop that lets the user drag a window by its caption.
#include "desktop/windows/CaptionDrag.h"

#include "desktop/Desktop.h"
#include "desktop/windows/WindowPos.h"

namespace desktop {

namespace {

// Holds the mouse for the window while it is dragged, however the loop is left.
class CaptureDuring {
  public:
    CaptureDuring(Desktop& desktop, HWND hwnd) : m_desktop(desktop), m_hwnd(hwnd) {
        m_desktop.Windows().capture = hwnd;
    }
    ~CaptureDuring() {
        if (m_desktop.Windows().capture == m_hwnd)
            m_desktop.Windows().capture = 0;
    }
    CaptureDuring(const CaptureDuring&) = delete;
    CaptureDuring& operator=(const CaptureDuring&) = delete;

  private:
    Desktop& m_desktop;
    HWND m_hwnd;
};

// The non-client mouse messages run from WM_NCMOUSEMOVE to the middle button's double click.
constexpr UINT nc_mouse_last = WM_NCMOUSEMOVE + 9;

bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= nc_mouse_last);
}

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// Places the window at its top-left corner, in its parent's client coordinates; an icon also
// keeps the new place for the next time it is minimised.
void PlaceWindow(Desktop& desktop, HWND hwnd, POINT top_left) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w || (w->rect.left == top_left.x && w->rect.top == top_left.y))
        return;
    SetWindowPosIn(desktop, hwnd, 0, top_left.x, top_left.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((w = desktop.Windows().Find(hwnd)) && (w->style & WS_MINIMIZE))
        w->icon_position = top_left;
}

} // namespace

void DragWindowWithMouse(Desktop& desktop, HWND hwnd, POINT press) {
    WindowManager& wm = desktop.Windows();
    Window* w = wm.Find(hwnd);
    if (!w || (w->style & WS_MAXIMIZE))
        return;
    const POINT origin{w->rect.left, w->rect.top};
    auto follow = [&] {
        POINT at = wm.cursor;
        PlaceWindow(desktop, hwnd,
                    {static_cast<int16_t>(origin.x + at.x - press.x),
                     static_cast<int16_t>(origin.y + at.y - press.y)});
    };
    CaptureDuring capture(desktop, hwnd);
    // The button may already be up: input arrives in batches, and a whole drag can be queued
    // before the press is handled. The cursor then is where the button went up.
    MSG msg;
    while (desktop.Input().left_down && wm.Find(hwnd)) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
            return;
        }
        if (IsMouseMessage(msg.message)) {
            follow();
        } else if (IsKeyMessage(msg.message)) {
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                PlaceWindow(desktop, hwnd, origin);
                return;
            }
        } else {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    follow();
}

} // namespace desktop

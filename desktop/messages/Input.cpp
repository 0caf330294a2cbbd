// Input.cpp: routing hardware input to windows as messages.
#include "desktop/messages/Input.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/Activation.h"
#include "desktop/windows/WindowGeometry.h"
#include "desktop/windows/WindowTree.h"

#include <cstdlib>

namespace desktop {

// Windows 3.x defaults: a double click is a second press within 500 ms and 4 pixels.
constexpr DWORD double_click_time = 500;
// Measured on each axis by itself, limit included: after a press at (10, 10), one at (14, 14) is
// near enough and one at (15, 10) is not.
constexpr int double_click_distance = 4;

// Takes the first child in list order that accepts the point, so the list has to run from the
// topmost child down. It descends only through client areas; 0 means that no child wants the point
// and the parent keeps it.
static HWND HitTestChildren(Desktop& desktop, HWND parent, POINT screen) {
    WindowManager& wm = desktop.Windows();
    for (HWND child : wm.Get(parent).children) {
        Window& c = wm.Get(child);
        if (!c.VisibleFlag() || (c.style & WS_DISABLED))
            continue;
        if (!WindowScreenBox(desktop, child).Contains(screen.x, screen.y))
            continue;
        // Group boxes and statics let the point through to what lies beneath them.
        LRESULT hit = SendTo(desktop, child, WM_NCHITTEST, 0,
                             MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        if (hit == HTTRANSPARENT)
            continue;
        if (!ClientScreenBox(desktop, child).Contains(screen.x, screen.y))
            return child; // on its frame
        HWND deeper = HitTestChildren(desktop, child, screen);
        return deeper ? deeper : child;
    }
    return 0;
}

// Top-level windows are judged by their boxes alone; only children are asked with WM_NCHITTEST and
// can answer HTTRANSPARENT. The search goes into the children only from the client area of an
// enabled window, and a point outside all visible top-level windows belongs to the desktop window.
HWND HitTestWindow(Desktop& desktop, POINT screen) {
    WindowManager& wm = desktop.Windows();
    for (HWND top : wm.Get(wm.DesktopWindow()).children) {
        Window& t = wm.Get(top);
        if (!t.VisibleFlag() || !WindowScreenBox(desktop, top).Contains(screen.x, screen.y))
            continue;
        // A disabled top-level window still takes the point: the click is refused there.
        if (!ClientScreenBox(desktop, top).Contains(screen.x, screen.y) || (t.style & WS_DISABLED))
            return top;
        HWND child = HitTestChildren(desktop, top, screen);
        return child ? child : top;
    }
    return wm.DesktopWindow();
}

// Reads key_down, the keyboard at the moment of the event, and not key_state, which follows only
// as key messages are taken. The button flags are already updated by then, so a left press carries
// MK_LBUTTON and its release does not.
static WPARAM KeyFlags(Desktop& desktop) {
    InputState& in = desktop.Input();
    WPARAM flags = 0;
    if (in.left_down)
        flags |= MK_LBUTTON;
    if (in.right_down)
        flags |= MK_RBUTTON;
    if (in.key_down[VK_SHIFT])
        flags |= MK_SHIFT;
    if (in.key_down[VK_CONTROL])
        flags |= MK_CONTROL;
    return flags;
}

// Input may reach only the system-modal window's tree while there is one.
static bool BlockedBySystemModal(Desktop& desktop, HWND target) {
    // A handle that no longer names a window blocks nothing, so input comes back even if the modal
    // window was destroyed without clearing the field.
    HWND modal = desktop.Windows().sys_modal;
    if (!modal || !desktop.Windows().Find(modal))
        return false;
    HWND top = TopLevelOf(desktop, target);
    // Climbs the chain of owners, so that a dialog or popup owned by the system-modal window still
    // gets input.
    for (Window* w = desktop.Windows().Find(top); w; w = desktop.Windows().Find(w->owner))
        if (w->handle == modal)
            return false;
    return true;
}

static void PostMouse(Desktop& desktop, HWND target, UINT client_message, POINT screen) {
    LRESULT hit = SendTo(desktop, target, WM_NCHITTEST, 0,
                         MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    if (hit == HTCLIENT) {
        // Client messages carry client coordinates: with the origin at (100, 50), the screen point
        // (130, 80) is posted as (30, 30). The other branch keeps screen coordinates and puts the
        // hit code in wParam.
        POINT origin = ClientOrigin(desktop, target);
        PostTo(desktop, target, client_message, KeyFlags(desktop),
               MAKELPARAM(static_cast<WORD>(screen.x - origin.x),
                          static_cast<WORD>(screen.y - origin.y)));
    } else {
        // Both families of mouse messages run in the same order, so a fixed shift maps one to the
        // other: WM_LBUTTONDOWN, 0x0201 - 0x0200 + 0x00A0, becomes 0x00A1, WM_NCLBUTTONDOWN.
        UINT nc = client_message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        PostTo(desktop, target, nc, static_cast<WPARAM>(hit),
               MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
}

static HWND MouseTarget(Desktop& desktop, POINT screen) {
    HWND capture = desktop.Windows().capture;
    // A capture handle whose window is gone is ignored, and the point is hit-tested as usual.
    if (capture && desktop.Windows().Find(capture))
        return capture;
    return HitTestWindow(desktop, screen);
}

void InputMouseMove(Desktop& desktop, POINT screen) {
    desktop.Windows().cursor = screen;
    HWND target = MouseTarget(desktop, screen);
    if (!target || BlockedBySystemModal(desktop, target))
        return;
    PostMouse(desktop, target, WM_MOUSEMOVE, screen);
}

// Tells every ancestor of a child window that a button went down on it, as Windows does.
static void NotifyParents(Desktop& desktop, HWND child, UINT message, POINT screen) {
    WindowManager& wm = desktop.Windows();
    for (HWND current = child;;) {
        // Looked up afresh on each step, because a parent's procedure may destroy windows. The
        // climb ends at the first window that is gone or is not a child.
        Window* w = wm.Find(current);
        // WS_EX_NOPARENTNOTIFY silences only creation and destruction, not the buttons.
        if (!w || !w->IsChild())
            return;
        HWND parent = w->parent;
        POINT origin = ClientOrigin(desktop, parent);
        SendTo(desktop, parent, WM_PARENTNOTIFY, message,
               MAKELPARAM(static_cast<WORD>(screen.x - origin.x),
                          static_cast<WORD>(screen.y - origin.y)));
        current = parent;
    }
}

static bool IsDoubleClick(Desktop& desktop, HWND target, MouseButton button, POINT screen) {
    InputState& in = desktop.Input();
    Window* w = desktop.Windows().Find(target);
    bool wants = w && w->window_class && (w->window_class->style & CS_DBLCLKS);
    // A press that completed a double click cannot start another. Of four quick presses on one
    // spot, the second and the fourth are double and the third is single.
    bool is_double = wants && !in.last_click_was_double && in.last_click_window == target &&
                     in.last_click_button == button &&
                     desktop.Time() - in.last_click_time <= double_click_time &&
                     std::abs(screen.x - in.last_click_point.x) <= double_click_distance &&
                     std::abs(screen.y - in.last_click_point.y) <= double_click_distance;
    // Recorded on each call, whatever the answer, so the function must be called just once for a
    // press.
    in.last_click_window = target;
    in.last_click_button = button;
    in.last_click_time = desktop.Time();
    in.last_click_point = screen;
    in.last_click_was_double = is_double;
    return is_double;
}

void InputMouseButton(Desktop& desktop, MouseButton button, bool down, POINT screen) {
    InputState& in = desktop.Input();
    // Position and button state are stored before the press can be refused, so they stay true to
    // the mouse even when no window gets a message.
    desktop.Windows().cursor = screen;
    (button == MouseButton::Left ? in.left_down : in.right_down) = down;
    HWND target = MouseTarget(desktop, screen);
    if (!target || BlockedBySystemModal(desktop, target)) {
        if (down)
            MessageBeep(0);
        return;
    }
    // The messages of a button are consecutive: down is base, up is base + 1 and double click is
    // base + 2. For the left button these are 0x0201, 0x0202 and 0x0203.
    UINT base = button == MouseButton::Left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    // A release skips the disabled check, activation and parent notification, which belong to
    // presses.
    if (!down) {
        PostMouse(desktop, target, base + 1, screen);
        return;
    }
    HWND top = TopLevelOf(desktop, target);
    Window* top_window = desktop.Windows().Find(top);
    if (top_window && (top_window->style & WS_DISABLED)) {
        // A window disabled under a modal dialog: the click brings the dialog forward instead.
        MessageBeep(0);
        HWND popup = GetLastActivePopup(top);
        if (popup != top)
            ActivateWindow(desktop, popup);
        return;
    }
    if (top && top != desktop.Windows().DesktopWindow() && desktop.Windows().active != top) {
        // The top-level window clicked decides whether the click activates it (a dropped list
        // or a menu does not).
        LRESULT hit = SendTo(desktop, target, WM_NCHITTEST, 0,
                             MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        LRESULT answer = SendTo(desktop, top, WM_MOUSEACTIVATE, top,
                                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
        // An eaten press ends here: the target gets no button message and its parents are not
        // notified.
        if (answer == MA_NOACTIVATEANDEAT || answer == MA_ACTIVATEANDEAT) {
            if (answer == MA_ACTIVATEANDEAT)
                ActivateWindow(desktop, top);
            return;
        }
        if (answer != MA_NOACTIVATE)
            ActivateWindow(desktop, top);
    }
    // The hit test and activation messages ran window procedures, which may have destroyed the
    // target. The same check follows the parent notifications for the same reason.
    if (!desktop.Windows().Find(target))
        return;
    if (desktop.Windows().Get(target).IsChild())
        NotifyParents(desktop, target, base, screen);
    if (!desktop.Windows().Find(target))
        return;
    // Judged only for presses that got this far, so a refused or eaten press does not count as the
    // first half of a double click.
    UINT message = IsDoubleClick(desktop, target, button, screen) ? base + 2 : base;
    PostMouse(desktop, target, message, screen);
}

void InputKey(Desktop& desktop, WORD virtual_key, bool down, uint8_t character) {
    InputState& in = desktop.Input();
    WORD vk = virtual_key & 0xFF;
    // Has to be read before key_down is overwritten: a press of a key that is already down is an
    // automatic repeat.
    bool repeat = down && in.key_down[vk];
    in.key_down[vk] = down;
    if (down)
        in.key_character[vk] = character;
    WindowManager& wm = desktop.Windows();
    // Without a valid focus window the active window gets the key, and a focus of 0 makes it a
    // system key below.
    HWND target = wm.focus && wm.Find(wm.focus) ? wm.focus : wm.active;
    if (!target || BlockedBySystemModal(desktop, target)) {
        in.key_state[vk] = down; // no message will carry it
        return;
    }
    // Read after the update above, so it is true for the press of Alt and false for its release.
    // Ctrl held with Alt keeps other keys ordinary, unless F10 or the lack of a focus makes them
    // system keys.
    bool alt = in.key_down[VK_MENU];
    // Keys typed with Alt held, F10, and keys while no window has the focus are system keys.
    bool system = (alt && vk != VK_MENU && !in.key_down[VK_CONTROL]) || vk == VK_F10 ||
                  (vk == VK_MENU) || wm.focus == 0;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Without Alt, a first press carries 0x00000001, a repeat 0x40000001 and a release 0xC0000001.
    // Alt adds 0x20000000.
    DWORD flags = 1; // repeat count
    if (alt)
        flags |= 0x20000000;
    if (repeat)
        flags |= 0x40000000;
    if (!down)
        flags |= 0xC0000000;
    PostTo(desktop, target, message, vk, static_cast<LPARAM>(flags));
}

uint8_t CharacterOfKey(Desktop& desktop, WORD virtual_key) {
    return desktop.Input().key_character[virtual_key & 0xFF];
}

// Has to be called when a message is removed, not when it is merely peeked at, or GetKeyState
// would run ahead of the program.
void NoteKeyMessageTaken(Desktop& desktop, const MSG& msg) {
    bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (down || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
        desktop.Input().key_state[msg.wParam & 0xFF] = down;
}

} // namespace desktop

using namespace desktop;

void GetCursorPos(POINT* point) {
    if (point)
        *point = Desktop::The().Windows().cursor;
}

void SetCursorPos(int16_t x, int16_t y) {
    // Changes the stored position only; no mouse message is posted.
    Desktop::The().Windows().cursor = {x, y};
}

// Mouse buttons are reported as they are now, keys as of the last key message taken. A key that is
// down gives -32768, so callers can test for a negative value.
int16_t GetKeyState(int virtualKey) {
    Desktop& d = Desktop::The();
    InputState& in = d.Input();
    bool down = false;
    if (virtualKey == VK_LBUTTON)
        down = in.left_down;
    else if (virtualKey == VK_RBUTTON)
        down = in.right_down;
    else
        down = in.key_state[virtualKey & 0xFF];
    return down ? static_cast<int16_t>(0x8000) : 0;
}

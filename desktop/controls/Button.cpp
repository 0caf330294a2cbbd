// Button.cpp: how buttons behave: clicks by mouse and Space, check states, radio groups.
#include "desktop/controls/Button.h"

#include "desktop/controls/ButtonGeometry.h"
#include "desktop/controls/ControlDc.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/MousePress.h"
#include "desktop/controls/Notify.h"
#include "platform/Windows.h"

namespace desktop {

namespace {

// Turns window messages into button behaviour: presses by mouse or Space, check marks, focus and
// dialog codes. ButtonProc handles the general window messages and hands the rest to Messages,
// which answers the BM_ ones. Mouse and keyboard meet in SetPushed for the look and in Click for
// the effect, and Click changes the check state before it notifies the parent. What a button
// remembers between messages is in the ButtonState made at WM_NCCREATE. Sending a message can
// destroy the window, so the state or the window is checked again after such steps.
ButtonState* State(HWND hwnd) {
    return StateOf<ButtonState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// A push button shows its state all over; a check box or radio button only in its mark.
void RedrawStateChange(HWND hwnd) {
    ButtonKind kind = ButtonKindOf(Style(hwnd));
    if (kind != ButtonKind::CheckBox && kind != ButtonKind::Radio) {
        RedrawButton(hwnd);
        return;
    }
    Box mark = CheckMarkBox(hwnd);
    RedrawButton(hwnd, &mark);
}

// Does nothing when the bit already has the wanted value, so a stream of mouse moves inside a held
// button causes no repainting.
void SetPushed(HWND hwnd, bool pushed) {
    ButtonState* s = State(hwnd);
    if (!s || ((s->state & BST_PUSHED) != 0) == pushed)
        return;
    s->state = static_cast<WORD>(pushed ? s->state | BST_PUSHED : s->state & ~BST_PUSHED);
    RedrawStateChange(hwnd);
}

// The low style bits mean different things in different window classes. The dialog code is asked
// first, so that they are compared only for a window that says it is a radio button.
bool IsAutoRadio(HWND hwnd) {
    return (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
           (Style(hwnd) & 0x0F) == BS_AUTORADIOBUTTON;
}

// The group runs from the nearest WS_GROUP control at or before the button up to the next one.
void UncheckOtherRadios(HWND hwnd) {
    HWND start = hwnd;
    while (!(Style(start) & WS_GROUP)) {
        HWND previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    // With A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, then visits A, B and
    // C and stops at D. The messages sent on the way can run other code, so each round checks that
    // the clicked button still exists.
    for (HWND w = start; w && IsWindow(hwnd); w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != start && (Style(w) & WS_GROUP))
            break;
        if (w != hwnd && IsAutoRadio(w) && SendMessage(w, BM_GETCHECK, 0, 0))
            SendMessage(w, BM_SETCHECK, 0, 0);
    }
}

// A click completed: automatic buttons change their state first, then the parent is told.
void Click(HWND hwnd) {
    DWORD style = Style(hwnd);
    switch (style & 0x0F) {
    case BS_AUTOCHECKBOX:
        // Check states are read and set by message, not in ButtonState directly, so a subclassed
        // button sees the change.
        SendMessage(hwnd, BM_SETCHECK, SendMessage(hwnd, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
        break;
    case BS_AUTO3STATE:
        // Steps through 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0.
        SendMessage(hwnd, BM_SETCHECK,
                    static_cast<WPARAM>((SendMessage(hwnd, BM_GETCHECK, 0, 0) + 1) % 3), 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessage(hwnd, BM_SETCHECK, 1, 0);
        UncheckOtherRadios(hwnd);
        break;
    default:
        break;
    }
    // The messages above may have destroyed the button, and then there is nothing to report.
    if (IsWindow(hwnd))
        NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, POINT client_point) {
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, client_point) != FALSE;
}

POINT PointOf(HWND hwnd, UINT message, LPARAM lParam) {
    // The casts keep the sign. While the mouse is captured it can be left of or above the button,
    // and 0xFFFB then has to be read as -5.
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK)
        ScreenToClient(hwnd, &p); // captured input outside the client area
    return p;
}

LRESULT MouseDown(HWND hwnd, UINT message) {
    DWORD style = Style(hwnd);
    ButtonKind kind = ButtonKindOf(style);
    if (kind == ButtonKind::GroupBox)
        return 0;
    DWORD type = style & 0x0F;
    // For these kinds a double click is reported as such and starts no press. For the others the
    // second click is an ordinary press, so quick clicking on a check box toggles it each time.
    // User buttons are tested by type because ButtonKindOf counts them as push buttons.
    bool double_click_kind =
        kind == ButtonKind::Radio || kind == ButtonKind::OwnerDraw || type == BS_USERBUTTON;
    if (message == WM_LBUTTONDBLCLK && double_click_kind) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
    }
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // The state is fetched only after SetFocus, whose messages can destroy the button or send the
    // focus elsewhere. In either case no press begins.
    ButtonState* s = State(hwnd);
    if (!s || GetFocus() != hwnd)
        return 0;
    s->mouse_down = true;
    SetCapture(hwnd);
    SetPushed(hwnd, true);
    return 0;
}

// Dragging off a held button lets it spring up, and dragging back pushes it in again; the press
// itself goes on until the release.
LRESULT MouseMove(HWND hwnd, UINT message, LPARAM lParam) {
    ButtonState* s = State(hwnd);
    if (s && s->mouse_down)
        SetPushed(hwnd, Inside(hwnd, PointOf(hwnd, message, lParam)));
    return 0;
}

LRESULT MouseUp(HWND hwnd, UINT message, LPARAM lParam) {
    ButtonState* s = State(hwnd);
    if (!s)
        return 0;
    // Read before SetPushed clears the bit. A click needs both this and a release inside the
    // button.
    bool pushed = (s->state & BST_PUSHED) != 0;
    if (!EndMousePress(hwnd, s->mouse_down))
        return 0;
    SetPushed(hwnd, false);
    if (pushed && Inside(hwnd, PointOf(hwnd, message, lParam)))
        Click(hwnd);
    return 0;
}

LRESULT KeyDown(HWND hwnd, WPARAM key, LPARAM lParam) {
    ButtonState* s = State(hwnd);
    // Bit 30 is set when the key was already down, so auto-repeat does not start the press again.
    bool repeat = (lParam & 0x40000000) != 0;
    if (!s || key != VK_SPACE || repeat || s->mouse_down ||
        ButtonKindOf(Style(hwnd)) == ButtonKind::GroupBox)
        return 0;
    s->space_down = true;
    SetPushed(hwnd, true);
    return 0;
}

LRESULT KeyUp(HWND hwnd, WPARAM key) {
    ButtonState* s = State(hwnd);
    if (!s || key != VK_SPACE || !s->space_down)
        return 0;
    // Cleared before Click, which may destroy the window; s is not used after that.
    s->space_down = false;
    bool pushed = (s->state & BST_PUSHED) != 0;
    SetPushed(hwnd, false);
    if (pushed)
        Click(hwnd);
    return 0;
}

void Focus(HWND hwnd, bool gained) {
    ButtonState* s = State(hwnd);
    if (!s)
        return;
    s->state = static_cast<WORD>(gained ? s->state | BST_FOCUS : s->state & ~BST_FOCUS);
    if (!gained) {
        // Losing the focus abandons a press without a click. The flags are cleared before the
        // capture is released, so a later button or key release finds no press to complete.
        bool had_capture = s->mouse_down;
        s->mouse_down = s->space_down = false;
        if (had_capture && GetCapture() == hwnd)
            ReleaseCapture();
        if (State(hwnd) && (State(hwnd)->state & BST_PUSHED))
            SetPushed(hwnd, false);
    }
    // Fetched again, because the steps above may have ended the window.
    if (!(s = State(hwnd)))
        return;
    // BST_FOCUS is already up to date here, so the parent of an owner-drawn button is told the new
    // focus state.
    ControlDc dc(hwnd, s->font, ControlDc::From::Window);
    if (dc)
        DrawButtonFocusChange(hwnd, dc.Get());
}

LRESULT SetCheck(HWND hwnd, WPARAM check) {
    ButtonState* s = State(hwnd);
    DWORD style = Style(hwnd);
    ButtonKind kind = ButtonKindOf(style);
    if (!s || (kind != ButtonKind::CheckBox && kind != ButtonKind::Radio))
        return 0;
    DWORD type = style & 0x0F;
    bool three_state = type == BS_3STATE || type == BS_AUTO3STATE;
    // Three-state types clamp the value and the others reduce it to 0 or 1: a check of 5 becomes 2
    // in the first case and 1 in the second.
    WORD value = three_state ? static_cast<WORD>(check > 2 ? 2 : check) : (check ? 1 : 0);
    if ((s->state & 0x03) == value)
        return 0;
    s->state = static_cast<WORD>((s->state & ~0x03) | value);
    RedrawStateChange(hwnd);
    return 0;
}

LRESULT GetCheck(HWND hwnd) {
    ButtonState* s = State(hwnd);
    ButtonKind kind = ButtonKindOf(Style(hwnd));
    if (!s || (kind != ButtonKind::CheckBox && kind != ButtonKind::Radio))
        return 0;
    return s->state & 0x03;
}

LRESULT SetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
    DWORD old = Style(hwnd);
    // The low word, which holds the button type, is replaced; WS_VISIBLE, WS_GROUP and the other
    // high bits stay. The new look appears at once only if the caller asks for a redraw.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>((old & 0xFFFF0000u) | style));
    if (redraw)
        RedrawButton(hwnd);
    return 0;
}

// A dialog uses these codes to move the default border between push buttons and to recognise radio
// buttons. IsAutoRadio relies on the radio answer too.
LRESULT DialogCode(HWND hwnd) {
    DWORD style = Style(hwnd);
    switch (ButtonKindOf(style)) {
    case ButtonKind::Push:
        return DLGC_BUTTON | (IsDefaultPush(style) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case ButtonKind::OwnerDraw:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case ButtonKind::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case ButtonKind::CheckBox:
        return DLGC_BUTTON;
    case ButtonKind::GroupBox:
        return DLGC_STATIC;
    }
    return 0;
}

// Plays a press and a release at client point (0, 0), so focus, automatic check states and the
// parent's notification follow the same path as a real click. If the button cannot take the focus,
// no click results.
LRESULT ClickByProgram(HWND hwnd) {
    if (!IsWindowEnabled(hwnd) || ButtonKindOf(Style(hwnd)) == ButtonKind::GroupBox)
        return 0;
    SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
    SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
    return 0;
}

LRESULT Paint(HWND hwnd) {
    ButtonState* s = State(hwnd);
    ControlDc dc(hwnd, s ? s->font : 0, ControlDc::From::Paint);
    if (dc)
        PaintButton(hwnd, dc.Get());
    return 0;
}

LRESULT Messages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return GetCheck(hwnd);
    case BM_SETCHECK:
        return SetCheck(hwnd, wParam);
    case BM_GETSTATE: {
        ButtonState* s = State(hwnd);
        return s ? s->state : 0;
    }
    case BM_SETSTATE:
        SetPushed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        return SetStyle(hwnd, wParam, lParam);
    case BM_CLICK:
        return ClickByProgram(hwnd);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RedrawButton(HWND hwnd, const Box* part) {
    RECT rect = part ? part->ToRect() : RECT{};
    // A null rectangle stands for the whole client area. FALSE asks for no erasing first, which
    // avoids flicker.
    InvalidateRect(hwnd, part ? &rect : nullptr, FALSE);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // Returning FALSE here makes the creation of the window fail, so no button goes on without
        // its state.
        if (!CreateState<ButtonState>(hwnd))
            return FALSE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_NCHITTEST:
        // A group box lets the mouse through to the controls it surrounds, which are its siblings
        // and not its children.
        if (ButtonKindOf(Style(hwnd)) == ButtonKind::GroupBox)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        if (ButtonState* s = State(hwnd))
            s->font = wParam;
        if (lParam)
            RedrawButton(hwnd);
        return 0;
    case WM_GETFONT: {
        ButtonState* s = State(hwnd);
        return s ? s->font : 0;
    }
    case WM_SETTEXT: {
        // The default procedure stores the new text first; the repaint then reads it back from the
        // window.
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        RedrawButton(hwnd);
        return result;
    }
    case WM_ENABLE:
        RedrawButton(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT paints every pixel
    case WM_PAINT:
        return Paint(hwnd);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Focus(hwnd, message == WM_SETFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd, message);
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        return MouseMove(hwnd, message, lParam);
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        return MouseUp(hwnd, message, lParam);
    case WM_KEYDOWN:
        return KeyDown(hwnd, wParam, lParam);
    case WM_KEYUP:
        return KeyUp(hwnd, wParam);
    default:
        return Messages(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop

// Static.cpp: static controls: what they answer and how they paint.
#include "desktop/controls/Static.h"

#include "desktop/controls/ControlColours.h"
#include "desktop/controls/ControlDc.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/ControlText.h"
#include "desktop/controls/Face.h"
#include "desktop/controls/StaticStyles.h"
#include "platform/Windows.h"

#include <cstdlib>
#include <string>

namespace desktop {

namespace {

// Implements the static control's window procedure around a small per-window state holding its
// font and icon. WM_NCCREATE makes that state, so the handlers that use it cope with its absence.
// Handlers that change the look only store the value and invalidate; the drawing happens in Paint,
// which picks a painter from the style bits read at that moment.
StaticState* State(HWND hwnd) {
    return StateOf<StaticState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// An icon static names its icon in its text: a resource number ("#32516", or a number given in
// place of the text) or a name.
HICON LoadIconNamed(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return 0;
    // The IS_INTRESOURCE test must come first, since a number in place of a pointer cannot be read
    // as text. "#32516" skips the '#' and loads icon number 32516.
    if (!IS_INTRESOURCE(name) && name[0] == '#')
        return LoadIcon(instance, MAKEINTRESOURCE(static_cast<WORD>(std::atoi(name + 1))));
    return LoadIcon(instance, name);
}

// Answers WM_NCCREATE; returning FALSE, when there is no state or no creation data, makes the
// window's creation fail. The icon is loaded here because the instance and the icon's name are at
// hand in the CREATESTRUCT.
LRESULT Create(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    StaticState* s = CreateState<StaticState>(hwnd);
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    if (!s || !cs)
        return FALSE;
    if (StaticKindOf(static_cast<DWORD>(cs->style)) == StaticKind::Icon) {
        s->icon = LoadIconNamed(cs->hInstance, cs->lpszName);
        // This has to happen before DefWindowProc, which gets the same structure through lParam
        // and takes lpszName for the window text.
        if (IS_INTRESOURCE(cs->lpszName))
            cs->lpszName = nullptr; // a number is no text to keep
    }
    return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

// Windows 3.1 gave an icon static the size of the icon.
void FitToIcon(HWND hwnd) {
    // SWP_NOMOVE makes the zero position ignored, so only the size changes, whatever size the
    // control was created with.
    SetWindowPos(hwnd, 0, 0, 0, static_cast<int16_t>(GetSystemMetrics(SM_CXICON)),
                 static_cast<int16_t>(GetSystemMetrics(SM_CYICON)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintText(HWND hwnd, HDC hdc, const Box& client, DWORD style) {
    ControlColours colours(hwnd, hdc, CTLCOLOR_STATIC);
    // The background is filled even when there is no text, so that clearing the text wipes out
    // what was drawn before.
    FillWithBrush(hdc, client, colours.Brush());
    std::string text = WindowTextOf(hwnd);
    if (text.empty())
        return;
    // Set just before drawing, so that grey replaces whatever text colour the device context had.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT rect = client.ToRect();
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rect, StaticTextFormat(style));
}

void PaintIcon(HWND hwnd, HDC hdc, const Box& client) {
    ControlColours colours(hwnd, hdc, CTLCOLOR_STATIC);
    FillWithBrush(hdc, client, colours.Brush());
    if (StaticState* s = State(hwnd); s && s->icon)
        DrawIcon(hdc, 0, 0, s->icon);
}

LRESULT Paint(HWND hwnd) {
    StaticState* s = State(hwnd);
    ControlDc dc(hwnd, s ? s->font : 0, ControlDc::From::Paint);
    if (!dc)
        return 0;
    DWORD style = Style(hwnd);
    Box client = dc.Client();
    switch (StaticKindOf(style)) {
    case StaticKind::Text:
        PaintText(hwnd, dc.Get(), client, style);
        break;
    case StaticKind::Icon:
        PaintIcon(hwnd, dc.Get(), client);
        break;
    case StaticKind::Rect:
        // The colour is dereferenced unchecked: StaticKindOf answers Rect or Frame only for the
        // six styles that StaticShapeColour knows. A style added to one of those switches needs
        // adding to the other.
        FillSolid(dc.Get(), client, GetSysColor(*StaticShapeColour(style)));
        break;
    case StaticKind::Frame:
        FrameSolid(dc.Get(), client, GetSysColor(*StaticShapeColour(style)));
        break;
    }
    return 0;
}

// Hands the previous icon back to the sender and does not destroy it. Without state nothing is
// stored and the answer is 0.
LRESULT SetIcon(HWND hwnd, HICON icon) {
    StaticState* s = State(hwnd);
    if (!s)
        return 0;
    HICON old = s->icon;
    s->icon = icon;
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return Create(hwnd, wParam, lParam);
    case WM_CREATE:
        if (StaticKindOf(Style(hwnd)) == StaticKind::Icon)
            FitToIcon(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    // Mouse input passes through to the window underneath, so the static itself gets no clicks.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_SETFONT:
        // Only the handle is kept; the font is never deleted here. The control repaints only if
        // the sender asks for it in lParam.
        if (StaticState* s = State(hwnd))
            s->font = wParam;
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        StaticState* s = State(hwnd);
        return s ? s->font : 0;
    }
    case WM_SETTEXT: {
        // The text is stored first, because PaintText reads it back from the window. A new text
        // does not change the icon of an icon static.
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    // PaintText checks the enabled state while drawing, so a change shows only after a repaint.
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case STM_SETICON:
        return SetIcon(hwnd, wParam);
    case STM_GETICON: {
        StaticState* s = State(hwnd);
        return s ? s->icon : 0;
    }
    case WM_ERASEBKGND:
        return 1; // text and icons paint their background; frames let the parent show through
    case WM_PAINT:
        return Paint(hwnd);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop

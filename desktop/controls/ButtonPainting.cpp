// ButtonPainting.cpp: buttons drawn as Windows 3.1 drew them, through the GDI.
#include "desktop/controls/Button.h"
#include "desktop/controls/ButtonGeometry.h"
#include "desktop/controls/ControlColours.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/ControlText.h"
#include "desktop/controls/Face.h"
#include "platform/Windows.h"

#include <optional>

namespace desktop {

namespace {

// Draws a button from a snapshot of its window, either whole or only its change of focus. Describe
// takes the snapshot, and the button's kind then picks the painter. Positions come from the shared
// layout functions, so a focus change finds the same rectangle a full paint used. The painters
// work from the background upwards and draw the focus rectangle last, because it inverts what lies
// beneath it. The button's font must already be selected in the device context, since text is
// measured there.
constexpr int push_shadow = 2; // the bottom and right shadow of a push button face

// The text and state are copies, so they stay the same through one drawing even if the parent
// changes the button meanwhile. The window and device context are only borrowed, and nothing here
// releases them.
struct ButtonPaint {
    HWND hwnd;
    HDC hdc;
    DWORD style;
    WORD state;
    Box client;
    std::string text;
    bool enabled;
};

// Where the focus rectangle of a push button, check box or radio button lies, around its text
// (with the font selected in p.hdc); empty for other kinds and for buttons without text.
Box FocusBox(const ButtonPaint& p) {
    ButtonKind kind = ButtonKindOf(p.style);
    if (p.text.empty() ||
        (kind != ButtonKind::Push && kind != ButtonKind::CheckBox && kind != ButtonKind::Radio))
        return {};
    TextSize size = SingleLineSize(p.hdc, p.text, 0);
    if (kind == ButtonKind::Push) {
        PushLayout layout = LayOutPush(p.client, IsDefaultPush(p.style));
        const Box& f = layout.face;
        // Keeps the rectangle one pixel inside the face at the top and left and off the shadow at
        // the bottom and right. A face from (1, 1) to (49, 19) gives a limit from (2, 2) to (47,
        // 17).
        Box limit{f.left + 1, f.top + 1, f.right - push_shadow, f.bottom - push_shadow};
        // The rectangle is placed around the shifted text while the button is pressed, so it moves
        // together with the label.
        return FocusAroundText(PushTextBox(layout, (p.state & BST_PUSHED) != 0), size.width,
                               size.height, true, limit);
    }
    CheckLayout layout = LayOutCheck(p.client, (p.style & BS_LEFTTEXT) != 0);
    return FocusAroundText(layout.text, size.width, size.height, false, p.client);
}

void DrawFocus(const ButtonPaint& p) {
    Box box = FocusBox(p);
    if (box.Empty())
        return;
    RECT focus = box.ToRect();
    DrawFocusRect(p.hdc, &focus);
}

// For full painting only: the background is fresh, so one inverting draw makes the rectangle
// appear. A focus change calls DrawFocus whatever the state, because there the same draw must also
// remove it.
void DrawFocusIfFocused(const ButtonPaint& p) {
    if (p.state & BST_FOCUS)
        DrawFocus(p);
}

void DrawLabel(const ButtonPaint& p, const Box& box, UINT format) {
    if (p.text.empty())
        return;
    // Set last, so that grey replaces whatever text colour was chosen before.
    if (!p.enabled)
        SetTextColor(p.hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT rect = box.ToRect();
    DrawText(p.hdc, p.text.c_str(), static_cast<int>(p.text.size()), &rect, format);
}

// The brush the parent answers fills only what lies around the face: Windows 3.1 push buttons
// keep their own face colour.
void PaintPush(const ButtonPaint& p) {
    ControlColours colours(p.hwnd, p.hdc, CTLCOLOR_BTN);
    // The whole client is filled first, which leaves the parent's colour in the four corner pixels
    // the outline skips.
    FillWithBrush(p.hdc, p.client, colours.Brush());
    PushLayout layout = LayOutPush(p.client, IsDefaultPush(p.style));
    for (const Box& line : layout.outline)
        FillSolid(p.hdc, line, GetSysColor(COLOR_WINDOWFRAME));
    bool pressed = (p.state & BST_PUSHED) != 0;
    DrawFace(p.hdc, layout.face, push_shadow, pressed);
    SetBkMode(p.hdc, TRANSPARENT);
    // Set after ControlColours, so a push button's label has the system's button colour whatever
    // was chosen there.
    SetTextColor(p.hdc, GetSysColor(COLOR_BTNTEXT));
    Box text = PushTextBox(layout, pressed);
    DrawLabel(p, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawFocusIfFocused(p);
}

void DrawCheckMark(HDC hdc, const Box& mark, WORD check, bool pushed) {
    FillSolid(hdc, mark, GetSysColor(COLOR_WINDOW));
    FrameSolid(hdc, mark, GetSysColor(COLOR_WINDOWFRAME));
    // A held check box shows a second line inside the first, making its border two pixels thick.
    if (pushed)
        FrameSolid(hdc, {mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1},
                   GetSysColor(COLOR_WINDOWFRAME));
    // A mark from 0 to 13 has an inside from 1 to 12, 11 pixels each way.
    Box inner{mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1};
    if (check == BST_INDETERMINATE) {
        // The grey square stays one more pixel in, so a rim of window colour separates it from the
        // frame.
        FillSolid(hdc, {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1},
                  GetSysColor(COLOR_BTNSHADOW));
    } else if (check == BST_CHECKED) {
        // The cross of Windows 3.1, corner to corner inside the frame.
        HGDIOBJ old = SelectObject(hdc, GetStockObject(BLACK_PEN));
        // LineTo leaves out its end point, so each line aims one pixel beyond the last one wanted.
        // With an inside from 1 to 12, the first runs from (1, 1) to (11, 11) and the second from
        // (11, 1) to (1, 11).
        MoveTo(hdc, static_cast<int16_t>(inner.left), static_cast<int16_t>(inner.top));
        LineTo(hdc, static_cast<int16_t>(inner.right), static_cast<int16_t>(inner.bottom));
        MoveTo(hdc, static_cast<int16_t>(inner.right - 1), static_cast<int16_t>(inner.top));
        LineTo(hdc, static_cast<int16_t>(inner.left - 1), static_cast<int16_t>(inner.bottom));
        SelectObject(hdc, old);
    }
}

void DrawRadioMark(HDC hdc, const Box& mark, bool checked, bool pushed) {
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ old_brush = SelectObject(hdc, window);
    auto ellipse = [hdc](const Box& b) {
        Ellipse(hdc, static_cast<int16_t>(b.left), static_cast<int16_t>(b.top),
                static_cast<int16_t>(b.right), static_cast<int16_t>(b.bottom));
    };
    ellipse(mark);
    // A smaller circle in the same pen thickens the ring while the button is held.
    if (pushed)
        ellipse({mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1});
    if (checked) {
        SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        // Four pixels in from each side of a 13 pixel mark leave a dot 5 pixels across.
        ellipse({mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4});
    }
    // The old brush goes back before the created one is deleted, since a selected brush cannot be
    // deleted. The stock pen and brush need no deleting.
    SelectObject(hdc, old_brush);
    SelectObject(hdc, old_pen);
    DeleteObject(window);
}

void PaintCheck(const ButtonPaint& p, ButtonKind kind) {
    ControlColours colours(p.hwnd, p.hdc, CTLCOLOR_BTN);
    FillWithBrush(p.hdc, p.client, colours.Brush());
    CheckLayout layout = LayOutCheck(p.client, (p.style & BS_LEFTTEXT) != 0);
    bool pushed = (p.state & BST_PUSHED) != 0;
    // The low two bits hold the check state: 0, 1 or 2. A radio button only asks whether it is not
    // 0.
    WORD check = p.state & 0x03;
    if (kind == ButtonKind::Radio)
        DrawRadioMark(p.hdc, layout.mark, check != 0, pushed);
    else
        DrawCheckMark(p.hdc, layout.mark, check, pushed);
    DrawLabel(p, layout.text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawFocusIfFocused(p);
}

// A group box paints only its frame and its text: the controls inside it are its siblings.
void PaintGroup(const ButtonPaint& p) {
    ControlColours colours(p.hwnd, p.hdc, CTLCOLOR_BTN);
    TextSize size = SingleLineSize(p.hdc, p.text, 0);
    // A width of 0 for a box without text leaves the text and gap boxes empty.
    GroupLayout layout = LayOutGroup(p.client, p.text.empty() ? 0 : size.width, size.height);
    // The order matters: the frame is drawn right across, then the gap is wiped out of its top
    // edge, then the text is written into the gap.
    FrameSolid(p.hdc, layout.frame, GetSysColor(COLOR_WINDOWFRAME));
    if (p.text.empty())
        return;
    FillWithBrush(p.hdc, layout.gap, colours.Brush());
    DrawLabel(p, layout.text, DT_LEFT | DT_SINGLELINE);
}

void SendDrawItem(const ButtonPaint& p, UINT action) {
    UINT state = 0;
    if (p.state & BST_PUSHED)
        state |= ODS_SELECTED;
    if (p.state & BST_FOCUS)
        state |= ODS_FOCUS;
    if (!p.enabled)
        state |= ODS_DISABLED;
    WORD id = GetWindowWord(p.hwnd, GWW_ID);
    // The record lives on this stack frame and its device context is borrowed, so both are good
    // only while SendMessage runs. The parent must draw before it returns and keep neither.
    DRAWITEMSTRUCT item{ODT_BUTTON, id, 0, action, state, p.hwnd, p.hdc, p.client.ToRect(), 0};
    SendMessage(GetParent(p.hwnd), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
}

// What the button looks like now, for painting into hdc; nothing when it is no button.
std::optional<ButtonPaint> Describe(HWND hwnd, HDC hdc) {
    ButtonState* state = StateOf<ButtonState>(hwnd);
    // A window without button state gives no snapshot, and both callers then draw nothing.
    if (!state)
        return std::nullopt;
    RECT client;
    GetClientRect(hwnd, &client);
    return ButtonPaint{hwnd,
                       hdc,
                       static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)),
                       state->state,
                       Box::From(client),
                       WindowTextOf(hwnd),
                       IsWindowEnabled(hwnd) != FALSE};
}

} // namespace

void PaintButton(HWND hwnd, HDC hdc) {
    std::optional<ButtonPaint> described = Describe(hwnd, hdc);
    if (!described)
        return;
    const ButtonPaint& p = *described;
    switch (ButtonKind kind = ButtonKindOf(p.style)) {
    case ButtonKind::Push:
        PaintPush(p);
        break;
    case ButtonKind::CheckBox:
    case ButtonKind::Radio:
        PaintCheck(p, kind);
        break;
    case ButtonKind::GroupBox:
        PaintGroup(p);
        break;
    case ButtonKind::OwnerDraw:
        SendDrawItem(p, ODA_DRAWENTIRE);
        break;
    }
}

void DrawButtonFocusChange(HWND hwnd, HDC hdc) {
    std::optional<ButtonPaint> p = Describe(hwnd, hdc);
    if (!p)
        return;
    // The parent of an owner-drawn button gets ODA_FOCUS and learns from ODS_FOCUS whether the
    // focus came or went.
    if (ButtonKindOf(p->style) == ButtonKind::OwnerDraw)
        SendDrawItem(*p, ODA_FOCUS);
    else
        DrawFocus(*p); // dotted lines drawn inverting: drawn twice, they are gone
}

Box CheckMarkBox(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // Must use the same layout and the same BS_LEFTTEXT test as PaintCheck. Otherwise a change of
    // state would invalidate a different place from the one where the mark is drawn.
    return LayOutCheck(Box::From(client), (style & BS_LEFTTEXT) != 0).mark;
}

} // namespace desktop

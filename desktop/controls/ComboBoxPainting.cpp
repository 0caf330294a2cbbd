// ComboBoxPainting.cpp: a drop-down list combo box as Windows 3.1 drew it: a framed field with
// the selected item (highlighted while the box has the focus) and a raised button with an arrow
// over a bar.
#include "desktop/controls/ComboBox.h"
#include "desktop/controls/ComboBoxGeometry.h"
#include "desktop/controls/ControlColours.h"
#include "desktop/controls/ControlDc.h"
#include "desktop/controls/Face.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ScrollBarGeometry.h"
#include "platform/Windows.h"

#include <string>

namespace desktop {

namespace {

// Paints the closed part of the combo box from the current state, without changing it. PaintCombo
// lays out the field and button, draws both frames and the button, then asks the list for its
// selection and leaves the field's content to DrawOwnerField or DrawTextField. Item text and data
// are fetched from the list at each painting, so whoever changes the selection only has to
// invalidate the window.
void DrawButton(HDC hdc, const Box& button, bool pressed, bool enabled) {
    FrameSolid(hdc, button, GetSysColor(COLOR_WINDOWFRAME));
    Box face{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
    DrawFace(hdc, face, 1, pressed);
    Box area = pressed ? face.Offset(1, 1) : face;
    area.bottom -= 3; // room for the bar under the arrow
    COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    std::vector<Box> arrow = ArrowGlyph(area, ArrowDirection::Down);
    for (const Box& line : arrow)
        FillSolid(hdc, line, ink);
    if (!arrow.empty()) {
        const Box& base = arrow.front();
        // The bar is as wide as the arrow's first box and leaves one row free: an arrow ending at
        // 12 puts it at 13.
        int y = arrow.back().bottom + 1;
        FillSolid(hdc, {base.left, y, base.right, y + 1}, ink);
    }
}

void DrawOwnerField(HWND hwnd, HDC hdc, const Box& text, int index, UINT state) {
    WORD id = GetWindowWord(hwnd, GWW_ID);
    ComboBoxState* s = ComboStateOf(hwnd);
    // With no selection the parent is still asked to draw, with item -1 and data 0, so that it can
    // paint an empty field.
    LPARAM data =
        s && index >= 0 ? SendMessage(s->list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) : 0;
    DRAWITEMSTRUCT item{
        ODT_COMBOBOX,  id,  static_cast<UINT>(index), ODA_DRAWENTIRE, state, hwnd, hdc,
        text.ToRect(), data};
    SendMessage(GetParent(hwnd), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
}

void DrawTextField(HWND hwnd, HDC hdc, const Box& text, int index, bool highlighted, bool enabled) {
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s || index < 0)
        return;
    std::string label(
        static_cast<size_t>(SendMessage(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)) + 1,
        '\0');
    SendMessage(s->list, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(label.data()));
    // Drops the terminator and anything after it, so that DrawText gets the length of the text
    // alone.
    label.resize(std::char_traits<char>::length(label.c_str()));
    if (highlighted) {
        FillSolid(hdc, text, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    } else if (!enabled) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT r = text.ToRect();
    // Only the text is indented; the highlight and the focus rectangle cover the whole text box.
    RECT inside{static_cast<int16_t>(r.left + 2), r.top, r.right, r.bottom};
    DrawText(hdc, label.c_str(), static_cast<int>(label.size()), &inside,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (highlighted)
        DrawFocusRect(hdc, &r);
}

} // namespace

int ComboButtonWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

void PaintCombo(HWND hwnd) {
    ComboBoxState* s = ComboStateOf(hwnd);
    ControlDc dc(hwnd, s ? s->font : 0, ControlDc::From::Paint);
    if (!dc || !s)
        return;
    HDC hdc = dc.Get();
    ControlColours colours(hwnd, hdc, CTLCOLOR_LISTBOX);
    // Looked up again, as the state may have gone since the first lookup; nothing is painted then.
    if (!(s = ComboStateOf(hwnd)))
        return;
    ComboLayout layout = LayOutCombo(dc.Client(), ComboButtonWidth());
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // While the list is down, it shows the highlight instead of the field.
    bool highlighted = s->focused && !s->dropped;
    // DroppedMouse clears held at the release, so the button comes up though the list stays open.
    bool pressed = s->dropped && s->held;
    FillWithBrush(hdc, layout.field, colours.Brush());
    FrameSolid(hdc, layout.field, GetSysColor(COLOR_WINDOWFRAME));
    // Drawn after the field because the two overlap by one pixel column.
    DrawButton(hdc, layout.button, pressed, enabled);
    int index = static_cast<int>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
    if (IsOwnerDrawn(ListBoxStyle(s->list))) {
        UINT state = (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        DrawOwnerField(hwnd, hdc, layout.text, index, state);
    } else {
        DrawTextField(hwnd, hdc, layout.text, index, highlighted, enabled);
    }
}

} // namespace desktop

// ComboBox.cpp: the combo box's window procedure: its list, the CB_ messages that reach the list,
// the keyboard and mouse on the field, and the messages its list asks it to pass on.
#include "desktop/controls/ComboBox.h"

#include "desktop/controls/ComboBoxGeometry.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/ControlText.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "desktop/controls/Notify.h"
#include "platform/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace desktop {

// Runs a drop-down list combo box as a field window that owns a separate popup list box.
// ComboBoxProc first picks out what that list sends to its owner, then handles general window
// messages and hands the rest down through Input, ComboMessages and ListMessages to DefWindowProc.
// The items and the current selection live in the list alone and are reached through ToList, while
// ComboBoxState holds the font, focus and drop state. WM_NCCREATE makes that state and WM_CREATE
// makes the list, in that order. A selection made by the user is reported from SelectByUser or,
// after a drop, from CloseCombo.
ComboBoxState* ComboStateOf(HWND hwnd) {
    return StateOf<ComboBoxState>(hwnd);
}

namespace {

HWND ListOf(HWND hwnd) {
    ComboBoxState* s = ComboStateOf(hwnd);
    return s ? s->list : 0;
}

// Without a list the answer is CB_ERR, which Selection then returns as -1, the same as when
// nothing is selected.
LRESULT ToList(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND list = ListOf(hwnd);
    return list ? SendMessage(list, message, wParam, lParam) : CB_ERR;
}

int Selection(HWND hwnd) {
    return static_cast<int>(ToList(hwnd, LB_GETCURSEL, 0, 0));
}

// The CBS_ bits are translated one by one because their LBS_ counterparts have other values.
// WS_VISIBLE is left out, so the list stays hidden until DropCombo shows it.
DWORD ListStyleFor(DWORD style) {
    DWORD list = WS_POPUP | WS_BORDER | LBS_NOTIFY | (style & WS_VSCROLL);
    if (style & CBS_OWNERDRAWFIXED)
        list |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        list |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        list |= LBS_HASSTRINGS;
    if (style & CBS_SORT)
        list |= LBS_SORT;
    if (style & CBS_DISABLENOSCROLL)
        list |= LBS_DISABLENOSCROLL;
    if (style & CBS_NOINTEGRALHEIGHT)
        list |= LBS_NOINTEGRALHEIGHT;
    return list;
}

// The font is selected only for the measurement, and the previous one goes back before the DC is
// released. A zero font measures with whatever font the DC already has.
int FontHeight(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    int height = LineHeight(dc);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return height;
}

// The field of an owner-drawn combo box is measured by the parent, as item -1.
int FieldItemHeight(HWND hwnd, DWORD style, HFONT font) {
    // The line height of the font is the answer for a plain combo box. For an owner-drawn one it
    // is preset in the structure, so it still stands when the parent leaves WM_MEASUREITEM
    // unanswered.
    int height = FontHeight(hwnd, font);
    if (!(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        return height;
    WORD id = GetWindowWord(hwnd, GWW_ID);
    MEASUREITEMSTRUCT measure{
        ODT_COMBOBOX, id, static_cast<UINT>(-1), 0, static_cast<UINT>(height), 0};
    SendMessage(GetParent(hwnd), WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
    return static_cast<int>(measure.itemHeight);
}

// Changes the height only: the width is read back from the window, and SWP_NOMOVE makes the zero
// position meaningless. An item height of 16 gives a window 16 + 2 * 3 = 22 pixels high.
void FitField(HWND hwnd, int item_height) {
    RECT r;
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, 0, 0, 0, static_cast<int16_t>(r.right - r.left),
                 static_cast<int16_t>(ComboFieldHeight(item_height)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Create(HWND hwnd, LPARAM lParam) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Taken from the creation data and not from the window, because WM_NCCREATE has already
    // removed WS_VSCROLL from the window's own style and the list needs it.
    DWORD style = static_cast<DWORD>(cs->style);
    HWND list =
        CreateWindow("ComboLBox", "", ListStyleFor(style), cs->x, cs->y, cs->cx, cs->cy, hwnd, 0,
                     cs->hInstance, reinterpret_cast<LPVOID>(static_cast<uintptr_t>(hwnd)));
    // Looked up only after CreateWindow, since creating the list can send messages back to this
    // window and, through FromList, to the parent.
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!list || !s)
        return -1;
    // A popup's menu argument in CreateWindow is a menu and not an id, so the id is stored
    // afterwards. IsFromList depends on it.
    SetWindowWord(list, GWW_ID, combo_list_id);
    s->list = list;
    s->selection_before = -1;
    // Must be kept before FitField shrinks the window to its field. DropCombo subtracts the
    // field's height from it to size the list: 120 in all with a field of 22 leaves 98.
    s->total_height = cs->cy;
    FitField(hwnd, FieldItemHeight(hwnd, style, 0));
    return 0;
}

LRESULT SetFont(HWND hwnd, HFONT font, bool redraw) {
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s)
        return 0;
    s->font = font;
    SendMessage(s->list, WM_SETFONT, font, 0);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // An owner-drawn field keeps the height its parent gave in WM_MEASUREITEM, whatever the font.
    if (!(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        FitField(hwnd, FontHeight(hwnd, font));
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void Focus(HWND hwnd, bool gained) {
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s)
        return;
    s->focused = gained;
    // Losing the focus cancels an open list, so the selection goes back to what it was before the
    // drop. This happens before CBN_KILLFOCUS, so the parent hears of the closing first.
    if (!gained && s->dropped)
        CloseCombo(hwnd, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT MouseDown(HWND hwnd) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Fetched after SetFocus, whose messages run other code. If the focus did not arrive here, the
    // click does nothing more.
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s || GetFocus() != hwnd)
        return 0;
    if (s->dropped) {
        CloseCombo(hwnd, true);
        return 0;
    }
    // Set before the drop so that the button is painted pressed. DropCombo gives the capture to
    // the list, so the release arrives there, and DroppedMouse clears the flag.
    s->held = true;
    DropCombo(hwnd);
    return 0;
}

// The item a navigation key brings the selection to, from the current selection.
int KeyTargetIn(HWND hwnd, WPARAM key) {
    int count = static_cast<int>(ToList(hwnd, LB_GETCOUNT, 0, 0));
    int current = Selection(hwnd);
    ComboBoxState* s = ComboStateOf(hwnd);
    int page = s ? ListPage(s->list) : 1;
    if (current < 0)
        return count > 0 && key != VK_UP && key != VK_LEFT && key != VK_PRIOR ? 0 : -1;
    return KeyTarget(key, current, page, count);
}

LRESULT KeyDown(HWND hwnd, WPARAM key, bool alt) {
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s)
        return 0;
    // F4 toggles the list only in the normal interface, Alt+Up and Alt+Down toggle it in both, and
    // in the extended interface a plain Down opens a closed list but moves the selection in an
    // open one.
    bool toggle = (key == VK_F4 && !s->extended_ui) || (alt && (key == VK_DOWN || key == VK_UP)) ||
                  (s->extended_ui && key == VK_DOWN && !s->dropped);
    if (toggle) {
        if (s->dropped)
            CloseCombo(hwnd, true);
        else
            DropCombo(hwnd);
        return 0;
    }
    if (s->dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseCombo(hwnd, key == VK_RETURN);
        return 0;
    }
    int target = KeyTargetIn(hwnd, key);
    if (target < 0)
        return 0;
    // In an open list the selection moves without telling the parent, since Escape may still undo
    // it; CloseCombo compares it with selection_before and reports one change at most. With the
    // list closed, each move is final and SelectByUser reports it at once.
    if (s->dropped) {
        SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(target), 0);
        InvalidateRect(hwnd, nullptr, FALSE);
    } else {
        SelectByUser(hwnd, target);
    }
    return 0;
}

// Type-ahead, as in a list box: the next item that begins with the letter.
LRESULT Char(HWND hwnd, WPARAM character) {
    ComboBoxState* s = ComboStateOf(hwnd);
    uint8_t c = LOBYTE(character);
    // Control characters such as Enter, Escape and Tab also arrive as WM_CHAR and are no search
    // text. A list without strings has nothing to compare.
    if (!s || c < ' ' || !HasStrings(ListBoxStyle(s->list)))
        return 0;
    char prefix[2] = {static_cast<char>(c), '\0'};
    // The search begins after the current item and wraps round, so repeating a letter steps
    // through the items that share it. With no selection, -1 starts it at the first item.
    LRESULT found = SendMessage(s->list, LB_FINDSTRING, static_cast<WPARAM>(Selection(hwnd)),
                                reinterpret_cast<LPARAM>(prefix));
    if (found == LB_ERR)
        return 0;
    if (s->dropped) {
        SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        InvalidateRect(hwnd, nullptr, FALSE);
    } else {
        SelectByUser(hwnd, static_cast<int>(found));
    }
    return 0;
}

LRESULT GetText(HWND hwnd, WPARAM size, LPARAM lParam) {
    char* out = reinterpret_cast<char*>(lParam);
    int index = Selection(hwnd);
    if (!out || size == 0)
        return 0;
    out[0] = '\0';
    if (index < 0 || !HasStrings(ListBoxStyle(ListOf(hwnd))))
        return 0;
    // One byte more than the text length leaves room for the terminator that LB_GETTEXT writes.
    std::string text(static_cast<size_t>(ToList(hwnd, LB_GETTEXTLEN, index, 0)) + 1, '\0');
    ToList(hwnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // The size counts the terminator, the result does not: a size of 4 and the text "Hello" copy
    // "Hel" and return 3.
    size_t n = std::min<size_t>(size - 1u, std::strlen(text.c_str()));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Setting the text selects the item that matches it whole, ignoring case, and changes nothing if
// there is none. The parent gets no CBN_SELCHANGE, as the program made the change itself.
LRESULT SetText(HWND hwnd, LPARAM lParam) {
    LRESULT found = ToList(hwnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
    if (found == LB_ERR)
        return CB_ERR;
    ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

// An owner-draw request of the list, passed on as the combo box's own.
template <class Item>
LRESULT PassItemOn(HWND hwnd, HWND parent, UINT message, WORD id, LPARAM lParam) {
    // Works on a copy, so the list's own structure keeps its list box type, id and window handle.
    Item item = *reinterpret_cast<const Item*>(lParam);
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = id;
    item.hwndItem = hwnd;
    return SendMessage(parent, message, id, reinterpret_cast<LPARAM>(&item));
}

// What the list asks of its owner goes on to the combo box's parent as the combo box's own.
LRESULT FromList(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetParent(hwnd);
    WORD id = GetWindowWord(hwnd, GWW_ID);
    switch (message) {
    case WM_DRAWITEM:
        return PassItemOn<DRAWITEMSTRUCT>(hwnd, parent, message, id, lParam);
    case WM_MEASUREITEM: {
        // Changed in place and not copied as in PassItemOn: the parent writes the item height into
        // this structure, and the list reads it from there.
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measure->CtlType = ODT_COMBOBOX;
        measure->CtlID = id;
        return SendMessage(parent, message, id, lParam);
    }
    case WM_DELETEITEM:
        return PassItemOn<DELETEITEMSTRUCT>(hwnd, parent, message, id, lParam);
    case WM_COMPAREITEM:
        return PassItemOn<COMPAREITEMSTRUCT>(hwnd, parent, message, id, lParam);
    case WM_CTLCOLOR:
        // The handle in lParam stays the list's, so the parent colours the list as a list box.
        return SendMessage(parent, message, wParam, lParam);
    default:
        return 0; // the list's own notifications: the combo box speaks for itself
    }
}

bool IsFromList(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND list = ListOf(hwnd);
    switch (message) {
    case WM_MEASUREITEM: { // also while the list is being made, before it is known or has its id
        ComboBoxState* s = ComboStateOf(hwnd);
        // A fixed owner-drawn list may ask for its item height inside CreateWindow, when s->list
        // is still 0 and its id is not set; the control type then tells its request apart.
        return (wParam == combo_list_id || (s && !s->list)) &&
               reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_LISTBOX;
    }
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_COMMAND:
        return wParam == combo_list_id && list;
    case WM_CTLCOLOR:
        // The low word of lParam is the window to be coloured. The second test keeps a zero handle
        // from matching while there is no list.
        return LOWORD(lParam) == list && list;
    default:
        return false;
    }
}

LRESULT ListMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr struct {
        UINT combo;
        UINT list;
    } passed[] = {{CB_ADDSTRING, LB_ADDSTRING},
                  {CB_INSERTSTRING, LB_INSERTSTRING},
                  {CB_DELETESTRING, LB_DELETESTRING},
                  {CB_RESETCONTENT, LB_RESETCONTENT},
                  {CB_GETCOUNT, LB_GETCOUNT},
                  {CB_GETCURSEL, LB_GETCURSEL},
                  {CB_SETCURSEL, LB_SETCURSEL},
                  {CB_GETLBTEXT, LB_GETTEXT},
                  {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
                  {CB_FINDSTRING, LB_FINDSTRING},
                  {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
                  {CB_SELECTSTRING, LB_SELECTSTRING},
                  {CB_GETITEMDATA, LB_GETITEMDATA},
                  {CB_SETITEMDATA, LB_SETITEMDATA},
                  {CB_DIR, LB_DIR}};
    // The parameters go through unchanged because each CB_ message here takes the same ones as its
    // LB_ partner. Add a pair only where that holds.
    for (const auto& p : passed) {
        if (p.combo != message)
            continue;
        LRESULT result = ToList(hwnd, p.list, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE); // the field may show another item now
        return result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ComboMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBoxState* s = ComboStateOf(hwnd);
    switch (message) {
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropCombo(hwnd);
        else
            CloseCombo(hwnd, true);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s && s->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!s || !rect)
            return CB_ERR;
        RECT combo;
        GetWindowRect(hwnd, &combo);
        *rect = {combo.left, combo.top, combo.right,
                 static_cast<int16_t>(combo.top +
                                      std::max<int>(s->total_height, combo.bottom - combo.top))};
        return CB_OKAY;
    }
    case CB_SETITEMHEIGHT:
        // An index of -1 means the selection field, whose height cannot be set here. Other indexes
        // are not told apart: the list always gets 0.
        return static_cast<int16_t>(wParam) == -1 ? CB_ERR
                                                  : ToList(hwnd, LB_SETITEMHEIGHT, 0, lParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<int16_t>(wParam) == -1) {
            RECT r;
            GetClientRect(hwnd, &r);
            // Undoes ComboFieldHeight, whose value for 0 is the two insets alone: a client height
            // of 22 gives an item height of 16.
            return r.bottom - (ComboFieldHeight(0));
        }
        return ToList(hwnd, LB_GETITEMHEIGHT, 0, 0);
    case CB_SETEXTENDEDUI:
        if (s)
            s->extended_ui = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return s && s->extended_ui;
    case CB_LIMITTEXT:
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
        return CB_ERR; // a drop-down list has no edit field
    default:
        return ListMessages(hwnd, message, wParam, lParam);
    }
}

LRESULT Input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Focus(hwnd, message == WM_SETFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd);
    case WM_KEYDOWN:
        return KeyDown(hwnd, wParam, false);
    case WM_SYSKEYDOWN:
        // Other Alt combinations must reach DefWindowProc, or menu keys and Alt+F4 would stop
        // working while the combo box has the focus.
        if (wParam == VK_DOWN || wParam == VK_UP)
            return KeyDown(hwnd, wParam, true);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        return Char(hwnd, wParam);
    default:
        return ComboMessages(hwnd, message, wParam, lParam);
    }
}

} // namespace

void SelectByUser(HWND hwnd, int index) {
    // Choosing the same item again is no change, so the parent is not told twice.
    if (index < 0 || index == Selection(hwnd))
        return;
    ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sent last, so the parent already reads the new selection and nothing here uses the window
    // after the parent's code has run.
    NotifyParent(hwnd, CBN_SELCHANGE);
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Tested first, so that requests from the list are never mistaken for messages meant for the
    // combo box itself.
    if (IsFromList(hwnd, message, wParam, lParam))
        return FromList(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        if (!CreateState<ComboBoxState>(hwnd))
            return FALSE;
        // The scroll bars a template gives the combo box are its list's (see ListStyleFor).
        auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE:
        return Create(hwnd, lParam);
    case WM_DESTROY:
        // The list is an owned popup and not a child, so it may have been destroyed already along
        // with its owner; IsWindow checks for that.
        if (HWND list = ListOf(hwnd); list && IsWindow(list))
            DestroyWindow(list);
        return 0;
    case WM_GETDLGCODE: {
        ComboBoxState* s = ComboStateOf(hwnd);
        // While the list is down, the dialog must leave Enter and Escape to KeyDown, which closes
        // the list, instead of pressing its default or cancel button.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s && s->dropped ? DLGC_WANTALLKEYS : 0);
    }
    case WM_SETFONT:
        return SetFont(hwnd, wParam, lParam != 0);
    case WM_GETFONT: {
        ComboBoxState* s = ComboStateOf(hwnd);
        return s ? s->font : 0;
    }
    case WM_GETTEXT:
        return GetText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        int index = Selection(hwnd);
        return index < 0 ? 0 : ToList(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    }
    case WM_SETTEXT:
        return SetText(hwnd, lParam);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT paints every pixel
    case WM_PAINT:
        PaintCombo(hwnd);
        return 0;
    default:
        return Input(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop

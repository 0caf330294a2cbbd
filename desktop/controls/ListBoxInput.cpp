// ListBoxInput.cpp: the mouse and the keyboard on a list box: clicks and drags, navigation
// keys, Space, type-ahead by first letter, and the owner's say through WM_VKEYTOITEM and
// WM_CHARTOITEM (LBS_WANTKEYBOARDINPUT).
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "desktop/controls/MousePress.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

namespace {

// Turns mouse and keyboard messages into selection changes. The handlers work out a target item,
// and ApplyRule runs the fitting rule on the items, stores caret and anchor, scrolls, redraws and
// notifies. A press on an item sets mouse_down, which lets later moves and the release through to
// Drag and MouseUp; a scroll bar being tracked takes the mouse before that. State is fetched again
// after some calls that send messages, because the receiver may change or destroy the list box.
bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

// Applies a selection rule to the list box's items and cursor, then shows the caret, draws the
// change and tells the parent when the selection changed.
template <class Rule> void ApplyRule(HWND hwnd, Rule rule) {
    // Must come before the rule runs: it records the selection and caret that Finish compares with
    // the new ones.
    SelectionRedraw redraw(hwnd);
    ListBoxState* s = ListBoxStateOf(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    if (!s || !items || items->Count() == 0)
        return;
    // The rule works on a copy of caret and anchor, which is written back before anything is
    // drawn, since drawing reads the caret from the state.
    SelectionCursor cursor{s->caret, s->anchor};
    bool changed = rule(*items, ListSelectionMode(hwnd), cursor);
    s->caret = static_cast<int16_t>(cursor.caret);
    s->anchor = static_cast<int16_t>(cursor.anchor);
    // Scrolling comes before Finish. If the top item moves, the whole list is invalidated and
    // Finish draws nothing; otherwise Finish redraws just the items that changed.
    ShowListItem(hwnd, cursor.caret);
    redraw.Finish();
    // Told last, when items, caret and screen already agree, because the parent may query or
    // change the list while handling it.
    if (changed)
        NotifySelectionChange(hwnd);
}

int Count(HWND hwnd) {
    auto items = ListBoxItemsOf(hwnd);
    return items ? items->Count() : 0;
}

POINT ClientPoint(HWND hwnd, UINT message, LPARAM lParam) {
    // The casts keep the sign, so a captured point above the client area stays negative (0xFFFB is
    // -5) and Drag can see it.
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK)
        ScreenToClient(hwnd, &p); // captured input outside the client area
    return p;
}

LRESULT MouseDown(HWND hwnd, UINT message, WPARAM flags, POINT point) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        // Focus handlers can pass the focus on. If the list box did not keep it, the click is
        // dropped with no capture and no selection.
        if (GetFocus() != hwnd)
            return 0;
    }
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return 0;
    // A press below the last item gives -1 and starts no drag.
    int index = ItemAtY(point.y, s->top, s->item_height, Count(hwnd));
    if (index < 0)
        return 0;
    bool shift = (flags & MK_SHIFT) != 0, ctrl = (flags & MK_CONTROL) != 0;
    s->mouse_down = true;
    // Ctrl as it was at the press holds for the whole drag; Drag uses this and not the current
    // key.
    s->ctrl_drag = ctrl;
    SetCapture(hwnd);
    ApplyRule(hwnd, [&](ListBoxItems& items, SelectionMode mode, SelectionCursor& cursor) {
        return ClickItem(items, mode, cursor, index, shift, ctrl);
    });
    // The second press has already gone through the click rule above. IsWindow is tested because
    // the parent, told of the selection change, may have destroyed the list box.
    if (message == WM_LBUTTONDBLCLK && (ListBoxStyle(hwnd) & LBS_NOTIFY) && IsWindow(hwnd))
        NotifyListOwner(hwnd, LBN_DBLCLK);
    return 0;
}

// Dragging past the top or the bottom scrolls the list a line at each move of the mouse.
LRESULT Drag(HWND hwnd, POINT point) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    int count = Count(hwnd);
    if (!s || count == 0)
        return 0;
    int page = ListPage(hwnd);
    int index;
    if (point.y < 0) {
        SetTopIndex(hwnd, s->top - 1);
        // The top is read back because SetTopIndex clamps it: at top 0 nothing scrolls and item 0
        // stays the target.
        index = ListBoxStateOf(hwnd)->top;
    } else if (point.y >= page * s->item_height) {
        SetTopIndex(hwnd, s->top + 1);
        // With top 4, page 6 and 20 items the list scrolls to top 5 and the target is item 10, the
        // last whole row.
        index = std::min(ListBoxStateOf(hwnd)->top + page - 1, count - 1);
    } else {
        index = ItemAtY(point.y, s->top, s->item_height, count);
        // Here y is not negative, so -1 means the blank space under a short list, and the last
        // item is taken.
        if (index < 0)
            index = count - 1;
    }
    bool ctrl_drag = ListBoxStateOf(hwnd)->ctrl_drag;
    ApplyRule(hwnd, [&](ListBoxItems& items, SelectionMode mode, SelectionCursor& cursor) {
        return DragToItem(items, mode, cursor, index, ctrl_drag);
    });
    return 0;
}

LRESULT MouseUp(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (s)
        EndMousePress(hwnd, s->mouse_down);
    return 0;
}

} // namespace

void NavigateTo(HWND hwnd, int index, bool shift, bool ctrl) {
    ApplyRule(hwnd, [&](ListBoxItems& items, SelectionMode mode, SelectionCursor& cursor) {
        // The clamp sits inside the rule because ApplyRule has turned away an empty list by then,
        // so the upper bound is at least 0.
        return MoveCaret(items, mode, cursor, std::clamp(index, 0, items.Count() - 1), shift, ctrl);
    });
}

LRESULT ListMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // While the bar is tracked no mouse message reaches the items, not even a new press.
    if (ListBarTracking(hwnd)) {
        ListBarMouse(hwnd, message, lParam);
        return 0;
    }
    ListBoxState* s = ListBoxStateOf(hwnd);
    bool tracking = s && s->mouse_down;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd, message, wParam, ClientPoint(hwnd, message, lParam));
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (tracking)
            return Drag(hwnd, ClientPoint(hwnd, message, lParam));
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (tracking)
            return MouseUp(hwnd);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ListKeyDown(HWND hwnd, WPARAM key) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return 0;
    if (ListBoxStyle(hwnd) & LBS_WANTKEYBOARDINPUT) {
        LRESULT answer =
            SendMessage(ListOwner(hwnd), WM_VKEYTOITEM, key, MAKELPARAM(hwnd, s->caret));
        // An answer of -2 means the owner dealt with the key. Other negative answers leave the
        // caret alone and the key acts as usual. With answer 5, Down goes on to item 6 if there is
        // one.
        if (answer == -2 || !(s = ListBoxStateOf(hwnd)))
            return 0;
        if (answer >= 0 && answer < Count(hwnd))
            s->caret = static_cast<int16_t>(answer); // the key acts from that item
    }
    bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
    if (key == VK_SPACE) {
        // In a single-selection list Space does nothing.
        if (ListSelectionMode(hwnd) != SelectionMode::Single)
            ApplyRule(hwnd, [&](ListBoxItems& items, SelectionMode mode, SelectionCursor& cursor) {
                return PressSpace(items, mode, cursor, shift, ctrl);
            });
        return 0;
    }
    int target = KeyTarget(key, s->caret, ListPage(hwnd), Count(hwnd));
    if (target >= 0)
        NavigateTo(hwnd, target, shift, ctrl);
    return 0;
}

// Type-ahead: the first item after the caret whose text begins with the letter, else the first
// from the top. Space is the selection key of multiple-selection lists, not a letter there.
LRESULT ListChar(HWND hwnd, WPARAM character) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    DWORD style = ListBoxStyle(hwnd);
    if (!s)
        return 0;
    // Without stored strings there is no text to search, so the owner is asked for the item; a
    // negative answer or one past the end moves nothing.
    if (!HasStrings(style)) {
        if (!(style & LBS_WANTKEYBOARDINPUT))
            return 0;
        LRESULT answer =
            SendMessage(ListOwner(hwnd), WM_CHARTOITEM, character, MAKELPARAM(hwnd, s->caret));
        if (answer >= 0 && answer < Count(hwnd))
            NavigateTo(hwnd, static_cast<int>(answer), false, false);
        return 0;
    }
    // As an unsigned byte, a letter above 0x7F is not mistaken for a control character, which is
    // what the next test drops.
    uint8_t c = LOBYTE(character);
    if (c < ' ' || (c == ' ' && ListSelectionMode(hwnd) != SelectionMode::Single))
        return 0;
    char prefix[2] = {static_cast<char>(c), '\0'};
    // The search starts after the caret and wraps, so typing the same letter again steps through
    // the items that begin with it.
    LRESULT found = SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(s->caret),
                                reinterpret_cast<LPARAM>(prefix));
    if (found != LB_ERR)
        NavigateTo(hwnd, static_cast<int>(found), false, false);
    return 0;
}

void ListFocus(HWND hwnd, bool gained) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return;
    // Set before drawing, since DrawItem decides on the focus rectangle from this flag.
    s->focused = gained;
    if (!gained)
        EndMousePress(hwnd, s->mouse_down);
    // An empty list has no item to redraw; its focus rectangle is drawn by PaintListBox, so the
    // whole list is invalidated.
    if (Count(hwnd) > 0)
        DrawListItemNow(hwnd, s->caret, ODA_FOCUS);
    else
        InvalidateList(hwnd);
    NotifyListOwner(hwnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

} // namespace desktop

// ListBoxSelect.cpp: the messages that set and read a list box's selection, caret and top item,
// with the meanings Windows 3.1 gave them in each selection mode.
#include "desktop/controls/ListBox.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

namespace {

// Carries out the list box messages that change or report the selection, the caret and the top
// item. ListSelectionMessage unpacks the parameters and hands the longer cases to helpers, which
// check the selection mode and the index before they touch anything. The selection flags live in
// the items, while caret, anchor and top item live in ListBoxState, so a helper that moves the
// selection may have to update both. Changes to selection or caret are bracketed by a
// SelectionRedraw, made before the first change and finished after the last.
int Index(WPARAM wParam) {
    // Only the low 16 bits count, read as signed: 0xFFFF becomes -1, the "no item" value, and
    // 0x8000 becomes -32768, which Valid refuses.
    return static_cast<int16_t>(wParam);
}

// A window without items counts as an empty list, so Valid then refuses every index.
int Count(HWND hwnd) {
    auto items = ListBoxItemsOf(hwnd);
    return items ? items->Count() : 0;
}

bool Valid(HWND hwnd, int index) {
    return index >= 0 && index < Count(hwnd);
}

// Caret and anchor move together, so a later Shift range starts at the item set here.
void SetCursor(HWND hwnd, int index) {
    if (ListBoxState* s = ListBoxStateOf(hwnd)) {
        s->caret = static_cast<int16_t>(index);
        s->anchor = static_cast<int16_t>(index);
    }
}

// LB_SETSEL: for a multiple-selection list box only. -1 sets every item and does not scroll;
// an index also becomes the caret and is scrolled into view.
LRESULT SetSel(HWND hwnd, bool select, int index) {
    if (ListSelectionMode(hwnd) == SelectionMode::Single)
        return LB_ERR;
    if (index != -1 && !Valid(hwnd, index))
        return LB_ERR;
    SelectionRedraw redraw(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    if (index == -1) {
        if (items->Count() > 0)
            SetRange(*items, 0, items->Count() - 1, select, false);
    } else {
        // Only this item's flag changes; the others keep theirs, unlike in SetCurSel.
        items->SetSelected(index, select);
        SetCursor(hwnd, index);
        ShowListItem(hwnd, index);
    }
    redraw.Finish();
    return 0;
}

// LB_SETCURSEL: for a single-selection list box only; -1 removes the selection (and answers
// LB_ERR, as Windows does).
LRESULT SetCurSel(HWND hwnd, int index) {
    if (ListSelectionMode(hwnd) != SelectionMode::Single)
        return LB_ERR;
    if (index != -1 && !Valid(hwnd, index))
        return LB_ERR;
    SelectionRedraw redraw(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    // Removing the selection leaves caret, anchor and scroll position where they were.
    if (index == -1) {
        if (items->Count() > 0)
            SetRange(*items, 0, items->Count() - 1, false, true);
        redraw.Finish();
        return LB_ERR;
    }
    // A range of one item with clear_others set selects it and deselects the rest in one pass,
    // which keeps single mode to one selected item.
    SetRange(*items, index, index, true, true);
    SetCursor(hwnd, index);
    ShowListItem(hwnd, index);
    redraw.Finish();
    return index;
}

LRESULT GetCurSel(HWND hwnd) {
    auto items = ListBoxItemsOf(hwnd);
    ListBoxState* s = ListBoxStateOf(hwnd);
    // An empty list answers LB_ERR in every mode; otherwise a caret of 0 would look like a real
    // item.
    if (!items || !s || items->Count() == 0)
        return LB_ERR;
    if (ListSelectionMode(hwnd) != SelectionMode::Single)
        return s->caret; // the item with the focus rectangle
    // The flags are searched instead of trusting the caret, because the caret can rest on an
    // unselected item, for instance after LB_SETCURSEL with -1.
    for (int i = 0; i < items->Count(); ++i)
        if (items->Selected(i))
            return i;
    return LB_ERR;
}

// Writes the selected indices in ascending order as 16-bit integers and returns how many were
// written. With items 1, 4 and 6 selected and max 2, it stores 1 and 4 and returns 2.
LRESULT GetSelItems(HWND hwnd, int max, LPARAM lParam) {
    if (ListSelectionMode(hwnd) == SelectionMode::Single)
        return LB_ERR;
    auto items = ListBoxItemsOf(hwnd);
    auto* out = reinterpret_cast<int16_t*>(lParam);
    int stored = 0;
    // Without items or without a buffer nothing is stored and the answer is 0, not LB_ERR.
    for (int i = 0; items && out && i < items->Count() && stored < max; ++i)
        if (items->Selected(i))
            out[stored++] = static_cast<int16_t>(i);
    return stored;
}

LRESULT GetSelCount(HWND hwnd) {
    if (ListSelectionMode(hwnd) == SelectionMode::Single)
        return LB_ERR;
    auto items = ListBoxItemsOf(hwnd);
    int count = 0;
    for (int i = 0; items && i < items->Count(); ++i)
        count += items->Selected(i) ? 1 : 0;
    return count;
}

LRESULT SelItemRange(HWND hwnd, bool select, LPARAM lParam) {
    if (ListSelectionMode(hwnd) == SelectionMode::Single)
        return LB_ERR;
    // The low word holds the first item and the high word the last, both signed.
    int first = static_cast<int16_t>(LOWORD(lParam)), last = static_cast<int16_t>(HIWORD(lParam));
    int count = Count(hwnd);
    if (count == 0 || first < 0 || first >= count || last < 0)
        return LB_ERR;
    SelectionRedraw redraw(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    // A last item beyond the end is cut back, though a first one there is refused: in a list of 5,
    // 3 to 9 sets items 3 and 4. Reversed ends work too, since SetRange sorts them. Caret and
    // anchor stay put.
    SetRange(*items, first, std::min(last, count - 1), select, false);
    redraw.Finish();
    return 0;
}

LRESULT SetCaretIndex(HWND hwnd, int index) {
    if (!Valid(hwnd, index))
        return LB_ERR;
    // In single mode the caret belongs to the selected item, so it may move on its own only while
    // nothing is selected.
    if (ListSelectionMode(hwnd) == SelectionMode::Single && GetCurSel(hwnd) != LB_ERR)
        return LB_ERR;
    SelectionRedraw redraw(hwnd);
    // The anchor is left alone, unlike in SetCursor, so extended ranges keep their starting point.
    ListBoxStateOf(hwnd)->caret = static_cast<int16_t>(index);
    ShowListItem(hwnd, index);
    redraw.Finish();
    return 0;
}

LRESULT SelectString(HWND hwnd, int start, LPARAM text) {
    if (ListSelectionMode(hwnd) != SelectionMode::Single)
        return LB_ERR;
    LRESULT found = SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(start), text);
    if (found == LB_ERR)
        return LB_ERR;
    // Going through SetCurSel gives the found item the same caret move and scrolling as
    // LB_SETCURSEL.
    return SetCurSel(hwnd, static_cast<int>(found));
}

} // namespace

std::optional<LRESULT> ListSelectionMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_SETSEL:
        // Here wParam is the on/off flag and the index travels in the low word of lParam; the
        // other messages that take a single index have it in wParam.
        return SetSel(hwnd, wParam != 0, static_cast<int16_t>(LOWORD(lParam)));
    case LB_SETCURSEL:
        return SetCurSel(hwnd, Index(wParam));
    case LB_GETSEL: {
        auto items = ListBoxItemsOf(hwnd);
        int index = Index(wParam);
        if (!items || index < 0 || index >= items->Count())
            return LB_ERR;
        return items->Selected(index) ? 1 : 0;
    }
    case LB_GETCURSEL:
        return GetCurSel(hwnd);
    case LB_GETSELCOUNT:
        return GetSelCount(hwnd);
    case LB_GETSELITEMS:
        return GetSelItems(hwnd, wParam, lParam);
    case LB_SELITEMRANGE:
        return SelItemRange(hwnd, wParam != 0, lParam);
    case LB_SETCARETINDEX:
        return SetCaretIndex(hwnd, Index(wParam));
    case LB_GETCARETINDEX: {
        ListBoxState* s = ListBoxStateOf(hwnd);
        return s ? s->caret : 0;
    }
    case LB_SETTOPINDEX:
        if (!Valid(hwnd, Index(wParam)))
            return LB_ERR;
        SetTopIndex(hwnd, Index(wParam));
        return 0;
    case LB_GETTOPINDEX: {
        ListBoxState* s = ListBoxStateOf(hwnd);
        return s ? s->top : 0;
    }
    case LB_SELECTSTRING:
        return SelectString(hwnd, Index(wParam), lParam);
    default:
        // An empty optional means the message is not handled here; 0 could not say so, being a
        // valid answer to several messages.
        return std::nullopt;
    }
}

} // namespace desktop

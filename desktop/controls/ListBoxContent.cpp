// ListBoxContent.cpp: the messages that add, remove, read and find list box items, and those
// that set item data, heights and tab stops.
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "platform/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace desktop {

namespace {

// Windows ANSI letters compared without their case: a-z and the accented lower-case letters of
// code page 1252 fold onto their capitals.
int FoldCase(unsigned char c) {
    // The two cases lie 0x20 apart: 0xE9 becomes 0xC9. 0xF7 is the division sign and would turn
    // into the multiplication sign, 0xD7. 0xFF is left out as well, as its capital is not 0x20
    // below it.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    return c;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d =
            FoldCase(static_cast<unsigned char>(a[i])) - FoldCase(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    // When one text begins the other, the shorter sorts first: "Car" comes before "cards".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

std::string_view TextArgument(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // The view points into the caller's memory and holds at most 0xFFFF characters. A null pointer
    // gives an empty view.
    return text ? std::string_view(text, strnlen(text, 0xFFFF)) : std::string_view();
}

int Index(WPARAM wParam) {
    // Only the low 16 bits count, read as signed, so a wParam of 0xFFFF means -1.
    return static_cast<int16_t>(wParam);
}

// Where a new item goes in a sorted list: after the items that do not follow it. Items without
// strings are compared by the owner (WM_COMPAREITEM).
int SortedPlace(HWND hwnd, std::string_view text, LPARAM data) {
    // Walks the list from the top and stops at the first item that the new one precedes, so equal
    // items stay in the order they were added. Adding "b" to a, B, c gives orders above 0, 0 and
    // below 0, hence place 2. This expects the items before it to be sorted already.
    DWORD style = ListBoxStyle(hwnd);
    WORD id = GetWindowWord(hwnd, GWW_ID);
    auto items = ListBoxItemsOf(hwnd);
    int count = items ? items->Count() : 0;
    for (int i = 0; i < count; ++i) {
        int order;
        if (HasStrings(style)) {
            order = CompareNoCase(text, ListBoxItemsOf(hwnd)->Text(i));
        } else {
            // The new item has no index yet and is passed as -1, with its data; the second half
            // describes item i.
            COMPAREITEMSTRUCT compare{ODT_LISTBOX,
                                      id,
                                      hwnd,
                                      static_cast<UINT>(-1),
                                      data,
                                      static_cast<UINT>(i),
                                      ListBoxItemsOf(hwnd)->Data(i)};
            order = static_cast<int>(SendMessage(ListOwner(hwnd), WM_COMPAREITEM, id,
                                                 reinterpret_cast<LPARAM>(&compare)));
        }
        // The owner's handler can change or destroy the list during the comparison, so items and
        // count are read afresh and the place is kept within the current count.
        auto now = ListBoxItemsOf(hwnd);
        if (!now || order < 0)
            return now ? std::min(i, now->Count()) : 0;
        count = now->Count();
    }
    return count;
}

LRESULT Insert(HWND hwnd, int index, LPARAM lParam, bool sorted) {
    DWORD style = ListBoxStyle(hwnd);
    bool strings = HasStrings(style);
    // Copied before any message goes to the owner, so the text stays the same while the place is
    // being found.
    std::string text(strings ? TextArgument(lParam) : std::string_view());
    // Without strings, lParam is the item's data itself and no text is stored.
    LPARAM data = strings ? 0 : lParam;
    auto items = ListBoxItemsOf(hwnd);
    if (!items)
        return LB_ERR;
    // Only LB_ADDSTRING asks for sorting. LB_INSERTSTRING keeps its index even under LBS_SORT, and
    // a negative index appends.
    if (sorted && (style & LBS_SORT))
        index = SortedPlace(hwnd, text, data);
    else if (index < 0)
        index = items->Count();
    items = ListBoxItemsOf(hwnd);
    if (!items || index > items->Count())
        return LB_ERR;
    bool was_empty = items->Count() == 0;
    if (!items->Insert(index, text, data))
        return LB_ERRSPACE;
    ListBoxState* s = ListBoxStateOf(hwnd);
    // Caret and anchor stay with their items: with the caret on 3, inserting at 2 moves it to 4.
    // In a list that was empty there was no item to follow, so both stay put.
    if (!was_empty && index <= s->caret)
        s->caret += 1;
    if (!was_empty && index <= s->anchor)
        s->anchor += 1;
    UpdateListScrollBar(hwnd);
    InvalidateList(hwnd);
    return index;
}

void TellOwnerOfDeletion(HWND hwnd, int index) {
    if (!IsOwnerDrawn(ListBoxStyle(hwnd)))
        return;
    auto items = ListBoxItemsOf(hwnd);
    if (!items || index >= items->Count())
        return;
    WORD id = GetWindowWord(hwnd, GWW_ID);
    // Sent while the item is still in the list, because the owner needs its data to free what
    // belongs to it.
    DELETEITEMSTRUCT deleted{ODT_LISTBOX, id, static_cast<UINT>(index), hwnd, items->Data(index)};
    SendMessage(ListOwner(hwnd), WM_DELETEITEM, id, reinterpret_cast<LPARAM>(&deleted));
}

LRESULT Delete(HWND hwnd, int index) {
    auto items = ListBoxItemsOf(hwnd);
    if (!items || index < 0 || index >= items->Count())
        return LB_ERR;
    TellOwnerOfDeletion(hwnd, index);
    // The index is checked again because the owner may have removed items while it handled the
    // message.
    items = ListBoxItemsOf(hwnd);
    if (!items || index >= items->Count())
        return LB_ERR;
    items->Erase(index);
    int count = items->Count();
    ListBoxState* s = ListBoxStateOf(hwnd);
    // An item removed above the position pulls it up by one: deleting 2 moves a caret on 5 to 4.
    // Deleting the last of five items with the caret on it clamps 4 to 3, and an empty list gives
    // 0.
    auto follow = [&](int16_t& at) {
        if (index < at)
            at -= 1;
        at = static_cast<int16_t>(std::clamp<int>(at, 0, std::max(count - 1, 0)));
    };
    follow(s->caret);
    follow(s->anchor);
    // The old top is set again because the shorter list may no longer reach that far.
    SetTopIndex(hwnd, s->top);
    UpdateListScrollBar(hwnd);
    InvalidateList(hwnd);
    return count;
}

LRESULT GetText(HWND hwnd, int index, LPARAM buffer, bool length_only) {
    auto items = ListBoxItemsOf(hwnd);
    if (!items || index < 0 || index >= items->Count())
        return LB_ERR;
    // An item without strings yields the bytes of its data value, and the result is that value's
    // size, not a text length.
    if (!HasStrings(ListBoxStyle(hwnd))) {
        LPARAM data = items->Data(index);
        if (!length_only && buffer)
            std::memcpy(reinterpret_cast<void*>(buffer), &data, sizeof data);
        return sizeof data;
    }
    std::string_view text = items->Text(index);
    if (!length_only && buffer) {
        char* out = reinterpret_cast<char*>(buffer);
        // The buffer must have room for the text and its terminating zero; the length returned
        // leaves the zero out.
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

LRESULT Find(HWND hwnd, int start, LPARAM lParam, bool exact) {
    auto items = ListBoxItemsOf(hwnd);
    if (!items || items->Count() == 0)
        return LB_ERR;
    bool strings = HasStrings(ListBoxStyle(hwnd));
    std::string_view wanted = strings ? TextArgument(lParam) : std::string_view();
    int count = items->Count();
    // The search begins after start and wraps, so start itself is tried last: with 5 items and
    // start 2 the order is 3, 4, 0, 1, 2. A start outside the list, such as -1, begins at item 0.
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        // Items without strings are matched by their data value, and then exact makes no
        // difference.
        bool match = !strings ? items->Data(i) == lParam
                     : exact  ? CompareNoCase(items->Text(i), wanted) == 0
                              : StartsWithNoCase(items->Text(i), wanted);
        if (match)
            return i;
    }
    return LB_ERR;
}

LRESULT SetTabStops(HWND hwnd, int count, LPARAM lParam) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s || !(ListBoxStyle(hwnd) & LBS_USETABSTOPS))
        return FALSE;
    const auto* stops = reinterpret_cast<const int16_t*>(lParam);
    // No stops, or a null array, goes back to the default stops and counts as success.
    if (count <= 0 || !stops) {
        s->tab_count = 0;
        InvalidateList(hwnd);
        return TRUE;
    }
    int kept = std::min(count, ListBoxState::max_tab_stops);
    for (int i = 0; i < kept; ++i)
        s->tabs[i] = stops[i];
    s->tab_count = static_cast<uint8_t>(kept);
    InvalidateList(hwnd);
    // Stops beyond the array's size are dropped and reported: of 40 stops the first 32 take effect
    // and the result is FALSE.
    return kept == count ? TRUE : FALSE;
}

LRESULT ItemRect(HWND hwnd, int index, LPARAM lParam) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // The limit is at least 1, so index 0 has a rectangle even in an empty list.
    if (!s || !items || !rect || index < 0 || index >= std::max(items->Count(), 1))
        return LB_ERR;
    RECT client;
    GetClientRect(hwnd, &client);
    *rect = ItemBox(index, s->top, s->item_height, client.right).ToRect();
    return 1;
}

LRESULT SetItemHeight(HWND hwnd, LPARAM lParam) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    int height = LOWORD(lParam);
    // Heights outside 1 to 255 are refused here, whereas those found at creation are clamped.
    if (!s || height <= 0 || height > 255)
        return LB_ERR;
    s->item_height = static_cast<uint16_t>(height);
    SetTopIndex(hwnd, s->top);
    UpdateListScrollBar(hwnd);
    InvalidateList(hwnd);
    return 0;
}

LRESULT ItemData(HWND hwnd, int index, LPARAM data, bool set) {
    auto items = ListBoxItemsOf(hwnd);
    if (!items || index < 0 || index >= items->Count())
        return LB_ERR;
    if (!set)
        return items->Data(index);
    items->SetData(index, data);
    return LB_OKAY;
}

} // namespace

void ClearListItems(HWND hwnd) {
    // Removes the first item until none is left, looking the items up again each time because the
    // owner's handler may change or destroy the list. The owner therefore sees index 0 in each of
    // these messages and tells the items apart by their data.
    for (;;) {
        auto items = ListBoxItemsOf(hwnd);
        if (!items || items->Count() == 0)
            break;
        TellOwnerOfDeletion(hwnd, 0);
        if ((items = ListBoxItemsOf(hwnd)) && items->Count() > 0)
            items->Erase(0);
    }
    // Looked up after the loop for the same reason: the window may have lost its state while the
    // owner was being told.
    if (ListBoxState* s = ListBoxStateOf(hwnd)) {
        s->top = s->caret = s->anchor = 0;
        UpdateListScrollBar(hwnd);
        InvalidateList(hwnd);
    }
}

std::optional<LRESULT> ListContentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
        // The -1 stands for the end of the list and is used when the style does not sort.
        return Insert(hwnd, -1, lParam, true);
    case LB_INSERTSTRING:
        return Insert(hwnd, Index(wParam), lParam, false);
    case LB_DELETESTRING:
        return Delete(hwnd, Index(wParam));
    case LB_RESETCONTENT:
        ClearListItems(hwnd);
        return 0;
    case LB_GETCOUNT: {
        auto items = ListBoxItemsOf(hwnd);
        return items ? items->Count() : 0;
    }
    case LB_GETTEXT:
        return GetText(hwnd, Index(wParam), lParam, false);
    case LB_GETTEXTLEN:
        return GetText(hwnd, Index(wParam), 0, true);
    case LB_FINDSTRING:
        return Find(hwnd, Index(wParam), lParam, false);
    case LB_FINDSTRINGEXACT:
        return Find(hwnd, Index(wParam), lParam, true);
    case LB_GETITEMDATA:
        return ItemData(hwnd, Index(wParam), 0, false);
    case LB_SETITEMDATA:
        return ItemData(hwnd, Index(wParam), lParam, true);
    case LB_SETTABSTOPS:
        return SetTabStops(hwnd, wParam, lParam);
    case LB_GETITEMHEIGHT: {
        ListBoxState* s = ListBoxStateOf(hwnd);
        return s ? s->item_height : LB_ERR;
    }
    case LB_SETITEMHEIGHT:
        return SetItemHeight(hwnd, lParam);
    case LB_GETITEMRECT:
        return ItemRect(hwnd, Index(wParam), lParam);
    case LB_DIR:
        return LB_ERR; // the desktop has no file system view for list boxes yet
    default:
        // No value means the message is not one of these, and the caller tries the selection
        // messages next.
        return std::nullopt;
    }
}

} // namespace desktop

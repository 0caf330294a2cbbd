// ListBox.cpp: the list box's window procedure: creation, font and size, and the dispatch of
// its messages to the files that handle them.
#include "desktop/controls/ListBox.h"

#include "desktop/controls/ControlState.h"
#include "desktop/controls/ControlText.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "desktop/controls/Notify.h"
#include "platform/Windows.h"

namespace desktop {

// Runs a list box window: it sets up the state kept with the window, chooses the item height, fits
// the window to whole items and routes messages. ListBoxProc handles creation, font, size and
// painting itself, then passes the rest to Messages and from there to Other, which ends in
// DefWindowProc. WM_NCCREATE must come first, because the handlers find their state through
// ListBoxStateOf. That lookup is repeated after calls that can send messages, since the state may
// be gone by then.
ListBoxState* ListBoxStateOf(HWND hwnd) {
    return StateOf<ListBoxState>(hwnd);
}

std::optional<ListBoxItems> ListBoxItemsOf(HWND hwnd) {
    std::vector<uint8_t>* bytes = ExtraBytesOf(hwnd);
    if (!ListBoxStateOf(hwnd) || !bytes)
        return std::nullopt;
    // The items are kept in the same extra bytes as the state, so the state's size is passed along
    // to keep the two apart.
    return ListBoxItems(*bytes, static_cast<size_t>(StateBytes<ListBoxState>()));
}

HWND ListOwner(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    return s && s->owner ? s->owner : GetParent(hwnd);
}

void NotifyListOwner(HWND hwnd, WORD code) {
    NotifyWindow(ListOwner(hwnd), hwnd, code);
}

DWORD ListBoxStyle(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool IsOwnerDrawn(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool HasStrings(DWORD style) {
    // A list that is not owner-drawn has strings whatever its LBS_HASSTRINGS bit says; an
    // owner-drawn one needs the bit.
    return !IsOwnerDrawn(style) || (style & LBS_HASSTRINGS);
}

SelectionMode ListSelectionMode(HWND hwnd) {
    return SelectionModeOf(ListBoxStyle(hwnd));
}

int ListPage(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    return s ? PageItems(client.bottom, s->item_height) : 1;
}

SelectionMode SelectionModeOf(DWORD style) {
    // Tested first, so a list with both LBS_EXTENDEDSEL and LBS_MULTIPLESEL is an extended one.
    if (style & LBS_EXTENDEDSEL)
        return SelectionMode::Extended;
    if (style & LBS_MULTIPLESEL)
        return SelectionMode::Multiple;
    return SelectionMode::Single;
}

void NotifySelectionChange(HWND hwnd) {
    if (ListBoxStyle(hwnd) & LBS_NOTIFY)
        NotifyListOwner(hwnd, LBN_SELCHANGE);
}

namespace {

int FontHeight(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    // Font 0 selects nothing, so the height is that of the font the DC comes with. A font that was
    // selected is taken out again before the DC is released.
    HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    int height = LineHeight(dc);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return height;
}

int FrameHeight(HWND hwnd) {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // A client rectangle starts at 0, so its bottom is its height, and the difference is what
    // borders and other non-client parts take up.
    return (window.bottom - window.top) - client.bottom;
}

// Shrinks the window to whole items, from the height it was asked to have.
void SnapHeight(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s || (ListBoxStyle(hwnd) & LBS_NOINTEGRALHEIGHT))
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    int height = WholeItemHeight(s->wanted_height, FrameHeight(hwnd), s->item_height);
    if (height == window.bottom - window.top)
        return;
    // SetWindowPos sends WM_SIZE before it returns. The flag tells Size that this height is the
    // list's own, so it is not stored as the wanted height and does not start another snap.
    s->sizing = true;
    SetWindowPos(hwnd, 0, 0, 0, static_cast<int16_t>(window.right - window.left),
                 static_cast<int16_t>(height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (ListBoxState* again = ListBoxStateOf(hwnd))
        again->sizing = false;
}

// Owner-drawn fixed items are measured once, by the parent.
int MeasureItems(HWND hwnd, int default_height) {
    RECT client;
    GetClientRect(hwnd, &client);
    WORD id = GetWindowWord(hwnd, GWW_ID);
    // The default height is filled in beforehand, so an owner that leaves the structure alone gets
    // items one text line high.
    MEASUREITEMSTRUCT measure{
        ODT_LISTBOX, id, 0, static_cast<UINT>(client.right), static_cast<UINT>(default_height), 0};
    SendMessage(ListOwner(hwnd), WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
    return measure.itemHeight;
}

LRESULT Create(HWND hwnd, LPARAM lParam) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    DWORD style = static_cast<DWORD>(cs->style);
    int height = FontHeight(hwnd, 0);
    if (IsOwnerDrawn(style))
        height = MeasureItems(hwnd, height);
    // Fetched only now, after the owner has run its WM_MEASUREITEM handler; -1 makes the window's
    // creation fail.
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return -1;
    // At least 1, so that a height of 0 from the owner never becomes the item height; 255 is also
    // the limit SetItemHeight applies.
    s->item_height = static_cast<uint16_t>(std::clamp(height, 1, 255));
    // Kept apart from the real height so that a later font change snaps from what was asked for,
    // not from a height already shrunk.
    s->wanted_height = cs->cy;
    s->redraw = !(style & LBS_NOREDRAW);
    s->wants_scroll_bar = (style & WS_VSCROLL) != 0;
    s->vbar.max = 0;
    SnapHeight(hwnd);
    UpdateListScrollBar(hwnd);
    return 0;
}

LRESULT SetFont(HWND hwnd, HFONT font, bool redraw) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return 0;
    s->font = font;
    // An owner-drawn list keeps the height it has, since its items are not measured by the list's
    // font.
    if (!IsOwnerDrawn(ListBoxStyle(hwnd))) {
        int height = std::clamp(FontHeight(hwnd, font), 1, 255);
        if ((s = ListBoxStateOf(hwnd)))
            s->item_height = static_cast<uint16_t>(height);
        SnapHeight(hwnd);
        UpdateListScrollBar(hwnd);
    }
    if (redraw)
        InvalidateList(hwnd);
    return 0;
}

LRESULT Size(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return 0;
    if (!s->sizing) {
        RECT window;
        GetWindowRect(hwnd, &window);
        s->wanted_height = static_cast<int16_t>(window.bottom - window.top);
        SnapHeight(hwnd);
    }
    UpdateListScrollBar(hwnd);
    InvalidateList(hwnd);
    return 0;
}

LRESULT Destroy(HWND hwnd) {
    // Done while the state and items still exist, so the owner of an owner-drawn list gets a
    // WM_DELETEITEM for the items left and can free their data.
    ClearListItems(hwnd);
    return 0;
}

LRESULT Other(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The optional separates "not my message" from a result of 0, which is a complete answer and
    // must not go on to DefWindowProc.
    if (auto result = ListContentMessage(hwnd, message, wParam, lParam))
        return *result;
    if (auto result = ListSelectionMessage(hwnd, message, wParam, lParam))
        return *result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT Messages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETREDRAW:
        if (ListBoxState* s = ListBoxStateOf(hwnd))
            s->redraw = wParam != 0;
        // Turning redraw off only stores the flag. Turning it on repaints the list, to show
        // changes made in the meantime.
        if (wParam)
            InvalidateList(hwnd);
        return 0;
    case WM_ENABLE:
        InvalidateList(hwnd);
        return 0;
    case WM_VSCROLL:
        return ListScrollMessage(hwnd, wParam, lParam);
    case WM_NCPAINT:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        return ListNonClientMessage(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ListFocus(hwnd, message == WM_SETFOCUS);
        return 0;
    case WM_KEYDOWN:
        return ListKeyDown(hwnd, wParam);
    case WM_CHAR:
        return ListChar(hwnd, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        return ListMouse(hwnd, message, wParam, lParam);
    default:
        return Other(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // FALSE here stops the window's creation, so no list box goes on without its state and
        // items.
        if (!CreateState<ListBoxState>(hwnd) || !ListBoxItemsOf(hwnd))
            return FALSE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE:
        return Create(hwnd, lParam);
    case WM_DESTROY:
        return Destroy(hwnd);
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave arrow keys and characters to the list instead of using
        // them to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        return SetFont(hwnd, wParam, lParam != 0);
    case WM_GETFONT: {
        ListBoxState* s = ListBoxStateOf(hwnd);
        return s ? s->font : 0;
    }
    case WM_SIZE:
        return Size(hwnd);
    case WM_ERASEBKGND:
        return 1; // WM_PAINT paints every pixel
    case WM_PAINT:
        PaintListBox(hwnd);
        return 0;
    default:
        return Messages(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop

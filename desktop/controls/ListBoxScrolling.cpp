// ListBoxScrolling.cpp: the list box's top item, its vertical scroll bar (shown only while the
// items need it, unless LBS_DISABLENOSCROLL), and the mouse on that bar.
#include "desktop/controls/ControlFrame.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

namespace {

// Keeps the top item and the vertical scroll bar in step. Changes of the top go through
// SetTopIndex, which clamps, stores, updates the bar and invalidates the list. The bar's range is
// the range of valid top indexes, so its position is the top index itself. A press on the bar
// starts tracking, and from then on ListMouse hands mouse messages to ListBarMouse until tracking
// ends.
int ItemCount(HWND hwnd) {
    auto items = ListBoxItemsOf(hwnd);
    return items ? items->Count() : 0;
}

// Mouse points of the bar are taken in window coordinates.
POINT WindowPoint(HWND hwnd, UINT message, LPARAM lParam) {
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    bool screen = message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK;
    // Client messages carry client coordinates and non-client ones screen coordinates; both become
    // screen points here. With the window at (100, 50), screen point (210, 80) then gives (110,
    // 30).
    if (!screen)
        ClientToScreen(hwnd, &p);
    RECT window;
    GetWindowRect(hwnd, &window);
    return {static_cast<int16_t>(p.x - window.left), static_cast<int16_t>(p.y - window.top)};
}

} // namespace

void SetTopIndex(HWND hwnd, int top) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return;
    // Callers may pass any index: a line up from 0 asks for -1 and stays at 0.
    top = std::clamp(top, 0, MaxTopIndex(ItemCount(hwnd), ListPage(hwnd)));
    if (top == s->top)
        return;
    // Stored before the bar is updated, because UpdateListScrollBar takes the position from it.
    s->top = static_cast<int16_t>(top);
    UpdateListScrollBar(hwnd);
    InvalidateList(hwnd);
}

void ShowListItem(HWND hwnd, int index) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    // For an index outside the list TopToShow gives back the present top, so the list does not
    // scroll to it.
    if (s)
        SetTopIndex(hwnd, TopToShow(index, s->top, ListPage(hwnd), ItemCount(hwnd)));
}

void UpdateListScrollBar(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s || !s->wants_scroll_bar)
        return;
    // 20 items with a page of 6 give a range of 0 to 14; a maximum of 0 means the items all fit.
    int max = MaxTopIndex(ItemCount(hwnd), ListPage(hwnd));
    ScrollBarData before = s->vbar;
    s->vbar.min = 0;
    s->vbar.max = static_cast<int16_t>(max);
    // After items are removed the top can lie beyond the new maximum, so the position is capped.
    s->vbar.pos = static_cast<int16_t>(std::min<int>(s->top, max));
    s->vbar.disabled = max == 0;
    bool show = max > 0 || (ListBoxStyle(hwnd) & LBS_DISABLENOSCROLL);
    bool shown = (ListBoxStyle(hwnd) & WS_VSCROLL) != 0;
    // The new range is in place before the bar appears or goes; in that case the repaint test
    // below is skipped.
    if (show != shown) {
        ShowWindowScrollBar(hwnd, SB_VERT, show);
        return;
    }
    const ScrollBarData& now = s->vbar;
    // Repaints the bar when something visible on it changed, which avoids needless drawing.
    if (shown &&
        (now.max != before.max || now.pos != before.pos || now.disabled != before.disabled))
        PaintWindowScrollBar(hwnd, SB_VERT);
}

LRESULT ListScrollMessage(HWND hwnd, WPARAM code, LPARAM lParam) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s)
        return 0;
    int top = s->top, page = ListPage(hwnd);
    switch (code) {
    case SB_LINEUP:
        SetTopIndex(hwnd, top - 1);
        break;
    case SB_LINEDOWN:
        SetTopIndex(hwnd, top + 1);
        break;
    case SB_PAGEUP:
        SetTopIndex(hwnd, top - page);
        break;
    case SB_PAGEDOWN:
        // The bar moves by a full page, while the page keys move by one item less.
        SetTopIndex(hwnd, top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position is in the low word and is a top index; the list follows while the
        // thumb is still being dragged.
        SetTopIndex(hwnd, static_cast<int16_t>(LOWORD(lParam)));
        break;
    case SB_TOP:
        SetTopIndex(hwnd, 0);
        break;
    case SB_BOTTOM:
        // The count is past the highest top index, and SetTopIndex brings it down to the last full
        // page.
        SetTopIndex(hwnd, ItemCount(hwnd));
        break;
    default:
        break;
    }
    return 0;
}

// The frame and the scroll bar are the list box's own to paint, after what the system paints.
LRESULT ListNonClientMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCPAINT) {
        DefWindowProc(hwnd, message, wParam, lParam);
        PaintControlBorder(hwnd);
        PaintWindowScrollBar(hwnd, SB_VERT);
        return 0;
    }
    // For non-client mouse messages wParam is the hit-test code. The press is handled here and not
    // passed to DefWindowProc.
    if (wParam == HTVSCROLL) {
        StartScrollTracking({hwnd, SB_VERT}, WindowPoint(hwnd, message, lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool ListBarTracking(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    return s && s->vbar.tracking.active;
}

void ListBarMouse(HWND hwnd, UINT message, LPARAM lParam) {
    // Messages other than moves and the release of the left button are ignored while the bar is
    // tracked.
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        ContinueScrollTracking({hwnd, SB_VERT}, WindowPoint(hwnd, message, lParam));
    else if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP)
        EndScrollTracking({hwnd, SB_VERT});
}

} // namespace desktop

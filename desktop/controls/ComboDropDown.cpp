// ComboDropDown.cpp: the list of a combo box dropping down and closing, and that list's handling
// of the mouse while it is down: it holds the capture, follows a dragged mouse, takes the item
// released on, and closes on a click elsewhere.
#include "desktop/controls/ComboBox.h"
#include "desktop/controls/ComboBoxGeometry.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "desktop/controls/Notify.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

namespace {

Box ScreenBoxOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return Box::From(r);
}

HWND ComboOf(HWND list) {
    ListBoxState* s = ListBoxStateOf(list);
    return s ? s->owner : 0;
}

bool Dropped(HWND combo) {
    ComboBoxState* s = ComboStateOf(combo);
    return s && s->dropped;
}

POINT ScreenPoint(HWND hwnd, UINT message, LPARAM lParam) {
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (message < WM_NCMOUSEMOVE || message > WM_NCRBUTTONDBLCLK)
        ClientToScreen(hwnd, &p);
    return p;
}

// The item of the list under a screen point; -1 when the point is not on an item.
int ItemUnder(HWND list, POINT screen) {
    POINT p = screen;
    ScreenToClient(list, &p);
    RECT client;
    GetClientRect(list, &client);
    ListBoxState* s = ListBoxStateOf(list);
    auto items = ListBoxItemsOf(list);
    if (!s || !items || !PtInRect(&client, p))
        return -1;
    return ItemAtY(p.y, s->top, s->item_height, items->Count());
}

bool OnWindow(HWND hwnd, POINT screen) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return PtInRect(&r, screen) != FALSE;
}

void Highlight(HWND list, HWND combo, int item) {
    if (item < 0 || item == SendMessage(list, LB_GETCURSEL, 0, 0))
        return;
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
    InvalidateRect(combo, nullptr, FALSE);
}

LRESULT DroppedMouse(HWND list, HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT screen = ScreenPoint(list, message, lParam);
    int item = ItemUnder(list, screen);
    bool button =
        message == WM_MOUSEMOVE ? (wParam & MK_LBUTTON) != 0 : GetKeyState(VK_LBUTTON) < 0;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (button)
            Highlight(list, combo, item);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (item >= 0)
            Highlight(list, combo, item);
        else
            CloseCombo(combo, OnWindow(combo, screen)); // the combo's own button closes it
        return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
        ComboBoxState* s = ComboStateOf(combo);
        bool first_release = s && s->held;
        if (s)
            s->held = false;
        if (item >= 0)
            CloseCombo(combo, true);
        else if (first_release)
            InvalidateRect(combo, nullptr, FALSE); // the button comes up; the list stays
        return 0;
    }
    default:
        return ListBoxProc(list, message, wParam, lParam);
    }
}

bool IsMouse(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK);
}

} // namespace

void DropCombo(HWND hwnd) {
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s || s->dropped || !s->list)
        return;
    NotifyParent(hwnd, CBN_DROPDOWN); // the parent may still fill the list
    if (!(s = ComboStateOf(hwnd)))
        return;
    HWND list = s->list;
    s->selection_before = static_cast<int16_t>(SendMessage(list, LB_GETCURSEL, 0, 0));
    s->dropped = true;
    // The list is sized first: it makes itself whole items high, and that height decides where
    // it goes.
    Box combo = ScreenBoxOf(hwnd);
    int wanted = std::max(1, s->total_height - (combo.bottom - combo.top));
    SetWindowPos(list, 0, 0, 0, static_cast<int16_t>(combo.right - combo.left),
                 static_cast<int16_t>(wanted), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Box sized = ScreenBoxOf(list);
    Box drop = DropBox(combo, sized.bottom - sized.top, GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(list, HWND_TOP, static_cast<int16_t>(drop.left), static_cast<int16_t>(drop.top), 0,
                 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (ComboBoxState* now = ComboStateOf(hwnd); now && now->selection_before >= 0)
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(now->selection_before), 0);
    SetCapture(list);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseCombo(HWND hwnd, bool accept) {
    ComboBoxState* s = ComboStateOf(hwnd);
    if (!s || !s->dropped)
        return;
    s->dropped = false;
    s->held = false;
    HWND list = s->list;
    int before = s->selection_before;
    if (GetCapture() == list)
        ReleaseCapture();
    ShowWindow(list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!accept) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(before), 0);
        NotifyParent(hwnd, CBN_SELENDCANCEL);
        NotifyParent(hwnd, CBN_CLOSEUP);
        return;
    }
    int now = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    NotifyParent(hwnd, CBN_SELENDOK);
    NotifyParent(hwnd, CBN_CLOSEUP);
    if (now != before && IsWindow(hwnd))
        NotifyParent(hwnd, CBN_SELCHANGE);
}

// The list of a combo box is a list box that reports to the combo box. While it is down it
// keeps the capture; its scroll bar still works, and the capture comes back after it.
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        LRESULT created = ListBoxProc(hwnd, message, wParam, lParam);
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (ListBoxState* s = ListBoxStateOf(hwnd); s && cs)
            s->owner = static_cast<HWND>(reinterpret_cast<uintptr_t>(cs->lpCreateParams));
        return created;
    }
    HWND combo = ComboOf(hwnd);
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE; // the dialog stays active while its list is down
    if (message == WM_SETFOCUS && combo) {
        SetFocus(combo); // the combo box keeps the focus for its list
        return 0;
    }
    if (!IsMouse(message) || !combo || !Dropped(combo))
        return ListBoxProc(hwnd, message, wParam, lParam);
    bool on_bar =
        (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) && wParam == HTVSCROLL;
    if (ListBarTracking(hwnd) || on_bar) {
        LRESULT result = ListBoxProc(hwnd, message, wParam, lParam);
        if (!ListBarTracking(hwnd) && Dropped(combo) && GetCapture() != hwnd)
            SetCapture(hwnd);
        return result;
    }
    return DroppedMouse(hwnd, combo, message, wParam, lParam);
}

} // namespace desktop

// Activation.cpp: activation, focus, capture and the system-modal window.
#include "desktop/windows/Activation.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/Invalidation.h"
#include "desktop/windows/WindowGeometry.h"
#include "desktop/windows/WindowPos.h"
#include "desktop/windows/WindowTree.h"
#include "desktop/windows/ZOrder.h"

#include <vector>

namespace desktop {

static void SendToTaskWindows(Desktop& desktop, HTASK task, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    if (!task)
        return;
    WindowManager& wm = desktop.Windows();
    std::vector<HWND> tops = wm.Get(wm.DesktopWindow()).children;
    for (HWND top : tops)
        if (Window* w = wm.Find(top); w && w->task == task)
            SendTo(desktop, top, message, wParam, lParam);
}

static void RememberActivePopup(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    Window* root = wm.Find(hwnd);
    while (root && root->owner && wm.Find(root->owner))
        root = wm.Find(root->owner);
    if (root)
        root->last_active_popup = hwnd;
}

void ActivateWindow(Desktop& desktop, HWND hwnd, bool bring_to_front) {
    WindowManager& wm = desktop.Windows();
    hwnd = TopLevelOf(desktop, hwnd);
    if (!hwnd || hwnd == wm.DesktopWindow())
        return;
    if (bring_to_front) {
        StackingChange change(desktop);
        ZOrder(wm).MoveToFront(hwnd);
        change.InvalidateUncovered();
    }
    HWND old = wm.active;
    if (old == hwnd)
        return;
    HTASK old_task = old && wm.Find(old) ? wm.Get(old).task : wm.active_task;
    HTASK new_task = wm.Get(hwnd).task;
    bool minimized = (wm.Get(hwnd).style & WS_MINIMIZE) != 0;
    if (old && wm.Find(old)) {
        SendTo(desktop, old, WM_NCACTIVATE, FALSE, 0);
        SendTo(desktop, old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
    }
    wm.active = hwnd;
    // An icon stands for its whole application, its popups hidden with it: activating it leaves
    // the popup last active as it was, to come back when the application is switched to.
    if (!minimized)
        RememberActivePopup(desktop, hwnd);
    if (old_task != new_task) {
        wm.active_task = new_task;
        SendToTaskWindows(desktop, old_task, WM_ACTIVATEAPP, FALSE, MAKELPARAM(new_task, 0));
        SendToTaskWindows(desktop, new_task, WM_ACTIVATEAPP, TRUE, MAKELPARAM(old_task, 0));
    }
    if (wm.active != hwnd || !wm.Find(hwnd))
        return; // a handler activated something else or destroyed the window
    SendTo(desktop, hwnd, WM_NCACTIVATE, TRUE, 0);
    SendTo(desktop, hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old, minimized ? 1 : 0));
}

static bool CanTakeActivation(Desktop& desktop, HWND top, HWND going_away) {
    Window& w = desktop.Windows().Get(top);
    return top != going_away && w.VisibleFlag() && !(w.style & WS_DISABLED) &&
           w.owner != going_away;
}

void ActivateNextWindow(Desktop& desktop, HWND going_away) {
    WindowManager& wm = desktop.Windows();
    if (Window* w = wm.Find(going_away);
        w && w->owner && wm.Find(w->owner) && CanTakeActivation(desktop, w->owner, going_away)) {
        ActivateWindow(desktop, w->owner);
        return;
    }
    HWND icon = 0;
    for (HWND top : wm.Get(wm.DesktopWindow()).children) {
        if (!CanTakeActivation(desktop, top, going_away))
            continue;
        if (!(wm.Get(top).style & WS_MINIMIZE)) {
            ActivateWindow(desktop, top, false);
            return;
        }
        if (!icon)
            icon = top;
    }
    if (icon) {
        ActivateWindow(desktop, icon, false);
        return;
    }
    DeactivateForOutside(desktop); // nothing left to activate
}

void DeactivateForOutside(Desktop& desktop) {
    WindowManager& wm = desktop.Windows();
    if (HWND old = wm.active; old && wm.Find(old)) {
        SendTo(desktop, old, WM_NCACTIVATE, FALSE, 0);
        SendTo(desktop, old, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    HTASK old_task = wm.active_task;
    wm.active = 0;
    wm.active_task = 0;
    wm.focus = 0;
    SendToTaskWindows(desktop, old_task, WM_ACTIVATEAPP, FALSE, 0);
}

} // namespace desktop

using namespace desktop;

HWND GetActiveWindow() {
    return Desktop::The().Windows().active;
}

HWND SetActiveWindow(HWND hwnd) {
    Desktop& d = Desktop::The();
    HWND old = d.Windows().active;
    Window* w = d.Windows().Find(hwnd);
    if (!w || w->IsChild())
        return old;
    ActivateWindow(d, hwnd);
    return old;
}

HWND GetFocus() {
    return Desktop::The().Windows().focus;
}

HWND SetFocus(HWND hwnd) {
    Desktop& d = Desktop::The();
    WindowManager& wm = d.Windows();
    HWND old = wm.focus;
    if (hwnd && !wm.Find(hwnd))
        return old;
    if (hwnd == old)
        return old;
    if (hwnd) {
        HWND top = TopLevelOf(d, hwnd);
        if (wm.active != top) {
            ActivateWindow(d, top);
            if (wm.focus == hwnd)
                return old;
            old = wm.focus;
        }
    }
    wm.focus = hwnd;
    if (old && wm.Find(old))
        SendTo(d, old, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && wm.focus == hwnd && wm.Find(hwnd))
        SendTo(d, hwnd, WM_SETFOCUS, old, 0);
    return old;
}

// A popup its application has hidden cannot be switched to; one hidden only because its owner
// is an icon still counts, since it comes back when the owner is restored.
HWND GetLastActivePopup(HWND hwnd) {
    WindowManager& wm = Desktop::The().Windows();
    Window* w = wm.Find(hwnd);
    if (!w)
        return 0;
    HWND popup = w->last_active_popup;
    Window* p = wm.Find(popup);
    if (!p || popup == hwnd || !(p->VisibleFlag() || p->hidden_with_owner))
        return hwnd;
    for (Window* o = wm.Find(p->owner); o; o = wm.Find(o->owner))
        if (o->handle == hwnd)
            return popup;
    return hwnd;
}

// Switching to an owned popup whose owner is an icon restores the owner first (which shows
// the popups it hid) and then activates the popup above it. Without restoring, a popup hidden
// with its owner cannot be active: the owner's icon is.
void SwitchToThisWindow(HWND hwnd, BOOL restore) {
    Desktop& d = Desktop::The();
    WindowManager& wm = d.Windows();
    Window* w = wm.Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> iconic_owners;
    for (Window* o = wm.Find(w->owner); o; o = wm.Find(o->owner))
        if (o->style & WS_MINIMIZE)
            iconic_owners.push_back(o->handle);
    if (restore)
        for (HWND owner : iconic_owners)
            ShowWindowIn(d, owner, SW_SHOWNOACTIVATE);
    if (!(w = wm.Find(hwnd)))
        return;
    if (!restore && !iconic_owners.empty() && !w->VisibleFlag()) {
        ActivateWindow(d, iconic_owners.back());
        return;
    }
    if ((w->style & WS_MINIMIZE) && restore) {
        ShowWindow(hwnd, SW_RESTORE);
        return;
    }
    ActivateWindow(d, hwnd);
}

HWND GetCapture() {
    return Desktop::The().Windows().capture;
}

HWND SetCapture(HWND hwnd) {
    WindowManager& wm = Desktop::The().Windows();
    HWND old = wm.capture;
    wm.capture = wm.Find(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() {
    Desktop::The().Windows().capture = 0;
}

HWND GetSysModalWindow() {
    return Desktop::The().Windows().sys_modal;
}

HWND SetSysModalWindow(HWND hwnd) {
    WindowManager& wm = Desktop::The().Windows();
    HWND old = wm.sys_modal;
    wm.sys_modal = wm.Find(hwnd) ? hwnd : 0;
    return old;
}

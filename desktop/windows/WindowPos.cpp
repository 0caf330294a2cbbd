// WindowPos.cpp: moving, sizing, showing, hiding, minimising and restacking windows.
#include "desktop/windows/WindowPos.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Input.h"
#include "desktop/messages/Messaging.h"
#include "desktop/metrics/IconSlot.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/windows/Activation.h"
#include "desktop/windows/Invalidation.h"
#include "desktop/windows/WindowGeometry.h"
#include "desktop/windows/WindowTree.h"
#include "desktop/windows/ZOrder.h"

#include <algorithm>

namespace desktop {

static void RestackChild(Desktop& desktop, HWND hwnd, HWND insert_after) {
    std::vector<HWND>& siblings = SiblingsOf(desktop, hwnd);
    std::erase(siblings, hwnd);
    if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST)
        siblings.insert(siblings.begin(), hwnd);
    else if (insert_after == HWND_BOTTOM || insert_after == HWND_NOTOPMOST)
        siblings.push_back(hwnd);
    else {
        auto at = std::find(siblings.begin(), siblings.end(), insert_after);
        siblings.insert(at == siblings.end() ? siblings.end() : at + 1, hwnd);
    }
}

static void Restack(Desktop& desktop, HWND hwnd, HWND insert_after) {
    WindowManager& wm = desktop.Windows();
    if (wm.Get(hwnd).IsChild()) {
        RestackChild(desktop, hwnd, insert_after);
        return;
    }
    ZOrder z(wm);
    if (insert_after == HWND_TOPMOST)
        z.SetTopmost(hwnd, true);
    else if (insert_after == HWND_NOTOPMOST) {
        if (wm.Get(hwnd).Topmost())
            z.SetTopmost(hwnd, false);
    } else if (insert_after == HWND_BOTTOM)
        z.MoveToBottom(hwnd);
    else if (insert_after == HWND_TOP)
        z.MoveToFront(hwnd);
    else if (wm.Find(insert_after) && insert_after != hwnd && !wm.Get(insert_after).IsChild())
        z.MoveBelow(hwnd, insert_after);
}

static void SendMoveAndSize(Desktop& desktop, HWND hwnd, bool moved, bool sized) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return;
    if (sized) {
        WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        SendTo(desktop, hwnd, WM_SIZE, kind,
               MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                          static_cast<WORD>(w->client.bottom - w->client.top)));
    }
    if (moved && (w = desktop.Windows().Find(hwnd)))
        SendTo(desktop, hwnd, WM_MOVE, 0,
               MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
}

bool SetWindowPosIn(Desktop& desktop, HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    UINT flags) {
    WindowManager& wm = desktop.Windows();
    Window* w = wm.Find(hwnd);
    if (!w || hwnd == wm.DesktopWindow())
        return false;
    Box old_box = WindowScreenBox(desktop, hwnd);
    bool was_shown = IsShownOnScreen(desktop, hwnd);
    Box box = Box::From(w->rect);
    if (!(flags & SWP_NOMOVE))
        box = box.Offset(x - box.left, y - box.top);
    if (!(flags & SWP_NOSIZE)) {
        box.right = box.left + std::max(cx, 0);
        box.bottom = box.top + std::max(cy, 0);
    }
    bool moved = box.left != w->rect.left || box.top != w->rect.top;
    bool sized = (box.right - box.left) != (w->rect.right - w->rect.left) ||
                 (box.bottom - box.top) != (w->rect.bottom - w->rect.top);
    w->rect = box.ToRect();
    w->client = ClientBoxFor(w->style, w->ex_style, box).ToRect();
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    if (!(flags & SWP_NOZORDER)) {
        StackingChange change(desktop);
        Restack(desktop, hwnd, insert_after);
        change.InvalidateUncovered();
    }
    bool shown = IsShownOnScreen(desktop, hwnd);
    if (!(flags & SWP_NOREDRAW) && (was_shown || shown)) {
        Region area;
        if (was_shown)
            area.Unite(old_box);
        if (shown)
            area.Unite(WindowScreenBox(desktop, hwnd));
        InvalidateAfterMove(desktop, hwnd, area, shown && !was_shown, sized && shown);
    }
    if (sized && shown)
        InvalidateWholeWindow(desktop, hwnd);
    SendMoveAndSize(desktop, hwnd, moved, sized);
    w = wm.Find(hwnd);
    if (!w)
        return true;
    bool top_level = !w->IsChild();
    if (top_level && (flags & SWP_HIDEWINDOW) && wm.active == hwnd)
        ActivateNextWindow(desktop, hwnd);
    else if (top_level && !(flags & SWP_NOACTIVATE) && w->VisibleFlag())
        ActivateWindow(desktop, hwnd);
    if (top_level && shown && !was_shown && wm.Find(hwnd))
        desktop.TellShown(hwnd);
    return true;
}

POINT IconSlotPosition(Desktop& desktop, int slot) {
    int per_row = std::max(1, desktop.Config().screen_width / icon_slot_size);
    int col = slot % per_row, row = slot / per_row;
    return {static_cast<int16_t>(col * icon_slot_size + (icon_slot_size - icon_size) / 2),
            static_cast<int16_t>(desktop.Config().screen_height - (row + 1) * icon_slot_size +
                                 icon_top_in_slot)};
}

POINT IconPositionFor(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    if (Window* w = wm.Find(hwnd); w && w->icon_position)
        return *w->icon_position;
    for (int slot = 0;; ++slot) {
        POINT p = IconSlotPosition(desktop, slot);
        bool taken = false;
        for (HWND top : wm.Get(wm.DesktopWindow()).children) {
            Window& t = wm.Get(top);
            if (top != hwnd && (t.style & WS_MINIMIZE) && t.rect.left == p.x && t.rect.top == p.y)
                taken = true;
        }
        if (!taken || slot > 1000)
            return p;
    }
}

// Owned popups disappear with their minimised owner and come back when it is restored.
static void ShowOwnedPopups(Desktop& desktop, HWND owner, bool show) {
    WindowManager& wm = desktop.Windows();
    std::vector<HWND> tops = wm.Get(wm.DesktopWindow()).children;
    for (HWND top : tops) {
        Window* t = wm.Find(top);
        if (!t || t->owner != owner)
            continue;
        if (!show && t->VisibleFlag()) {
            t->hidden_with_owner = true;
            SetWindowPosIn(desktop, top, 0, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                               SWP_NOACTIVATE);
        } else if (show && t->hidden_with_owner) {
            t->hidden_with_owner = false;
            SetWindowPosIn(desktop, top, 0, 0, 0, 0, 0,
                           SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                               SWP_NOACTIVATE);
        }
    }
}

static void Minimize(Desktop& desktop, HWND hwnd) {
    Window& w = desktop.Windows().Get(hwnd);
    if (w.style & WS_MINIMIZE)
        return;
    if (!(w.style & WS_MAXIMIZE))
        w.normal_rect = w.rect;
    POINT p = IconPositionFor(desktop, hwnd);
    w.icon_position = p;
    w.style = (w.style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (!w.IsChild())
        ShowOwnedPopups(desktop, hwnd, false);
    SetWindowPosIn(desktop, hwnd, 0, p.x, p.y, icon_size, icon_size,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

static void Restore(Desktop& desktop, HWND hwnd) {
    Window& w = desktop.Windows().Get(hwnd);
    if (!(w.style & (WS_MINIMIZE | WS_MAXIMIZE)))
        return;
    bool was_minimized = (w.style & WS_MINIMIZE) != 0;
    w.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    RECT r = w.normal_rect;
    SetWindowPosIn(desktop, hwnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (was_minimized && desktop.Windows().Find(hwnd) && !desktop.Windows().Get(hwnd).IsChild())
        ShowOwnedPopups(desktop, hwnd, true);
}

static void Maximize(Desktop& desktop, HWND hwnd) {
    Window& w = desktop.Windows().Get(hwnd);
    if (!(w.style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w.normal_rect = w.rect;
    bool was_minimized = (w.style & WS_MINIMIZE) != 0;
    w.style = (w.style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    // The frame lies just outside the screen, as Windows places a maximised window.
    int border = FrameFor(w.style, w.ex_style).border;
    SetWindowPosIn(desktop, hwnd, 0, -border, -border, desktop.Config().screen_width + 2 * border,
                   desktop.Config().screen_height + 2 * border,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (was_minimized && !desktop.Windows().Get(hwnd).IsChild())
        ShowOwnedPopups(desktop, hwnd, true);
}

bool ShowWindowIn(Desktop& desktop, HWND hwnd, int command) {
    WindowManager& wm = desktop.Windows();
    Window* w = wm.Find(hwnd);
    if (!w || hwnd == wm.DesktopWindow())
        return false;
    bool was_visible = w->VisibleFlag();
    bool child = w->IsChild();
    UINT no_geometry = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    if (command == SW_HIDE) {
        if (!was_visible)
            return false;
        SendTo(desktop, hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPosIn(desktop, hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | no_geometry | SWP_NOACTIVATE);
        return true;
    }
    if (!was_visible)
        SendTo(desktop, hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!wm.Find(hwnd))
        return was_visible;
    bool activate = false;
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        Restore(desktop, hwnd);
        activate = true;
        break;
    case SW_SHOWNOACTIVATE:
        Restore(desktop, hwnd);
        break;
    case SW_SHOWMINIMIZED:
        Minimize(desktop, hwnd);
        activate = true;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        Minimize(desktop, hwnd);
        break;
    case SW_SHOWMAXIMIZED:
        Maximize(desktop, hwnd);
        activate = true;
        break;
    case SW_SHOW:
        activate = true;
        break;
    default: // SW_SHOWNA and unknown commands show without activating
        break;
    }
    if (!wm.Find(hwnd))
        return was_visible;
    UINT flags = SWP_SHOWWINDOW | no_geometry | (activate && !child ? 0 : SWP_NOACTIVATE);
    SetWindowPosIn(desktop, hwnd, 0, 0, 0, 0, 0, flags);
    if (!child && command == SW_MINIMIZE && wm.active == hwnd)
        ActivateNextWindow(desktop, hwnd);
    return was_visible;
}

} // namespace desktop

using namespace desktop;

BOOL ShowWindow(HWND hwnd, int command) {
    return ShowWindowIn(Desktop::The(), hwnd, command) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int16_t x, int16_t y, int16_t cx, int16_t cy,
                  UINT flags) {
    return SetWindowPosIn(Desktop::The(), hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

void MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint) {
    SetWindowPosIn(Desktop::The(), hwnd, 0, x, y, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void BringWindowToTop(HWND hwnd) {
    SetWindowPosIn(Desktop::The(), hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Invalidation.cpp: update regions of windows.
#include "desktop/windows/Invalidation.h"

#include "desktop/Desktop.h"
#include "desktop/windows/WindowGeometry.h"
#include "desktop/windows/WindowTree.h"

#include <unordered_map>

namespace desktop {

static void InvalidateTree(Desktop& desktop, HWND hwnd, const Region& screen_area, bool erase) {
    Window& w = desktop.Windows().Get(hwnd);
    if (!w.VisibleFlag())
        return;
    Region visible = VisibleScreenRegion(desktop, hwnd, false);
    visible.Intersect(screen_area);
    if (!visible.Empty()) {
        Box client = ClientScreenBox(desktop, hwnd);
        Region inside = visible;
        inside.Intersect(client);
        if (!inside.Empty()) {
            inside.Offset(-client.left, -client.top);
            w.update.Unite(inside);
            w.erase_pending = w.erase_pending || erase;
        }
        Region frame = visible;
        frame.Subtract(client);
        if (!frame.Empty())
            w.frame_pending = true;
    }
    // Copy: painting code never runs here, but keep the walk safe against changes anyway.
    std::vector<HWND> children = w.children;
    for (HWND child : children)
        InvalidateTree(desktop, child, screen_area, erase);
}

void InvalidateScreenArea(Desktop& desktop, const Region& screen_area) {
    if (screen_area.Empty())
        return;
    InvalidateTree(desktop, desktop.Windows().DesktopWindow(), screen_area, true);
}

void InvalidateAfterMove(Desktop& desktop, HWND hwnd, const Region& screen_area, bool shown_now,
                         bool sized) {
    if (!desktop.Config().rootless) {
        InvalidateScreenArea(desktop, screen_area);
        return;
    }
    HWND top = TopLevelOf(desktop, hwnd);
    if (top != hwnd) {
        if (!screen_area.Empty())
            InvalidateTree(desktop, top, screen_area, true);
    } else if (shown_now || sized) {
        InvalidateWindowTree(desktop, top);
    }
}

void InvalidateWindowTree(Desktop& desktop, HWND hwnd) {
    if (desktop.Windows().Find(hwnd))
        InvalidateTree(desktop, hwnd, Region(WindowScreenBox(desktop, hwnd)), true);
}

void InvalidateClientArea(Desktop& desktop, HWND hwnd, const Region& client_area, bool erase) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return;
    Region area = client_area;
    area.Intersect(Box{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
    if (area.Empty())
        return;
    w->update.Unite(area);
    if (erase)
        w->erase_pending = true;
    // A parent that does not clip its children paints over them, so they are repainted too.
    // The desktop window's children are the top-level windows: it never paints over them.
    if ((w->style & WS_CLIPCHILDREN) || hwnd == desktop.Windows().DesktopWindow())
        return;
    POINT origin = ClientOrigin(desktop, hwnd);
    area.Offset(origin.x, origin.y);
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        InvalidateTree(desktop, child, area, erase);
}

void InvalidateWholeWindow(Desktop& desktop, HWND hwnd) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return;
    InvalidateClientArea(
        desktop, hwnd,
        Region(Box{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}),
        true);
    if (w->rect.left != w->client.left || w->rect.top != w->client.top ||
        w->rect.right != w->client.right || w->rect.bottom != w->client.bottom)
        w->frame_pending = true;
}

StackingChange::StackingChange(Desktop& desktop)
    : m_desktop(desktop),
      m_before(desktop.Windows().Get(desktop.Windows().DesktopWindow()).children) {}

void StackingChange::InvalidateUncovered() {
    WindowManager& wm = m_desktop.Windows();
    if (wm.Get(wm.DesktopWindow()).children == m_before)
        return; // nothing moved: an activation of the window already in front
    if (m_desktop.Config().rootless)
        return; // each top-level window keeps its pixels on its own surface
    std::unordered_map<HWND, size_t> before_at;
    for (size_t i = 0; i < m_before.size(); ++i)
        before_at.emplace(m_before[i], i);
    const std::vector<HWND>& after = wm.Get(wm.DesktopWindow()).children;
    Region uncovered;
    for (size_t i = 0; i < after.size(); ++i) {
        auto was = before_at.find(after[i]);
        if (was == before_at.end() || !wm.Get(after[i]).VisibleFlag())
            continue;
        // Only windows that were above this one and now lie below it can have uncovered it.
        Region gone;
        for (size_t j = i + 1; j < after.size(); ++j)
            if (auto other = before_at.find(after[j]); other != before_at.end() &&
                                                       other->second < was->second &&
                                                       wm.Get(after[j]).VisibleFlag())
                gone.Unite(WindowScreenBox(m_desktop, after[j]));
        if (gone.Empty())
            continue;
        gone.Intersect(VisibleScreenRegion(m_desktop, after[i], false));
        uncovered.Unite(gone);
    }
    InvalidateScreenArea(m_desktop, uncovered);
}

static HWND FindInTree(Desktop& desktop, HWND hwnd, HTASK task) {
    Window& w = desktop.Windows().Get(hwnd);
    if (!w.VisibleFlag())
        return 0;
    if (w.task == task && (!w.update.Empty() || w.frame_pending))
        return hwnd;
    for (HWND child : w.children)
        if (HWND found = FindInTree(desktop, child, task))
            return found;
    return 0;
}

HWND FindWindowToPaint(Desktop& desktop, HTASK task) {
    return FindInTree(desktop, desktop.Windows().DesktopWindow(), task);
}

} // namespace desktop

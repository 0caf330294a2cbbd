// Invalidation.cpp: update regions of windows.
#include "desktop/windows/Invalidation.h"

#include "desktop/Desktop.h"
#include "desktop/windows/WindowGeometry.h"

namespace desktop {

static void InvalidateTree(Desktop& desktop, HWND hwnd, const Region& screen_area) {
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
            w.erase_pending = true;
        }
        Region frame = visible;
        frame.Subtract(client);
        if (!frame.Empty())
            w.frame_pending = true;
    }
    // Copy: painting code never runs here, but keep the walk safe against changes anyway.
    std::vector<HWND> children = w.children;
    for (HWND child : children)
        InvalidateTree(desktop, child, screen_area);
}

void InvalidateScreenArea(Desktop& desktop, const Region& screen_area) {
    if (screen_area.Empty())
        return;
    InvalidateTree(desktop, desktop.Windows().DesktopWindow(), screen_area);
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

// WindowGeometry.cpp: screen positions and visible regions of windows, and the USER calls that ask
// for them.
#include "desktop/windows/WindowGeometry.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Input.h"

namespace desktop {

POINT ClientOrigin(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    int x = 0, y = 0;
    for (Window* w = wm.Find(hwnd); w && w->handle != wm.DesktopWindow(); w = wm.Find(w->parent)) {
        x += w->client.left;
        y += w->client.top;
    }
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

static POINT ParentOrigin(Desktop& desktop, const Window& w) {
    if (w.handle == desktop.Windows().DesktopWindow())
        return {0, 0};
    return ClientOrigin(desktop, w.parent);
}

Box WindowScreenBox(Desktop& desktop, HWND hwnd) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return {};
    POINT o = ParentOrigin(desktop, *w);
    return Box::From(w->rect).Offset(o.x, o.y);
}

Box ClientScreenBox(Desktop& desktop, HWND hwnd) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return {};
    POINT o = ParentOrigin(desktop, *w);
    return Box::From(w->client).Offset(o.x, o.y);
}

bool IsShownOnScreen(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    for (Window* w = wm.Find(hwnd); w; w = wm.Find(w->parent)) {
        if (!w->VisibleFlag())
            return false;
        if (w->handle == wm.DesktopWindow())
            return true;
    }
    return false;
}

// Takes away from region the visible windows in front of hwnd among its siblings.
static void SubtractSiblingsAbove(Desktop& desktop, const Window& w, Region& region) {
    WindowManager& wm = desktop.Windows();
    Window* parent = wm.Find(w.parent);
    if (!parent)
        return;
    for (HWND sibling : parent->children) {
        if (sibling == w.handle)
            break;
        if (wm.Get(sibling).VisibleFlag())
            region.Subtract(WindowScreenBox(desktop, sibling));
    }
}

Region VisibleScreenRegion(Desktop& desktop, HWND hwnd, bool client_only) {
    WindowManager& wm = desktop.Windows();
    Window* target = wm.Find(hwnd);
    if (!target || !IsShownOnScreen(desktop, hwnd))
        return {};
    const bool rootless = desktop.Config().rootless;
    if (rootless && hwnd == wm.DesktopWindow())
        return {};
    Region region(client_only ? ClientScreenBox(desktop, hwnd) : WindowScreenBox(desktop, hwnd));
    if (!rootless)
        region.Intersect(Box{0, 0, desktop.Config().screen_width, desktop.Config().screen_height});
    if (hwnd == wm.DesktopWindow()) {
        for (HWND top : target->children)
            if (wm.Get(top).VisibleFlag())
                region.Subtract(WindowScreenBox(desktop, top));
        return region;
    }
    if (target->style & WS_CLIPCHILDREN)
        for (HWND child : target->children)
            if (wm.Get(child).VisibleFlag())
                region.Subtract(WindowScreenBox(desktop, child));
    for (Window* w = target; w->handle != wm.DesktopWindow(); w = &wm.Get(w->parent)) {
        Window& parent = wm.Get(w->parent);
        if (parent.handle != wm.DesktopWindow())
            region.Intersect(ClientScreenBox(desktop, parent.handle));
        // Top-level windows always clip each other (unless each has a surface of its own);
        // children only under WS_CLIPSIBLINGS.
        bool top_level = parent.handle == wm.DesktopWindow();
        if ((top_level && !rootless) || (!top_level && (w->style & WS_CLIPSIBLINGS)))
            SubtractSiblingsAbove(desktop, *w, region);
    }
    return region;
}

} // namespace desktop

using namespace desktop;

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (rect)
        *rect = WindowScreenBox(Desktop::The(), hwnd).ToRect();
}

void GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Desktop::The().Windows().Find(hwnd);
    if (!rect)
        return;
    *rect = w ? RECT{0, 0, static_cast<int16_t>(w->client.right - w->client.left),
                     static_cast<int16_t>(w->client.bottom - w->client.top)}
              : RECT{};
}

void ClientToScreen(HWND hwnd, POINT* point) {
    if (!point)
        return;
    POINT o = ClientOrigin(Desktop::The(), hwnd);
    point->x = static_cast<int16_t>(point->x + o.x);
    point->y = static_cast<int16_t>(point->y + o.y);
}

void ScreenToClient(HWND hwnd, POINT* point) {
    if (!point)
        return;
    POINT o = ClientOrigin(Desktop::The(), hwnd);
    point->x = static_cast<int16_t>(point->x - o.x);
    point->y = static_cast<int16_t>(point->y - o.y);
}

HWND WindowFromPoint(POINT point) {
    return HitTestWindow(Desktop::The(), point);
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Desktop& d = Desktop::The();
    Window* w = d.Windows().Find(parent);
    if (!w)
        return 0;
    POINT screen = point;
    ClientToScreen(parent, &screen);
    if (!WindowScreenBox(d, parent).Contains(screen.x, screen.y))
        return 0;
    for (HWND child : w->children)
        if (WindowScreenBox(d, child).Contains(screen.x, screen.y))
            return child;
    return parent;
}

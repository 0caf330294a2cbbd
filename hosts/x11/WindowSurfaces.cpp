// WindowSurfaces.cpp: finding a window's surface.
#include "hosts/x11/WindowSurfaces.h"

#include "desktop/Desktop.h"

#include <algorithm>

namespace hosts::x11 {

// While the desktop paints into one screen, a window's surface is its rectangle cut from it.
SurfaceView WindowSurfaces::Of(HWND top) {
    const desktop::Window* w = m_desktop.Windows().Find(top);
    if (!w)
        return {};
    const desktop::Framebuffer& screen = m_desktop.Gdi().Screen();
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    if (width <= 0 || height <= 0)
        return {};
    Cut& cut = m_cuts[top];
    if (cut.pixels.Width() != width || cut.pixels.Height() != height)
        cut.pixels = desktop::Framebuffer(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = w->rect.left + x, sy = w->rect.top + y;
            if (sx >= 0 && sy >= 0 && sx < screen.Width() && sy < screen.Height())
                cut.pixels.SetRaw(x, y, screen.Raw(sx, sy));
        }
    ++cut.drawn;
    return {&cut.pixels, cut.drawn};
}

} // namespace hosts::x11

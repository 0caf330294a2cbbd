// WindowSurfaces.cpp: finding a window's surface.
#include "hosts/x11/WindowSurfaces.h"

#include "desktop/Desktop.h"

namespace hosts::x11 {

// The desktop is rootless: each top-level window paints into a surface of its own, shown as is.
SurfaceView WindowSurfaces::Of(HWND top) {
    const desktop::Surface* surface = m_desktop.Gdi().Surfaces().Find(top);
    if (!surface)
        return {};
    return {&surface->pixels, surface->drawn};
}

} // namespace hosts::x11

// WindowSurfaces.cpp: finding a window's surface in the desktop's table.
#include "hosts/x11/WindowSurfaces.h"

#include "desktop/Desktop.h"

namespace hosts::x11 {

SurfaceView SurfaceOf(desktop::Desktop& desktop, HWND top) {
    desktop::Surface* surface = desktop.Gdi().Surfaces().Find(top);
    if (!surface)
        return {};
    return {&surface->pixels, surface->drawn};
}

} // namespace hosts::x11

// Surfaces.cpp: the surfaces of top-level windows on a rootless desktop.
#include "desktop/gdi/Surfaces.h"

#include <algorithm>

namespace desktop {

Surface* SurfaceTable::Find(HWND top) {
    auto it = m_surfaces.find(top);
    return it == m_surfaces.end() ? nullptr : &it->second;
}

Surface& SurfaceTable::Fit(HWND top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    Surface& surface = m_surfaces[top];
    if (surface.pixels.Width() != width || surface.pixels.Height() != height) {
        surface.pixels = Framebuffer(width, height, false, WHITE_PIXEL);
        ++surface.drawn;
    }
    return surface;
}

} // namespace desktop

// Surfaces.h: on a rootless desktop, the pixels of each top-level window, kept apart, so that a
// window moved or uncovered keeps what it shows and the host can show each window on its own.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "platform/Types.h"

#include <cstdint>
#include <unordered_map>

namespace desktop {

struct Surface {
    Framebuffer pixels; // the size of the window rectangle
    uint64_t drawn = 0; // grows with every drawing on it: the host compares it with what it saw
};

class SurfaceTable {
  public:
    Surface* Find(HWND top);
    // The window's surface at this size: made, or made anew and blank when the size changed.
    Surface& Fit(HWND top, int width, int height);
    void Drop(HWND top) { m_surfaces.erase(top); }
    size_t Count() const { return m_surfaces.size(); }

  private:
    std::unordered_map<HWND, Surface> m_surfaces;
};

} // namespace desktop

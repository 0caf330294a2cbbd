// WindowSurfaces.h: the pixels of each top-level window of ours, as the rootless desktop painted
// them into the window's surface.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "platform/Types.h"

#include <cstdint>

namespace desktop {
class Desktop;
}

namespace hosts::x11 {

struct SurfaceView {
    const desktop::Framebuffer* pixels = nullptr; // none: the window was not painted yet
    uint64_t drawn = 0;                           // grows whenever something is drawn on it
};

// The surface of a top-level window, its window rectangle's size.
SurfaceView SurfaceOf(desktop::Desktop& desktop, HWND top);

} // namespace hosts::x11

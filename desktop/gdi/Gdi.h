// Gdi.h: the graphics device interface: the screen, drawing objects and device contexts.
#pragma once

#include <cstdint>

namespace desktop {

class GdiState {
  public:
    GdiState(int16_t screen_width, int16_t screen_height);
};

} // namespace desktop

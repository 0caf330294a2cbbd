// Gdi.h: the graphics device interface: the screen, drawing objects and device contexts.
#pragma once

#include <cstdint>

namespace desktop {

class Gdi {
public:
    Gdi(int16_t screen_width, int16_t screen_height);
};

} // namespace desktop

// Gdi.cpp: the graphics device interface's state.
#include "desktop/gdi/Gdi.h"

namespace desktop {

GdiState::GdiState(int16_t, int16_t) {}

} // namespace desktop

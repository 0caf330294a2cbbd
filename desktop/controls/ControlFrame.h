// ControlFrame.h: the one-pixel border (WS_BORDER) of controls, which they paint themselves
// after the system has painted their frame.
#pragma once

#include "platform/Types.h"

namespace desktop {

// After DefWindowProc's WM_NCPAINT: the window's border in COLOR_WINDOWFRAME.
void PaintControlBorder(HWND hwnd);

} // namespace desktop

// DesktopWindowProc.h: the procedure of the desktop window.
#pragma once

#include "platform/Types.h"

namespace desktop {

// Paints the desktop: COLOR_BACKGROUND (the class brush) and the titles of the icons on it.
// Whatever it repaints, it repaints with the titles that area could hold, so that the title of
// an icon that moved away or was restored goes with the icon.
LRESULT DesktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace desktop

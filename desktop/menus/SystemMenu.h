// SystemMenu.h: the system menu of a window: Restore, Move, Size, Minimize, Maximize, Close.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// Makes the window's system menu as its style and state allow (a window without a sizing frame
// or minimise and maximise boxes gets Move and Close only; what cannot be done now is greyed).
// The caller destroys it.
HMENU MakeSystemMenu(Desktop& desktop, HWND hwnd);

// Shows the system menu below the window's system-menu box (above an icon) and tracks it; the
// chosen SC_ command is posted to the window as WM_SYSCOMMAND after the menu has closed. From
// the keyboard (Alt+Space) the first item starts highlighted.
void TrackSystemMenu(Desktop& desktop, HWND hwnd, bool from_keyboard);

} // namespace desktop

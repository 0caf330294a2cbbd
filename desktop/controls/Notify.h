// Notify.h: how a control tells its parent what happened (WM_COMMAND with a notification code).
#pragma once

#include "platform/Types.h"

namespace desktop {

// Sends WM_COMMAND to the control's parent: wParam its id, lParam the control and the code, as
// Windows 3.x packed them.
void NotifyParent(HWND control, WORD code);
// The same to another window than the parent.
void NotifyWindow(HWND target, HWND control, WORD code);

} // namespace desktop

// PaintMessages.h: the messages the painting calls send to window procedures.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// Calls the window's procedure at once, as SendMessage does within one task; 0 when the window
// is gone or has no procedure.
LRESULT SendPaintMessage(Desktop& desktop, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace desktop

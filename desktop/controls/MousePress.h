// MousePress.h: the end of a press on a control: the button released, or the focus lost before.
#pragma once

#include "platform/User.h"

namespace desktop {

// Ends a press the control was following with the capture; false when none was going on.
inline bool EndMousePress(HWND hwnd, bool& mouse_down) {
    if (!mouse_down)
        return false;
    mouse_down = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return true;
}

} // namespace desktop

// Notify.cpp: WM_COMMAND notifications to a control's parent.
#include "desktop/controls/Notify.h"

#include "platform/Windows.h"

namespace desktop {

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, GetWindowWord(control, GWW_ID), MAKELPARAM(control, code));
}

} // namespace desktop

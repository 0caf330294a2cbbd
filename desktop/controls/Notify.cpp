// Notify.cpp: WM_COMMAND notifications to a control's parent.
#include "desktop/controls/Notify.h"

#include "platform/Windows.h"

namespace desktop {

void NotifyParent(HWND control, WORD code) {
    NotifyWindow(GetParent(control), control, code);
}

void NotifyWindow(HWND target, HWND control, WORD code) {
    if (target)
        SendMessage(target, WM_COMMAND, GetWindowWord(control, GWW_ID), MAKELPARAM(control, code));
}

} // namespace desktop

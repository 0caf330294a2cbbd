// DialogNavigation.h: a dialog's controls in order, and which of them can take the focus.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace desktop {

// The dialog's child windows in Z order, which is template order: the tab order.
std::vector<HWND> DialogControls(HWND dialog);
// The dialog's child that is hwnd or contains it; 0 when hwnd is not inside the dialog.
HWND ControlContaining(HWND dialog, HWND hwnd);
// Shown (its own WS_VISIBLE, so that it counts before the dialog shows) and enabled.
bool CanTakeFocus(HWND control);
// The control's WM_GETDLGCODE answer; msg is the message being looked at, if any.
UINT DialogCodeOf(HWND control, const MSG* msg = nullptr);

} // namespace desktop

// DialogCommands.h: the commands that keys and the system menu send to a dialog.
#pragma once

#include "platform/Types.h"

namespace desktop {

// WM_COMMAND with a control's id and BN_CLICKED, as if the button had been clicked. Nothing but
// a beep when the control is there and disabled.
void SendButtonCommand(HWND dialog, WORD id);
// Escape and Close on the system menu: IDCANCEL.
void SendCancelCommand(HWND dialog);
// Enter: the focused push button, else the default button (DM_GETDEFID), else IDOK.
void SendEnterCommand(HWND dialog, HWND focused_control, UINT focused_code);

} // namespace desktop

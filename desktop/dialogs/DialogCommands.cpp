// DialogCommands.cpp: Enter, Escape and Close as commands to a dialog.
#include "desktop/dialogs/DialogCommands.h"

#include "desktop/dialogs/DefaultButton.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

namespace desktop {

// Turns keys and closing into WM_COMMAND messages, all sent through SendButtonCommand. An id
// without a control still goes out, with a null handle, so Escape works in a dialog that has no
// Cancel button.
void SendButtonCommand(HWND dialog, WORD id) {
    HWND control = GetDlgItem(dialog, id);
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, BN_CLICKED));
}

void SendCancelCommand(HWND dialog) {
    SendButtonCommand(dialog, IDCANCEL);
}

void SendEnterCommand(HWND dialog, HWND focused_control, UINT focused_code) {
    if (focused_control && IsPushButtonCode(focused_code)) {
        SendButtonCommand(dialog, static_cast<WORD>(GetDlgCtrlID(focused_control)));
        return;
    }
    // Asking by message lets the dialog procedure supply its own default id.
    LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    SendButtonCommand(dialog, HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK);
}

} // namespace desktop

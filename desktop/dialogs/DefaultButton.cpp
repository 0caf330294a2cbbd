// DefaultButton.cpp: which push button Enter presses, and which one shows it.
#include "desktop/dialogs/DefaultButton.h"

#include "desktop/dialogs/DialogNavigation.h"
#include "desktop/dialogs/DialogState.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

namespace desktop {

namespace {

// Keeps the default border on at most one of the buttons involved when the focus or the default id
// changes. LookHolder decides who should have it, and GiveLook takes it from the other candidates
// before giving it to the holder. The buttons' own WM_GETDLGCODE answers tell who shows it now, so
// a button that already looks right gets no message.
void SetButtonLook(HWND button, DWORD style) {
    SendMessage(button, BM_SETSTYLE, static_cast<WPARAM>(style), TRUE);
}

bool InDialog(HWND dialog, HWND control) {
    return control && ControlContaining(dialog, control) == control;
}

// The one push button that should show the border: the focused push button, else the default.
HWND LookHolder(HWND dialog, HWND focus) {
    if (InDialog(dialog, focus) && IsPushButtonCode(DialogCodeOf(focus)))
        return focus;
    HWND real = DefaultButtonOf(dialog);
    return real && IsPushButtonCode(DialogCodeOf(real)) ? real : 0;
}

void GiveLook(HWND dialog, HWND holder, std::initializer_list<HWND> others) {
    for (HWND other : others)
        if (other != holder && InDialog(dialog, other) &&
            (DialogCodeOf(other) & DLGC_DEFPUSHBUTTON))
            SetButtonLook(other, BS_PUSHBUTTON);
    if (holder && (DialogCodeOf(holder) & DLGC_UNDEFPUSHBUTTON))
        SetButtonLook(holder, BS_DEFPUSHBUTTON);
}

} // namespace

bool IsPushButtonCode(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

HWND DefaultButtonOf(HWND dialog) {
    LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The high word tells a real answer from none; without it the low word is no id.
    if (HIWORD(answer) != DC_HASDEFID)
        return 0;
    return GetDlgItem(dialog, LOWORD(answer));
}

void MoveDefaultLook(HWND dialog, HWND old_focus, HWND new_focus) {
    HWND holder = LookHolder(dialog, new_focus);
    GiveLook(dialog, holder, {old_focus, DefaultButtonOf(dialog)});
}

void ChangeDefaultButton(HWND dialog, WORD id) {
    // The old default must be fetched before SetDefaultId, since DM_GETDEFID would afterwards name
    // the new one.
    HWND old_default = DefaultButtonOf(dialog);
    SetDefaultId(dialog, id);
    HWND focus = GetFocus();
    // The id has changed all the same; the border reaches the new default once MoveDefaultLook
    // sees the focus leave the push buttons.
    if (InDialog(dialog, focus) && IsPushButtonCode(DialogCodeOf(focus)))
        return;
    GiveLook(dialog, LookHolder(dialog, focus), {old_default});
}

} // namespace desktop

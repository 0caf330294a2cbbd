// DialogState.h: what the dialog manager keeps about each dialog, in the dialog's window bytes
// after DWL_USER, so that an application's own dialog class carries it too.
#pragma once

#include "desktop/dialogs/DialogUnits.h"
#include "platform/Types.h"

namespace desktop {

enum DialogFlag : WORD {
    DIALOG_IS_DIALOG = 0x01,  // set up by the dialog manager (the bytes are not just zeros)
    DIALOG_MODAL = 0x02,      // runs in DialogBox's loop
    DIALOG_ENDED = 0x04,      // EndDialog was called; the loop stops before the next message
    DIALOG_OWNS_FONT = 0x08,  // the font came from the template and goes with the dialog
    DIALOG_MESSAGE_BOX = 0x10 // a message box: its background is asked for as CTLCOLOR_MSGBOX
};

// A window whose class has the dialog bytes and that the dialog manager has set up.
bool IsDialogWindow(HWND hwnd);

struct DialogSetup {
    DLGPROC proc = nullptr;
    HFONT font = 0; // 0: the system font
    BaseUnits base;
    WORD flags = 0;
};
// Fills the dialog bytes of a window of a class with DLGWINDOWEXTRA bytes or more.
void InitDialogState(HWND dialog, const DialogSetup& setup);

bool HasDialogFlag(HWND dialog, WORD flag);
void SetDialogFlag(HWND dialog, WORD flag, bool on);

DLGPROC DialogProcOf(HWND dialog);
HFONT DialogFontOf(HWND dialog);
void ForgetDialogFont(HWND dialog);
BaseUnits DialogBaseUnitsOf(HWND dialog);

LRESULT DialogResultOf(HWND dialog);
void SetDialogResult(HWND dialog, LRESULT result);

// The id of the real default push button (DM_GETDEFID); 0 when there is none.
WORD DefaultIdOf(HWND dialog);
void SetDefaultId(HWND dialog, WORD id);

// The control that gets the focus back when the dialog is activated again.
HWND SavedFocusOf(HWND dialog);
void SetSavedFocus(HWND dialog, HWND control);
// The control that had the focus when the dialog manager last looked, to notice moves.
HWND SeenFocusOf(HWND dialog);
void SetSeenFocus(HWND dialog, HWND control);

} // namespace desktop

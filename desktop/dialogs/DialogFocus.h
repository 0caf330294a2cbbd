// DialogFocus.h: how the dialog manager moves the focus among a dialog's controls and gives it
// back when the dialog is activated again.
#pragma once

#include "platform/Types.h"

namespace desktop {

// Gives a control the focus as the dialog manager does: the whole text of an edit field is
// selected, and the default border follows.
void SetDialogFocus(HWND dialog, HWND control);
// The focus that WM_INITDIALOG asked for: given at once when the dialog is already active (a
// dialog procedure may have activated it), else when the dialog is activated.
void SetInitialDialogFocus(HWND dialog, HWND control);
// Looks whether the focus moved to another control of the dialog since the last look, and
// moves the default border after it; that control is the one to get the focus back. Called
// after every message the dialog manager handles.
void NoticeDialogFocus(HWND dialog);
// WM_ACTIVATE going inactive: remember the focused control.
void SaveDialogFocus(HWND dialog);
// WM_ACTIVATE and WM_SETFOCUS: the remembered control gets the focus back; false when there is
// none that can take it.
bool RestoreDialogFocus(HWND dialog);

} // namespace desktop

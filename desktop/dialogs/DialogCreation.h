// DialogCreation.h: making a dialog from its template: the window, the font, the controls and
// WM_INITDIALOG.
#pragma once

#include "desktop/dialogs/DialogTemplate.h"
#include "platform/Types.h"

#include <optional>

namespace desktop {

// The dialog template named in the instance's resources (RT_DIALOG); nothing when it is missing
// or malformed.
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name);

// Makes a dialog, hidden: the window of the template's class (the dialog class when none) with
// its client area the template's size, the template's font (DS_SETFONT) or the system font,
// the controls in template order with the dialog's font, then WM_INITDIALOG with the first tab
// stop (the focus goes to it when the answer is TRUE). flags are DialogFlag bits (modal, message
// box). 0 when the class is unknown or lacks the dialog bytes, or a control cannot be made.
HWND CreateDialogFromTemplate(const DialogTemplate& dialog_template, HINSTANCE instance, HWND owner,
                              DLGPROC proc, LPARAM param, WORD flags);

} // namespace desktop

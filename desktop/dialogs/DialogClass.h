// DialogClass.h: the dialog class "#32770", whose window procedure is DefDlgProc.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

constexpr const char* DIALOG_CLASS_NAME = "#32770";

// Registers the dialog class on the desktop the first time a dialog is made.
void EnsureDialogClass(Desktop& desktop);

} // namespace desktop

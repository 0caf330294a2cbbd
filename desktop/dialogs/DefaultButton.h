// DefaultButton.h: the dialog's default push button and the heavy border that shows it.
#pragma once

#include "platform/Types.h"

namespace desktop {

// A push button, default or not, by its WM_GETDLGCODE answer.
bool IsPushButtonCode(UINT code);
// The control whose id DM_GETDEFID gives; 0 when there is none.
HWND DefaultButtonOf(HWND dialog);
// The focus moved from old_focus to new_focus: a push button that gets the focus shows the
// default border; when the focus goes elsewhere the real default button shows it again.
void MoveDefaultLook(HWND dialog, HWND old_focus, HWND new_focus);
// DM_SETDEFID: the new default takes the border from the old one unless a push button has the
// focus (it keeps the border while it has it).
void ChangeDefaultButton(HWND dialog, WORD id);

} // namespace desktop

// DialogFocus.cpp: the focus inside dialogs.
#include "desktop/dialogs/DialogFocus.h"

#include "desktop/dialogs/DefaultButton.h"
#include "desktop/dialogs/DialogNavigation.h"
#include "desktop/dialogs/DialogState.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

namespace desktop {

// Keeps two records in the dialog's state: the control last seen with the focus and the one to
// give it back to. SetDialogFocus ends in NoticeDialogFocus, which asks where the focus really is,
// updates both records and then moves the default look. SaveDialogFocus writes the second record
// alone; RestoreDialogFocus checks it and goes back through SetDialogFocus.
void SetDialogFocus(HWND dialog, HWND control) {
    if (!control || !IsWindow(control))
        return;
    SetFocus(control);
    if (GetFocus() == control && (DialogCodeOf(control) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    NoticeDialogFocus(dialog);
}

void SetInitialDialogFocus(HWND dialog, HWND control) {
    if (GetActiveWindow() == dialog)
        SetDialogFocus(dialog, control);
    else
        SetSavedFocus(dialog, control);
}

void NoticeDialogFocus(HWND dialog) {
    if (!IsDialogWindow(dialog))
        return;
    HWND focus = GetFocus();
    HWND control = ControlContaining(dialog, focus);
    if (!control || control == SeenFocusOf(dialog))
        return;
    HWND old = SeenFocusOf(dialog);
    // Recorded before the look moves, so a nested call from MoveDefaultLook would find no change
    // and return.
    SetSeenFocus(dialog, control);
    SetSavedFocus(dialog, control);
    MoveDefaultLook(dialog, old, control);
}

void SaveDialogFocus(HWND dialog) {
    if (HWND control = ControlContaining(dialog, GetFocus()))
        SetSavedFocus(dialog, control);
}

bool RestoreDialogFocus(HWND dialog) {
    HWND control = SavedFocusOf(dialog);
    // The saved handle may be stale: it must still be a direct child, visible and enabled.
    if (!control || ControlContaining(dialog, control) != control || !CanTakeFocus(control))
        return false;
    SetDialogFocus(dialog, control);
    return true;
}

} // namespace desktop

// ModalDialog.h: running a dialog modally, as DialogBox and MessageBox do.
#pragma once

#include "desktop/dialogs/DialogTemplate.h"
#include "platform/Types.h"

namespace desktop {

struct ModalOptions {
    WORD flags = 0;                    // more DialogFlag bits (a message box)
    bool disable_task_windows = false; // no owner: the task's other windows are disabled
};

// Makes the dialog, disables its owner (the owner's top-level window, when it is enabled),
// makes it system-modal under DS_SYSMODAL, shows it and runs the modal loop until EndDialog;
// then the owner is enabled and activated again and the dialog destroyed. Returns EndDialog's
// result, 0 when the dialog went away without EndDialog, -1 when it could not be made.
int RunModalDialog(const DialogTemplate& dialog_template, HINSTANCE instance, HWND owner,
                   DLGPROC proc, LPARAM param, const ModalOptions& options = {});

} // namespace desktop

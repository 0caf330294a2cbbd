// DialogClass.cpp: the system's dialog class.
#include "desktop/dialogs/DialogClass.h"

#include "desktop/Desktop.h"
#include "platform/Dialogs.h"

namespace desktop {

void EnsureDialogClass(Desktop& desktop) {
    WindowManager& wm = desktop.Windows();
    if (WindowClass* existing = wm.FindClass(DIALOG_CLASS_NAME, 0); existing && existing->global)
        return;
    WindowClass cls;
    cls.name = DIALOG_CLASS_NAME;
    cls.style = CS_SAVEBITS;
    cls.proc = DefDlgProc;
    cls.wnd_extra = DLGWINDOWEXTRA;
    cls.global = true; // a system class, found from every instance
    wm.AddClass(std::move(cls));
}

} // namespace desktop

// ProgramState.h: the program-wide state of the running program, one instance each.
#pragma once

#include "appearance/DialogColouring.h"
#include "platform/Windows.h"

extern HINSTANCE HInstance;         // this program's instance
extern HINSTANCE HPrevInst;         // another running instance of the program, 0 when none
extern bool ReshowRequested;        // show the task list dialog again after this pass
extern bool Ctl3dInUse;             // the 3D-controls library is loaded and registered
extern HWND TaskListDialog;         // the task list dialog; kept after it closes
extern int16_t ExtraHeight;         // pixels by which the full form exceeds the short form
extern MessageRecord DialogMessage; // shared by the task list, Options and About dialogs

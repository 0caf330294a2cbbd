// ProgramState.h: the program-wide state of the running program's dialogs, one instance each.
#pragma once

#include "platform/Windows.h"

extern bool ReshowRequested; // show the task list dialog again after this pass
extern HWND TaskListDialog;  // the task list dialog; kept after it closes
extern int16_t ExtraHeight;  // pixels by which the full form exceeds the short form

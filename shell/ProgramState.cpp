// ProgramState.cpp: the program-wide state of the running program's dialogs.
#include "shell/ProgramState.h"

bool ReshowRequested = false;
HWND TaskListDialog = 0;
int16_t ExtraHeight = 0;

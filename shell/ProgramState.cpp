// ProgramState.cpp: the program-wide state of the running program.
#include "shell/ProgramState.h"

HINSTANCE HInstance = 0;
HINSTANCE HPrevInst = 0;
bool ReshowRequested = false;
bool Ctl3dInUse = false;
HWND TaskListDialog = 0;
int16_t ExtraHeight = 0;
MessageRecord DialogMessage = {};

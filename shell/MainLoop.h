// MainLoop.h: the program body: start-up, the passes of the task list, the end.
#pragma once

#include "platform/Windows.h"

// Shows the task list dialog of one pass modally and returns the command it closed with, or
// -1 when it could not be created. The task list dialog fills it in; until then, and in tests
// that script the dialog, another routine can stand in.
using TaskListDialogRunner = int16_t (*)();
extern TaskListDialogRunner RunTaskListDialog;

// One pass: build and order the list, show the dialog, apply the reshow rule, carry the command
// out (for Run: show the Run dialog, then ExecuteCommand), release the list. Returns whether the
// dialog was shown.
bool RunPass();

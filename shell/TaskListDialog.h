// TaskListDialog.h: the task list dialog: the windows in a list, a button for every command.
#pragma once

#include "platform/Windows.h"

LRESULT TaskListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the dialog of one pass (template 11 with icons, else 10) and returns its command, or
// -1 when it could not be created.
int16_t ShowTaskListDialog();

// TaskListBox.h: the task list's list box: a popup menu on the right button and type-ahead.
#pragma once

#include "platform/Windows.h"

// The list box's own procedure, remembered when the task list dialog installs ours.
extern WNDPROC ListBoxOwnProc;

LRESULT TaskListBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

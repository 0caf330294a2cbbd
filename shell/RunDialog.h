// RunDialog.h: the Run dialog: the platform's file-open dialog, retitled and hooked, that starts
// a program and keeps a history of the commands started.
#pragma once

#include "platform/Windows.h"

void ShowRunDialog();
UINT RunDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// OptionsDialog.h: the Options dialog (template 12) and the About dialog (template 19).
#pragma once

#include "platform/Windows.h"

LRESULT OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog procedures' shared answer to WM_CTLCOLOR and WM_SYSCOLORCHANGE.
LRESULT ColourDialog(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

// PlaceDialog.h: where the program's dialogs go when they open.
#pragma once

#include "platform/Windows.h"

// standalone false: centred over the task list dialog, Z order unchanged. standalone true:
// at the saved position (atSavedPosition) or centred on the screen, and topmost. Only moves.
void PlaceDialog(HWND window, bool standalone, bool atSavedPosition);

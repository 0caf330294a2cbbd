// PlaceDialog.cpp: placing dialogs over the task list, at the saved position or on the screen.
#include "shell/PlaceDialog.h"

#include "settings/Settings.h"
#include "shell/ProgramState.h"

// Half of a signed 16-bit difference, rounded toward zero (-5 / 2 = -2).
static int16_t HalfOf(int16_t difference) {
    return static_cast<int16_t>(difference / 2);
}

static void PlaceOverTaskList(HWND window, int16_t w, int16_t h) {
    RECT t;
    GetWindowRect(TaskListDialog, &t);
    int16_t x = static_cast<int16_t>(t.left + HalfOf(static_cast<int16_t>((t.right - t.left) - w)));
    int16_t y = static_cast<int16_t>(t.top + HalfOf(static_cast<int16_t>((t.bottom - t.top) - h)));
    SetWindowPos(window, 0, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

static void PlaceOnScreen(HWND window, int16_t w, int16_t h) {
    // Centred as if the task list dialog's full form were showing: while it is short, every
    // window placed this way is taken as ExtraHeight taller.
    uint16_t height = static_cast<uint16_t>(CurrentFullDialog ? h : h + ExtraHeight);
    int16_t x = HalfOf(static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) - w));
    int32_t dy = (static_cast<int32_t>(static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))) -
                  static_cast<int32_t>(height)) /
                 2;
    int16_t y = static_cast<int16_t>(dy & 0xFFFF);
    SetWindowPos(window, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
}

void PlaceDialog(HWND window, bool standalone, bool atSavedPosition) {
    RECT r;
    GetWindowRect(window, &r);
    int16_t w = static_cast<int16_t>(r.right - r.left), h = static_cast<int16_t>(r.bottom - r.top);
    if (!standalone)
        PlaceOverTaskList(window, w, h);
    else if (atSavedPosition)
        SetWindowPos(window, HWND_TOPMOST, SavedPosition.x, SavedPosition.y, 0, 0, SWP_NOSIZE);
    else
        PlaceOnScreen(window, w, h);
}

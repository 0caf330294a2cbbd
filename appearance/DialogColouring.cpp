// DialogColouring.cpp: the program's own colouring of its dialogs.
#include "appearance/DialogColouring.h"

bool ColouringEnabled = false;
MessageRecord DialogMessage = {};

// A list box with a border (the task list) keeps the system's colours.
static bool ColouredKind(WORD kind, HWND control) {
    switch (kind) {
    case CTLCOLOR_DLG:
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
        return true;
    case CTLCOLOR_LISTBOX:
        return (GetWindowLong(control, GWL_STYLE) & WS_BORDER) == 0;
    default:
        return false;
    }
}

bool DialogColouring(MessageRecord& record) {
    if (!ColouringEnabled || !ColouredKind(record.lParamHigh, record.lParamLow))
        return false;
    HDC hdc = record.wParam;
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(hdc, TRANSPARENT);
    record.result = MAKELONG((HBRUSH)GetStockObject(LTGRAY_BRUSH), 0);
    return true;
}

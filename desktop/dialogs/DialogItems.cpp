// DialogItems.cpp: reaching a dialog's controls by id: GetDlgItem, their texts and check marks.
#include "desktop/dialogs/DialogNavigation.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

using namespace desktop;

// Ids are 16 bits: -1 finds the control of id 0xFFFF, as the templates store it.
HWND GetDlgItem(HWND dialog, int id) {
    if (!IsWindow(dialog))
        return 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowWord(child, GWW_ID) == static_cast<WORD>(id))
            return child;
    return 0;
}

int GetDlgCtrlID(HWND control) {
    if (!IsWindow(control) || !(GetWindowLong(control, GWL_STYLE) & WS_CHILD))
        return 0;
    return GetWindowWord(control, GWW_ID);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND control = GetDlgItem(dialog, id))
        SetWindowText(control, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(control, buffer, size);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Every control whose id lies in the range is set, the one given checked and the others not,
// in template order.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    auto first = static_cast<WORD>(firstId), last = static_cast<WORD>(lastId);
    for (HWND control : DialogControls(dialog)) {
        WORD id = GetWindowWord(control, GWW_ID);
        if (id >= first && id <= last)
            SendMessage(control, BM_SETCHECK, id == static_cast<WORD>(checkId), 0);
    }
}

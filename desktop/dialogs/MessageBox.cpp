// MessageBox.cpp: message boxes: a modal dialog that the system builds from the text, the
// caption and the flags, answered by keyboard or mouse like any dialog.
#include "desktop/Desktop.h"
#include "desktop/dialogs/DialogFocus.h"
#include "desktop/dialogs/DialogState.h"
#include "desktop/dialogs/MessageBoxLayout.h"
#include "desktop/dialogs/ModalDialog.h"
#include "desktop/gdi/UserModule.h"
#include "desktop/locale/SystemTexts.h"
#include "platform/Dialogs.h"
#include "platform/Painting.h"
#include "platform/User.h"

#include <algorithm>

using namespace desktop;

namespace {

// What the box's dialog procedure needs; it lives on MessageBox's stack while the box runs.
struct MessageBoxState {
    UINT flags = 0;
    HICON icon = 0;
    POINT icon_at{};
};

// Nothing before WM_INITDIALOG has put it in place.
const MessageBoxState* StateOf(HWND box) {
    return reinterpret_cast<const MessageBoxState*>(GetWindowLong(box, DWL_USER));
}

int16_t Centred(int reference_start, int reference_size, int size, int screen_size) {
    int start = reference_start + (reference_size - size) / 2;
    // Kept on the screen, so that its buttons can always be reached.
    return static_cast<int16_t>(std::max(0, std::min(start, screen_size - size)));
}

// Over the owner when it can be seen, else over the screen.
void Centre(HWND box) {
    RECT own, reference{0, 0, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
                        static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))};
    GetWindowRect(box, &own);
    HWND owner = GetWindow(box, GW_OWNER);
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &reference);
    int width = own.right - own.left, height = own.bottom - own.top;
    SetWindowPos(box, 0,
                 Centred(reference.left, reference.right - reference.left, width,
                         GetSystemMetrics(SM_CXSCREEN)),
                 Centred(reference.top, reference.bottom - reference.top, height,
                         GetSystemMetrics(SM_CYSCREEN)),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool HasButton(UINT flags, int id) {
    for (const MessageBoxButton& button : MessageBoxButtons(flags))
        if (button.id == id)
            return true;
    return false;
}

// Escape (and Close) come as IDCANCEL: they answer IDCANCEL when the box has a Cancel button
// and IDOK when OK is its only button; on the other boxes they do nothing.
void Command(HWND box, UINT flags, int id) {
    if (id == IDCANCEL && !HasButton(flags, IDCANCEL)) {
        if (MessageBoxButtons(flags).size() == 1)
            EndDialog(box, IDOK);
        return;
    }
    if (HasButton(flags, id))
        EndDialog(box, id);
}

void PaintIcon(HWND box, const MessageBoxState& state) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(box, &paint);
    DrawIcon(hdc, state.icon_at.x, state.icon_at.y, state.icon);
    EndPaint(box, &paint);
}

LRESULT MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLong(box, DWL_USER, lParam);
        Centre(box);
        UINT flags = reinterpret_cast<const MessageBoxState*>(lParam)->flags;
        SetInitialDialogFocus(box, GetDlgItem(box, MessageBoxDefaultId(flags)));
        return FALSE;
    }
    const MessageBoxState* state = StateOf(box);
    if (!state)
        return FALSE;
    switch (message) {
    case WM_PAINT:
        if (!state->icon)
            return FALSE;
        PaintIcon(box, *state);
        return TRUE;
    case WM_COMMAND:
        Command(box, state->flags, wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// The owner (when given) is disabled while the box runs; without one, MB_TASKMODAL disables the
// task's other windows. A beep of the icon's kind announces the box.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    Desktop& desktop = Desktop::The();
    MessageBeep(flags & MB_ICONMASK);
    MessageBoxLayout layout = LayOutMessageBox(
        text ? text : "", caption ? caption : CurrentSystemTexts().error_caption, flags);
    MessageBoxState state;
    state.flags = flags;
    if (WORD icon = MessageBoxIconId(flags))
        state.icon = LoadIcon(0, MAKEINTRESOURCE(icon));
    state.icon_at = layout.icon_at;
    ModalOptions options;
    options.flags = DIALOG_MESSAGE_BOX;
    options.disable_task_windows = (flags & MB_TASKMODAL) != 0;
    int result = RunModalDialog(layout.dialog_template, EnsureUserModule(desktop), owner,
                                MessageBoxProc, reinterpret_cast<LPARAM>(&state), options);
    return result < 0 ? 0 : result;
}

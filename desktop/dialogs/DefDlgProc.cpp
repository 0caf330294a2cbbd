// DefDlgProc.cpp: the window procedure of dialogs: the dialog procedure first, then what the
// dialog manager does by default (background, focus, default button, Close as Cancel).
#include "desktop/dialogs/DefaultButton.h"
#include "desktop/dialogs/DialogCommands.h"
#include "desktop/dialogs/DialogFocus.h"
#include "desktop/dialogs/DialogState.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"
#include "platform/User.h"

using namespace desktop;

namespace {

// Messages whose answer a dialog procedure returns itself; for the others it returns TRUE or
// FALSE and leaves the answer in DWL_MSGRESULT.
bool AnswersDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

// The dialog asks itself for its background brush, as its controls ask it for theirs; without
// an answer it is the window colour.
void EraseBackground(HWND dialog, HDC hdc) {
    WORD kind = HasDialogFlag(dialog, DIALOG_MESSAGE_BOX) ? CTLCOLOR_MSGBOX : CTLCOLOR_DLG;
    auto brush =
        static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELPARAM(dialog, kind)));
    RECT client;
    GetClientRect(dialog, &client);
    if (brush) {
        FillRect(hdc, &client, brush);
        return;
    }
    HBRUSH window_colour = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(hdc, &client, window_colour);
    DeleteObject(window_colour);
}

void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    SetDialogFocus(dialog, target);
}

LRESULT Activate(HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (wParam == WA_INACTIVE) {
        SaveDialogFocus(dialog);
        return 0;
    }
    if (HIWORD(lParam) || RestoreDialogFocus(dialog))
        return 0;
    return DefWindowProc(dialog, WM_ACTIVATE, wParam, lParam); // the dialog itself
}

void ReleaseFont(HWND dialog) {
    if (HasDialogFlag(dialog, DIALOG_OWNS_FONT))
        DeleteObject(DialogFontOf(dialog));
    ForgetDialogFont(dialog);
}

LRESULT DefaultAction(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        EraseBackground(dialog, static_cast<HDC>(wParam));
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(dialog, &paint);
        EndPaint(dialog, &paint);
        return 0;
    }
    case WM_ACTIVATE:
        return Activate(dialog, wParam, lParam);
    case WM_SETFOCUS:
        RestoreDialogFocus(dialog);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            SaveDialogFocus(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    case WM_CLOSE:
        SendCancelCommand(dialog);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) != SC_CLOSE)
            return DefWindowProc(dialog, message, wParam, lParam);
        SendCancelCommand(dialog);
        return 0;
    case WM_NEXTDLGCTL:
        NextControl(dialog, wParam, lParam);
        return 0;
    case DM_GETDEFID: {
        WORD id = DefaultIdOf(dialog);
        return id ? MAKELPARAM(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        ChangeDefaultButton(dialog, wParam);
        return TRUE;
    case WM_GETFONT:
        return DialogFontOf(dialog);
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1; // the list box does what it does by default
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Calls the dialog procedure; true when it handled the message, with the message's answer.
bool CallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    DLGPROC proc = DialogProcOf(dialog);
    if (!proc)
        return false;
    LRESULT result = proc(dialog, message, wParam, lParam);
    if (!result)
        return false;
    answer = AnswersDirectly(message) ? result : GetWindowLong(dialog, DWL_MSGRESULT);
    return true;
}

} // namespace

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsDialogWindow(dialog))
        return DefWindowProc(dialog, message, wParam, lParam); // not set up yet
    LRESULT answer = 0;
    bool handled = CallDialogProc(dialog, message, wParam, lParam, answer);
    if (message == WM_NCDESTROY && IsWindow(dialog))
        ReleaseFont(dialog); // whatever the dialog procedure answered
    if (handled)
        return answer;
    if (!IsWindow(dialog))
        return 0;
    return DefaultAction(dialog, message, wParam, lParam);
}

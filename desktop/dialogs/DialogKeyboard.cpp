// DialogKeyboard.cpp: the keyboard interface of dialogs (IsDialogMessage): Tab, the arrows within
// groups, mnemonics, Enter and Escape.
#include "desktop/dialogs/DefaultButton.h"
#include "desktop/dialogs/DialogCommands.h"
#include "desktop/dialogs/DialogFocus.h"
#include "desktop/dialogs/DialogNavigation.h"
#include "desktop/dialogs/Mnemonics.h"
#include "platform/Dialogs.h"
#include "platform/User.h"

using namespace desktop;

namespace {

// A click as the mouse makes it, in the middle of the button, so that the button does what a
// click does to it (an auto check box toggles, an auto radio button checks itself) and tells
// its dialog.
void ClickButton(HWND button) {
    RECT client;
    GetClientRect(button, &client);
    LPARAM middle =
        MAKELPARAM(static_cast<WORD>(client.right / 2), static_cast<WORD>(client.bottom / 2));
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessage(button, WM_LBUTTONUP, 0, middle);
}

// The arrows move within the control's group, passing over statics (and, as the group walk
// does, hidden and disabled controls). A radio button that gets the focus this way is clicked:
// an auto radio button checks itself, any other tells its dialog, which checks it.
void MoveInGroup(HWND dialog, HWND control, bool previous) {
    if (!control)
        return;
    size_t count = DialogControls(dialog).size();
    HWND next = control;
    for (size_t i = 0;; ++i) {
        next = GetNextDlgGroupItem(dialog, next, previous);
        if (!next || next == control || i >= count)
            return;
        if (!(DialogCodeOf(next) & DLGC_STATIC))
            break;
    }
    SetDialogFocus(dialog, next);
    if (GetFocus() == next && (DialogCodeOf(next) & DLGC_RADIOBUTTON))
        ClickButton(next);
}

// A static moves the focus to the next tab stop after it; a push button is pressed; a check box
// or radio button gets the focus and is clicked. When several controls share the mnemonic, the
// next of them only gets the focus, so that pressing the key again goes on to the one after.
bool ChooseMnemonic(HWND dialog, uint8_t character, HWND from) {
    std::vector<HWND> matches = ControlsWithMnemonic(dialog, character, from);
    if (matches.empty())
        return false;
    HWND hit = matches.front();
    bool unique = matches.size() == 1;
    UINT code = DialogCodeOf(hit);
    if (code & DLGC_STATIC) {
        SetDialogFocus(dialog, GetNextDlgTabItem(dialog, hit, FALSE));
    } else if (IsPushButtonCode(code) && unique) {
        SendButtonCommand(dialog, static_cast<WORD>(GetDlgCtrlID(hit)));
    } else {
        SetDialogFocus(dialog, hit);
        if (unique && !IsPushButtonCode(code) && GetFocus() == hit)
            ClickButton(hit);
    }
    return true;
}

bool HandleKeyDown(HWND dialog, const MSG& msg) {
    HWND control = ControlContaining(dialog, msg.hwnd);
    UINT code = DialogCodeOf(msg.hwnd, &msg);
    if (code & DLGC_WANTMESSAGE)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        SetDialogFocus(dialog, GetNextDlgTabItem(dialog, control, GetKeyState(VK_SHIFT) < 0));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        MoveInGroup(dialog, control, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        SendEnterCommand(dialog, control, code);
        return true;
    case VK_ESCAPE:
        SendCancelCommand(dialog);
        return true;
    default:
        return false;
    }
}

// Alt+letter is always a mnemonic; a letter alone only when the focused control does not want
// characters (a list box or an edit field takes them).
bool HandleCharacter(HWND dialog, const MSG& msg, bool with_alt) {
    auto character = static_cast<uint8_t>(msg.wParam);
    if (character < 0x20)
        return false;
    if (!with_alt && (DialogCodeOf(msg.hwnd, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
        return false;
    return ChooseMnemonic(dialog, character, ControlContaining(dialog, msg.hwnd));
}

bool HandleKey(HWND dialog, const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
        return HandleKeyDown(dialog, msg);
    case WM_CHAR:
        return HandleCharacter(dialog, msg, false);
    case WM_SYSCHAR:
        return HandleCharacter(dialog, msg, true);
    default:
        return false;
    }
}

} // namespace

// Every message for the dialog or one of its controls is taken: the keys of the keyboard
// interface are carried out, the others translated and dispatched. Afterwards the default
// border follows the focus, wherever the message moved it.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog) || !msg->hwnd ||
        (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (!HandleKey(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    if (IsWindow(dialog))
        NoticeDialogFocus(dialog);
    return TRUE;
}

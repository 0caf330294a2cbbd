// DialogState.cpp: the dialog manager's own words in a dialog's window bytes.
#include "desktop/dialogs/DialogState.h"

#include "platform/Dialogs.h"
#include "platform/User.h"

namespace desktop {

namespace {

// After DWL_MSGRESULT, DWL_DLGPROC and DWL_USER (0, 8 and 16):
constexpr int RESULT = 24;      // EndDialog's result, pointer-wide
constexpr int FONT = 32;        // the dialog font, 0 for the system font
constexpr int SAVED_FOCUS = 34; // control to give the focus on reactivation
constexpr int SEEN_FOCUS = 36;  // control that had the focus when last looked at
constexpr int DEFAULT_ID = 38;  // id of the default push button
constexpr int BASE_X = 40;      // base units of the dialog font
constexpr int BASE_Y = 42;
constexpr int FLAGS = 44; // DialogFlag bits
static_assert(FLAGS + 2 <= DLGWINDOWEXTRA);

WORD Word(HWND dialog, int offset) {
    return GetWindowWord(dialog, offset);
}

void SetWord(HWND dialog, int offset, WORD value) {
    SetWindowWord(dialog, offset, value);
}

} // namespace

bool IsDialogWindow(HWND hwnd) {
    return IsWindow(hwnd) && GetClassWord(hwnd, GCW_CBWNDEXTRA) >= DLGWINDOWEXTRA &&
           (Word(hwnd, FLAGS) & DIALOG_IS_DIALOG) != 0;
}

void InitDialogState(HWND dialog, const DialogSetup& setup) {
    SetWindowLong(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(setup.proc));
    SetWord(dialog, FONT, setup.font);
    SetWord(dialog, BASE_X, static_cast<WORD>(setup.base.x));
    SetWord(dialog, BASE_Y, static_cast<WORD>(setup.base.y));
    SetWord(dialog, FLAGS, setup.flags | DIALOG_IS_DIALOG);
}

bool HasDialogFlag(HWND dialog, WORD flag) {
    return (Word(dialog, FLAGS) & flag) != 0;
}

void SetDialogFlag(HWND dialog, WORD flag, bool on) {
    WORD flags = Word(dialog, FLAGS);
    SetWord(dialog, FLAGS, static_cast<WORD>(on ? flags | flag : flags & ~flag));
}

DLGPROC DialogProcOf(HWND dialog) {
    return reinterpret_cast<DLGPROC>(GetWindowLong(dialog, DWL_DLGPROC));
}

HFONT DialogFontOf(HWND dialog) {
    return Word(dialog, FONT);
}

void ForgetDialogFont(HWND dialog) {
    SetWord(dialog, FONT, 0);
    SetDialogFlag(dialog, DIALOG_OWNS_FONT, false);
}

BaseUnits DialogBaseUnitsOf(HWND dialog) {
    return {Word(dialog, BASE_X), Word(dialog, BASE_Y)};
}

LRESULT DialogResultOf(HWND dialog) {
    return GetWindowLong(dialog, RESULT);
}

void SetDialogResult(HWND dialog, LRESULT result) {
    SetWindowLong(dialog, RESULT, result);
}

WORD DefaultIdOf(HWND dialog) {
    return Word(dialog, DEFAULT_ID);
}

void SetDefaultId(HWND dialog, WORD id) {
    SetWord(dialog, DEFAULT_ID, id);
}

HWND SavedFocusOf(HWND dialog) {
    return Word(dialog, SAVED_FOCUS);
}

void SetSavedFocus(HWND dialog, HWND control) {
    SetWord(dialog, SAVED_FOCUS, control);
}

HWND SeenFocusOf(HWND dialog) {
    return Word(dialog, SEEN_FOCUS);
}

void SetSeenFocus(HWND dialog, HWND control) {
    SetWord(dialog, SEEN_FOCUS, control);
}

} // namespace desktop

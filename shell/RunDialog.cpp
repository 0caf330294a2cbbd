// RunDialog.cpp: starting a program from the file-open dialog, with a history of commands.
#include "shell/RunDialog.h"

#include "appearance/Ctl3dBinding.h"
#include "appearance/DialogColouring.h"
#include "appearance/DlgElement.h"
#include "appearance/ProgramInstance.h"
#include "resources/EditionTexts.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "shell/PlaceDialog.h"

#include <cstring>
#include <initializer_list>

// Lets the user choose a program in the common file-open dialog and starts it while that dialog is
// still open. ShowRunDialog installs RunDialogHook, which prepares the dialog, offers earlier
// commands and passes the confirmed file to StartProgram. The dialog puts the chosen path into
// FileBuffer, and StartProgram splits it in place. Commands that started are kept in the profile,
// newest first, and are read from there again whenever they are needed.
static char FileBuffer[256];

// The caller's buffer must hold 256 bytes. A missing key gives an empty string, which the callers
// treat as no entry.
static void ReadHistoryEntry(int16_t number, char* value) {
    char key[16];
    wsprintf(key, CommandKeyFormat, number);
    GetProfileString(ProfileSection, key, "", value, 256);
}

static void InitRunDialog(HWND dialog) {
    PlaceDialog(dialog, true, false);
    SetDlgItemText(dialog, stc3, TxtCommandLabel);
    RECT client;
    GetClientRect(dialog, &client);
    RECT label, drives;
    GetWindowRect(GetDlgItem(dialog, stc3), &label);
    POINT p{label.left, label.top};
    ScreenToClient(dialog, &p);
    GetWindowRect(GetDlgItem(dialog, cmb2), &drives);
    // The frame reaches from the label to the drive list with a margin of 7 pixels on each side,
    // hence the 14. Only its corner needs client coordinates; the size is a difference of two
    // screen positions.
    HWND frame = CreateWindow(
        "DlgElement", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | DES_SUNKENFRAME,
        static_cast<int16_t>(p.x - 7), static_cast<int16_t>(p.y - 7),
        static_cast<int16_t>(drives.right - label.left + 14),
        static_cast<int16_t>(drives.bottom - label.top + 14), dialog, 0, HInstance, nullptr);
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND background = CreateWindow(
        "DlgElement", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | DES_PATTERN | DES_EXCLUDESIBLINGS,
        client.left, client.top, static_cast<int16_t>(client.right - client.left),
        static_cast<int16_t>(client.bottom - client.top), dialog, 0, HInstance, nullptr);
    // Sent to the bottom after the frame, the background ends up beneath it; in the opposite order
    // it would lie above the frame.
    SetWindowPos(background, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    TryCtl3dSubclassDlg(dialog, 0xFFFF);
}

static UINT ColourRunDialog(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // The brush travels in the low word of the result; returning 0 leaves the colouring to the
    // dialog itself.
    MessageRecord record{dialog, WM_CTLCOLOR, wParam, LOWORD(lParam), HIWORD(lParam), 0};
    return DialogColouring(record) ? LOWORD(record.result) : 0;
}

static void ShowHistoryMenu(HWND dialog, LPARAM lParam) {
    RECT field;
    GetWindowRect(GetDlgItem(dialog, edt1), &field);
    POINT corners[2] = {{field.left, field.top}, {field.right, field.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    RECT area{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // WM_PARENTNOTIFY reports the click in the dialog's client coordinates, which is why the
    // field's screen rectangle was converted first. Clicks on other controls open no menu.
    POINT click{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (!PtInRect(&area, click))
        return;
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_DISABLED, 0, TxtHistoryTitle);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    int16_t appended = 0;
    for (int16_t i = 1; i <= Settings.HistoryLength; ++i) {
        char value[256];
        ReadHistoryEntry(i, value);
        // The list ends at the first empty entry, so entries behind a gap are not offered.
        if (value[0] == 0)
            break;
        // Entry 1 gets id 1280 and entry 20 gets 1299, the range that RunDialogHook recognises.
        AppendMenu(menu, MF_STRING, static_cast<UINT>(IDC_HISTORYFIRST - 1 + i), value);
        ++appended;
    }
    if (appended > 0) {
        POINT cursor;
        GetCursorPos(&cursor);
        // The choice comes back to RunDialogHook as a WM_COMMAND carrying the item's id, so the
        // menu itself can be destroyed right away.
        TrackPopupMenu(menu, TPM_CENTERALIGN, cursor.x, cursor.y, 0, dialog, nullptr);
    }
    DestroyMenu(menu);
}

static void RecallHistoryEntry(HWND dialog, UINT id) {
    char value[256];
    // Reverses the numbering of the menu: id 1282 less 1279 reads Command3. The text is only put
    // into the field; the user still has to confirm it.
    ReadHistoryEntry(static_cast<int16_t>(id - (IDC_HISTORYFIRST - 1)), value);
    SetDlgItemText(dialog, edt1, value);
    SetFocus(GetDlgItem(dialog, edt1));
}

static void RecordCommand(HWND dialog) {
    if (Settings.HistoryLength == 0)
        return;
    char newest[256], typed[256];
    ReadHistoryEntry(1, newest);
    GetDlgItemText(dialog, edt1, typed, sizeof typed);
    // Only a repeat of the newest command is dropped; an older duplicate stays in the history.
    if (lstrcmp(newest, typed) == 0)
        return;
    // Shift the entries down; an empty entry is not copied, so the one after it stays. Counted
    // in int: a hand-edited length of -32768 must not wrap round to 32767 entries.
    for (int i = Settings.HistoryLength - 1; i >= 1; --i) {
        // Running from the oldest entry to the newest keeps each value until it has been copied.
        // With a length of 3, Command2 goes to Command3, then Command1 to Command2, and the former
        // Command3 is lost.
        char value[256];
        ReadHistoryEntry(static_cast<int16_t>(i), value);
        if (value[0] == 0)
            continue;
        char key[16];
        wsprintf(key, CommandKeyFormat, i + 1);
        WriteProfileString(ProfileSection, key, value);
    }
    GetDlgItemText(dialog, edt1, typed, sizeof typed);
    WriteProfileString(ProfileSection, "Command1", typed);
}

// Starts the confirmed file; returns 0 when it started (the dialog closes), 1 when it failed.
static UINT StartProgram(HWND dialog) {
    char typed[256];
    GetDlgItemText(dialog, edt1, typed, sizeof typed);
    const char* file = FileBuffer;
    const char* directory = nullptr;
    char* cut = nullptr;
    // With "EDIT.EXE" typed and "C:\TOOLS\EDIT.EXE" in FileBuffer, the cut gives the directory
    // "C:\TOOLS" and the file "EDIT.EXE". Both pointers lead into FileBuffer, so it must stay cut
    // until ShellExecute returns. A typed text with a backslash passes the path whole.
    if (!std::strchr(typed, '\\')) {
        // A bare name starts in the folder the dialog shows ("C:" for a root folder).
        cut = std::strrchr(FileBuffer, '\\');
        if (cut) {
            *cut = 0;
            file = cut + 1;
            directory = FileBuffer;
        }
    }
    HINSTANCE result = ShellExecute(dialog, nullptr, file, nullptr, directory, SW_SHOW);
    // ShellExecute reports success by a value above 32. Recording only then keeps commands that
    // failed out of the history.
    if (result > 32) {
        RecordCommand(dialog);
        return 0;
    }
    // Restores the full path, which the message below shows.
    if (cut)
        *cut = '\\';
    // FileBuffer can fill 255 characters, which leaves 64 for TxtLaunchFailed and one for the
    // terminator.
    char message[256 + 64];
    lstrcpy(message, FileBuffer);
    lstrcat(message, TxtLaunchFailed);
    MessageBox(dialog, message, "Plenwick", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, edt1));
    return 1;
}

UINT RunDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitRunDialog(dialog);
        return 1;
    }
    if (message == WM_CTLCOLOR)
        return ColourRunDialog(dialog, wParam, lParam);
    if (message == WM_PARENTNOTIFY && wParam == WM_RBUTTONDOWN && Settings.HistoryLength > 0) {
        ShowHistoryMenu(dialog, lParam);
        return 0;
    }
    if (message == WM_COMMAND && wParam >= IDC_HISTORYFIRST && wParam <= IDC_HISTORYLAST) {
        RecallHistoryEntry(dialog, wParam);
        return 0;
    }
    // A registered message gets its number at run time, so it cannot be a case label. Here a
    // nonzero answer keeps the dialog open for another try.
    if (message == RegisterWindowMessage(FILEOKSTRING))
        return StartProgram(dialog);
    return 0;
}

void ShowRunDialog() {
    // An invisible window of no size serves as owner, so the dialog does not depend on the task
    // list dialog.
    HWND owner = CreateWindow("Static", "", 0, 0, 0, 0, 0, 0, 0, HInstance, nullptr);
    // The dialog shows the initial content as its file name, so a path from an earlier run must
    // not remain.
    FileBuffer[0] = 0;
    // Filter pairs, each part 0-terminated, one more 0 at the end.
    char filter[128];
    // The two fixed patterns and the closing 0 take 29 of the 128 bytes, which leaves 97
    // characters for both edition texts together.
    char* p = filter;
    for (const char* part : {TxtFilterPrograms, "*.exe;*.pif;*.com;*.bat", TxtFilterAll, "*.*"}) {
        lstrcpy(p, part);
        p += lstrlen(part) + 1;
    }
    *p = 0;
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE;
    ofn.hwndOwner = owner;
    ofn.hInstance = HInstance;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = FileBuffer;
    ofn.nMaxFile = sizeof FileBuffer;
    ofn.lpstrTitle = TxtRunTitle;
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK;
    FARPROC hook = MakeProcInstance(reinterpret_cast<FARPROC>(&RunDialogHook), HInstance);
    ofn.lpfnHook = reinterpret_cast<LPOFNHOOKPROC>(hook);
    // The result is not needed, since the hook has already started the program. The hook's
    // instance must outlive this call and is freed only afterwards.
    GetOpenFileName(&ofn);
    FreeProcInstance(hook);
    // The close is posted, so the owner goes away when the message is dispatched later.
    PostMessage(owner, WM_CLOSE, 0, 0);
}

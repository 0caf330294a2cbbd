// OptionsDialog.cpp: editing the options with their range checks, and the About box.
#include "shell/OptionsDialog.h"

#include "appearance/Ctl3dBinding.h"
#include "appearance/DialogColouring.h"
#include "resources/EditionTexts.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "shell/PlaceDialog.h"

// The check boxes and the setting each one holds, in the order they are read and written.
struct OptionBox {
    int id;
    bool* setting;
};

static const OptionBox OptionBoxes[] = {
    {IDC_OPT_SHOWICONS, &Settings.ShowIcons},
    {IDC_OPT_SHOWINVISIBLE, &Settings.ShowInvisible},
    {IDC_OPT_SHOWFULLDIALOG, &Settings.ShowFullDialog},
    {IDC_OPT_ARRANGESELECTED, &Settings.ArrangeOnlySelected},
    {IDC_OPT_MINIMIZEOTHERS, &Settings.MinimizeOthers},
    {IDC_OPT_CLOSEONLYIFSWITCHING, &Settings.CloseOnlyIfSwitchingTasks},
    {IDC_OPT_SAVEPOSITION, &Settings.SavePosition},
    {IDC_OPT_USEPATTERN, &Settings.UsePatternInDialogs},
};

LRESULT ColourDialog(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = false;
    if (message == WM_SYSCOLORCHANGE) {
        if (Ctl3dInUse)
            TryCtl3dColorChange();
        return 0;
    }
    if (message != WM_CTLCOLOR || Ctl3dInUse)
        return 0;
    DialogMessage.wParam = wParam;
    DialogMessage.lParamLow = LOWORD(lParam);
    DialogMessage.lParamHigh = HIWORD(lParam);
    if (!DialogColouring(DialogMessage))
        return 0;
    *handled = true;
    return static_cast<LRESULT>(DialogMessage.result);
}

// Whether a choice setting names one of the three radio buttons of its group.
static bool IsChoice(int16_t value) {
    return value >= 0 && value <= 2;
}

static void InitOptions(HWND dialog) {
    PlaceDialog(dialog, false, false);
    for (const OptionBox& box : OptionBoxes)
        if (*box.setting)
            CheckDlgButton(dialog, box.id, 1);
    SetDlgItemInt(dialog, IDC_OPT_LINESWITHICONS, static_cast<UINT>(Settings.TasksInListbox1),
                  TRUE);
    SetDlgItemInt(dialog, IDC_OPT_LINESWITHOUTICONS, static_cast<UINT>(Settings.TasksInListbox2),
                  TRUE);
    SetDlgItemInt(dialog, IDC_OPT_HISTORYLENGTH, static_cast<UINT>(Settings.HistoryLength), TRUE);
    // A choice outside 0 to 2 (a profile edited by hand) checks no button: its sum would reach
    // the other group or a check box, and OK would then store an option the user never chose.
    // With no button checked, OK keeps the value.
    if (IsChoice(Settings.SortTasks))
        CheckDlgButton(dialog, IDC_OPT_DONTSORT + Settings.SortTasks, 1);
    if (IsChoice(Settings.PlaceInvisible))
        CheckDlgButton(dialog, IDC_OPT_PLACENORMAL + Settings.PlaceInvisible, 1);
}

// Reads a number field: wrong when it is not an unsigned number, or when, as a signed 16-bit
// number, it lies outside low..high.
static bool ReadNumber(HWND dialog, int id, int16_t low, int16_t high, int16_t* value) {
    BOOL translated = FALSE;
    *value = static_cast<int16_t>(GetDlgItemInt(dialog, id, &translated, FALSE));
    return translated && *value >= low && *value <= high;
}

static void OptionsOk(HWND dialog) {
    int16_t lines1 = 0, lines2 = 0, history = 0;
    bool lines1_ok = ReadNumber(dialog, IDC_OPT_LINESWITHICONS, 1, 30, &lines1);
    bool lines2_ok = ReadNumber(dialog, IDC_OPT_LINESWITHOUTICONS, 1, 30,
                                &lines2); // read even when the first is wrong
    if (!lines1_ok || !lines2_ok) {
        MessageBox(dialog, TxtLinesRange, "Plenwick", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!ReadNumber(dialog, IDC_OPT_HISTORYLENGTH, 0, 20, &history)) {
        MessageBox(dialog, TxtHistoryRange, "Plenwick", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Settings.TasksInListbox1 = lines1;
    Settings.TasksInListbox2 = lines2;
    Settings.HistoryLength = history;
    for (const OptionBox& box : OptionBoxes)
        *box.setting = IsDlgButtonChecked(dialog, box.id) != 0;
    for (int16_t i = 0; i < 3; ++i) {
        if (IsDlgButtonChecked(dialog, IDC_OPT_DONTSORT + i))
            Settings.SortTasks = i;
        if (IsDlgButtonChecked(dialog, IDC_OPT_PLACENORMAL + i))
            Settings.PlaceInvisible = i;
    }
    SaveSettings();
    EndDialog(dialog, IDOK);
}

LRESULT OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitOptions(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            OptionsOk(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE; // the auto check boxes and radio buttons change by themselves
    case WM_SYSCOLORCHANGE:
    case WM_CTLCOLOR: {
        bool handled = false;
        LRESULT brush = ColourDialog(message, wParam, lParam, &handled);
        return handled ? brush : 0;
    }
    default:
        return FALSE;
    }
}

LRESULT AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        PlaceDialog(dialog, false, false);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, wParam);
            return TRUE;
        }
        return FALSE;
    case WM_SYSCOLORCHANGE:
    case WM_CTLCOLOR: {
        bool handled = false;
        LRESULT brush = ColourDialog(message, wParam, lParam, &handled);
        return handled ? brush : 0;
    }
    default:
        return FALSE;
    }
}

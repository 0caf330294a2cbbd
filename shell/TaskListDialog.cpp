// TaskListDialog.cpp: the task list dialog: set-up, its two forms, the list, the commands.
#include "shell/TaskListDialog.h"

#include "appearance/ProgramInstance.h"
#include "model/TaskActions.h"
#include "model/TaskList.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "shell/OptionsDialog.h"
#include "shell/PlaceDialog.h"
#include "shell/ProgramState.h"
#include "shell/TaskListBox.h"

// Works in screen coordinates, so the tops of two controls, or of a control and the dialog, can be
// subtracted without converting to the client area.
static int16_t TopOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r.top;
}

static int16_t HeightOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return static_cast<int16_t>(r.bottom - r.top);
}

// Appends to whatever the box holds, so callers refilling it must empty it first. Rows follow
// TaskList order with hidden entries skipped, which makes a row number a count of shown entries;
// TypeAhead in the list box code counts the same way.
static void FillTaskListBox(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_TASKLIST);
    for (TaskEntry* e = TaskList; e; e = e->next) {
        if (!IsShownEntry(e))
            continue;
        if (Settings.ShowIcons) {
            // The row stores the entry pointer itself, and DrawTaskItem casts it back. Such rows
            // must be gone before the task list is released.
            SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
            continue;
        }
        char text[256];
        // A mark and a tab come before the title, so the title starts at text + 2 and has 254 of
        // the 256 bytes. A visible window gets a blank instead of the mark, which keeps the titles
        // in one column.
        if (CurrentShowInvisible) {
            text[0] = e->visible ? ' ' : '\xA4';
            text[1] = '\t';
            GetWindowText(e->window, text + 2, 254);
        } else {
            GetWindowText(e->window, text, 256);
        }
        SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessage(box, LB_SETSEL, TRUE, ActiveShownIndex());
}

// Enough when the choice of shown entries changes but the list itself stands; a change of order
// needs RebuildTaskList. The user's selection is lost, and the active entry's row is selected
// again.
static void RefillTaskListBox(HWND dialog) {
    SendDlgItemMessage(dialog, IDC_TASKLIST, LB_RESETCONTENT, 0, 0);
    FillTaskListBox(dialog);
}

// The lower section's buttons are usable only in the full form. Exit Windows goes with them: a
// command the short form hides must not stay reachable by its mnemonic or tab stop.
static const int LowerButtons[] = {CMD_INVISIBLE, CMD_VISIBLE, CMD_ONTOP,
                                   CMD_NOTONTOP,  IDC_ABOUT,   CMD_KILL,
                                   CMD_RUN,       IDC_OPTIONS, CMD_EXITWINDOWS};

// Switches form by moving the dialog's bottom edge to one of two marker controls. The lower
// controls are disabled and cut off, not hidden or moved, so their layout survives a change back.
static void ApplyDialogForm(HWND dialog) {
    HWND focus = GetFocus();
    // The lower section's controls have the ids from CMD_INVISIBLE up.
    if (focus && IsChild(dialog, focus) && GetDlgCtrlID(focus) >= CMD_INVISIBLE) {
        // The focus has to leave a lower button before the loop below disables it, or the keyboard
        // would be left on a dead control. The button also gives up its default border, which
        // returns to Ok.
        SendMessage(focus, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        SendDlgItemMessage(dialog, IDOK, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        SetFocus(GetDlgItem(dialog, IDC_TASKLIST));
    }
    for (int id : LowerButtons)
        EnableWindow(GetDlgItem(dialog, id), CurrentFullDialog ? TRUE : FALSE);
    RECT r;
    GetWindowRect(dialog, &r);
    // The added 1 keeps the marker's top pixel row inside the dialog: with the dialog at 100 and
    // the marker at 400, the height becomes 301.
    int16_t bottom = TopOf(GetDlgItem(dialog, CurrentFullDialog ? IDC_FULLMARK : IDC_SHORTMARK));
    MoveWindow(dialog, r.left, r.top, static_cast<int16_t>(r.right - r.left),
               static_cast<int16_t>(bottom - r.top + 1), TRUE);
}

static void GrowBy(HWND window, int16_t delta) {
    RECT r;
    GetWindowRect(window, &r);
    SetWindowPos(window, 0, 0, 0, static_cast<int16_t>(r.right - r.left),
                 static_cast<int16_t>(r.bottom - r.top + delta), SWP_NOMOVE | SWP_NOZORDER);
}

// GetWindowRect answers in screen coordinates but a child is positioned in its parent's client
// area, hence the conversion before delta is added.
static void MoveDownBy(HWND dialog, HWND child, int16_t delta) {
    RECT r;
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(dialog, &p);
    SetWindowPos(child, 0, p.x, static_cast<int16_t>(p.y + delta), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// How far the list must grow (or shrink) to show the configured number of lines: whole lines,
// the full form no taller than the screen, and at least one line.
static int32_t ListHeightChange(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_TASKLIST);
    int16_t wanted = Settings.ShowIcons ? Settings.TasksInListbox1 : Settings.TasksInListbox2;
    if (wanted < 1)
        wanted = 1; // a hand-edited count must not collapse the list
    // A height of 0 must be caught here, because the line counts below divide by it.
    int32_t h = static_cast<uint16_t>(SendMessage(box, LB_GETITEMHEIGHT, 0, 0));
    if (h == 0)
        return 0;
    RECT client;
    GetClientRect(box, &client);
    // Partly visible lines are dropped: a client height of 100 with 16-pixel items gives 6 lines,
    // so a wanted 10 yields a change of 64.
    int32_t lines = static_cast<uint16_t>(client.bottom - client.top) / h;
    int32_t delta = (wanted - lines) * h;
    // The short form is measured as if it were already extended, so that switching to the full
    // form later still fits the screen.
    int32_t full_height = HeightOf(dialog) + (CurrentFullDialog ? 0 : ExtraHeight);
    int32_t screen = GetSystemMetrics(SM_CYSCREEN);
    if (full_height + delta > screen) {
        // Room is cut to whole lines: with 30 pixels left and 16-pixel items the list grows by 16.
        // The lower bound leaves one line even when the screen limit asks for less.
        delta = ((screen - full_height) / h) * h;
        if (delta < (1 - lines) * h)
            delta = (1 - lines) * h;
    }
    return delta;
}

// The change is worked out from the present size, so calling this again with the same settings
// does nothing once the wanted height is reached. The two form markers move with the other
// controls, which keeps ApplyDialogForm correct afterwards.
static void FitTaskListHeight(HWND dialog) {
    int16_t delta = static_cast<int16_t>(ListHeightChange(dialog));
    if (delta == 0)
        return;
    // Children other than the list and the background all move by the same amount, so a control
    // added above the list would move too. The sizing calls leave the Z order alone, which keeps
    // this walk over the siblings steady.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WORD id = GetWindowWord(child, GWW_ID);
        if (id == IDC_TASKLIST || id == IDC_BACKGROUND)
            GrowBy(child, delta);
        else
            MoveDownBy(dialog, child, delta);
    }
    GrowBy(dialog, delta);
}

// Must run while the list box still exists, since the command is executed after the dialog has
// closed. The values are row numbers, not entries; the array lives until RunPass releases the
// Selection.
static void CaptureSelection(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_TASKLIST);
    int16_t count = static_cast<int16_t>(SendMessage(box, LB_GETSELCOUNT, 0, 0));
    Selection.count = 0;
    if (count <= 0)
        return;
    Selection.values = new int16_t[count];
    Selection.count =
        static_cast<int16_t>(SendMessage(box, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                         reinterpret_cast<LPARAM>(Selection.values)));
}

// The order matters: ExtraHeight is measured first because the height calculation uses it, the
// form is applied before the list is fitted, and the dialog is placed once its size is final.
static void InitTaskListDialog(HWND dialog) {
    TaskListDialog = dialog;
    ExtraHeight = static_cast<int16_t>(TopOf(GetDlgItem(dialog, IDC_FULLMARK)) -
                                       TopOf(GetDlgItem(dialog, IDC_SHORTMARK)) + 1);
    ApplyDialogForm(dialog);
    FitTaskListHeight(dialog);
    PlaceDialog(dialog, true, SavedPosition.valid);
    FillTaskListBox(dialog);
    CheckDlgButton(dialog, IDC_SHOWINVISIBLE, CurrentShowInvisible ? 1 : 0);
    CheckDlgButton(dialog, IDC_ARRANGESELECTED, CurrentArrangeOnlySelected ? 1 : 0);
    // One tab stop, in dialog units, lines up the titles behind the mark and tab that
    // FillTaskListBox writes.
    int16_t tab_stop = 10;
    SendDlgItemMessage(dialog, IDC_TASKLIST, LB_SETTABSTOPS, 1,
                       reinterpret_cast<LPARAM>(&tab_stop));
    HWND box = GetDlgItem(dialog, IDC_TASKLIST);
    // The previous procedure is kept because TaskListBoxProc hands it the messages it does not
    // treat itself.
    ListBoxOwnProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(box, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TaskListBoxProc)));
}

// The icon of a window: its class's, else the one it answers for dragging, else the system's.
static HICON IconOf(HWND w) {
    // A window that has gone away while the list is open has no class name to read.
    char class_name[256];
    WNDCLASS wc{};
    if (GetClassName(w, class_name, sizeof class_name) &&
        GetClassInfo(static_cast<HINSTANCE>(GetWindowTask(w)), class_name, &wc) && wc.hIcon)
        return wc.hIcon;
    // This is sent to a window of another program, so drawing the row waits until that program
    // answers.
    if (HICON icon = static_cast<HICON>(SendMessage(w, WM_QUERYDRAGICON, 0, 0)))
        return icon;
    return LoadIcon(GetModuleHandle("USER"), MAKEINTRESOURCE(32647));
}

// Repaints the whole row for a full draw and for a selection change alike, so nothing depends on
// what was there before. Icon and title are asked from the window at each drawing rather than
// stored.
static void DrawTaskItem(const DRAWITEMSTRUCT* item) {
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // This must stay ahead of the use of itemData: an empty list box can report a focus change
    // with no item behind it.
    if (item->itemAction == ODA_FOCUS)
        return; // no focus rectangle is ever drawn
    const TaskEntry* entry = reinterpret_cast<const TaskEntry*>(item->itemData);
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    // The indent runs from left to right across mark, icon and title. Without marks it is 2, so a
    // 32-pixel icon stands at 3 and the title begins 37 pixels in.
    int16_t indent = 2;
    if (CurrentShowInvisible) {
        if (!entry->visible) {
            RECT mark = r;
            mark.left = static_cast<int16_t>(mark.left + 2);
            DrawText(dc, "\xA4", 1, &mark, DT_SINGLELINE | DT_VCENTER);
        }
        // The mark's width is reserved for visible windows too, so that icons and titles stay
        // aligned between rows.
        indent = static_cast<int16_t>(LOWORD(GetTextExtent(dc, "\xA4", 1)) + 4);
    }
    DrawIcon(dc, static_cast<int16_t>(indent + 1), static_cast<int16_t>(r.top + 1),
             IconOf(entry->window));
    indent = static_cast<int16_t>(indent + GetSystemMetrics(SM_CXICON) + 3);
    char title[256];
    GetWindowText(entry->window, title, sizeof title);
    r.left = static_cast<int16_t>(r.left + indent);
    DrawText(dc, title, -1, &r, DT_SINGLELINE | DT_VCENTER);
}

// The settings a command may change, as they were before it.
struct CommandSnapshot {
    // AfterCommand compares each of these. A new setting that affects the open dialog has to be
    // added here, in TakeSnapshot and in AfterCommand.
    bool ShowInvisible, ArrangeOnlySelected, ShowIcons, ShowFullDialog, UsePatternInDialogs;
    int16_t SortTasks, PlaceInvisible, TasksInListbox1, TasksInListbox2, HistoryLength;
};

// The values are matched to the fields by position; two of the same type in the wrong order would
// still compile.
static CommandSnapshot TakeSnapshot() {
    return {Settings.ShowInvisible,  Settings.ArrangeOnlySelected, Settings.ShowIcons,
            Settings.ShowFullDialog, Settings.UsePatternInDialogs, Settings.SortTasks,
            Settings.PlaceInvisible, Settings.TasksInListbox1,     Settings.TasksInListbox2,
            Settings.HistoryLength};
}

// The box is emptied first because rows with icons point into the list about to be released.
// Sorting comes before filling, since rows are added in list order.
static void RebuildTaskList(HWND dialog) {
    SendDlgItemMessage(dialog, IDC_TASKLIST, LB_RESETCONTENT, 0, 0);
    ReleaseTaskList();
    BuildTaskList(dialog);
    ApplyTaskOrder();
    FillTaskListBox(dialog);
}

// Brings the open dialog in line with settings a command has changed.
static void AfterCommand(HWND dialog, const CommandSnapshot& before) {
    // Only a shorter history needs work; a longer one simply has room to grow.
    if (Settings.HistoryLength < before.HistoryLength)
        TrimCommandHistory(before.HistoryLength, Settings.HistoryLength);
    if (Settings.ShowIcons != before.ShowIcons ||
        Settings.UsePatternInDialogs != before.UsePatternInDialogs) {
        // RunPass clears this flag before showing the dialog, so setting it here lasts until the
        // main loop tests it. The posted cancel ends this dialog, and the next pass picks template
        // and pattern from Settings.
        ReshowRequested = true; // another template or pattern: a fresh dialog
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (Settings.ShowInvisible != before.ShowInvisible) {
        // The Current values belong to the open dialog, while Settings holds the saved choice. The
        // dialog's own check boxes change the former alone, so a temporary choice stands until the
        // matching setting changes.
        CurrentShowInvisible = Settings.ShowInvisible;
        RefillTaskListBox(dialog);
        CheckDlgButton(dialog, IDC_SHOWINVISIBLE, CurrentShowInvisible ? 1 : 0);
    }
    if (Settings.ArrangeOnlySelected != before.ArrangeOnlySelected) {
        CurrentArrangeOnlySelected = Settings.ArrangeOnlySelected;
        CheckDlgButton(dialog, IDC_ARRANGESELECTED, CurrentArrangeOnlySelected ? 1 : 0);
    }
    if (Settings.ShowFullDialog != before.ShowFullDialog) {
        CurrentFullDialog = Settings.ShowFullDialog;
        ApplyDialogForm(dialog);
    }
    if (Settings.SortTasks != before.SortTasks || Settings.PlaceInvisible != before.PlaceInvisible)
        RebuildTaskList(dialog);
    // Each template has a line count of its own, and a change to the unused one leaves the dialog
    // alone. ShowIcons cannot differ from the snapshot here, as that case has returned above.
    bool lines_changed = Settings.ShowIcons ? Settings.TasksInListbox1 != before.TasksInListbox1
                                            : Settings.TasksInListbox2 != before.TasksInListbox2;
    if (lines_changed) {
        FitTaskListHeight(dialog);
        PlaceDialog(dialog, true, false);
    }
}

// DialogBox returns when the dialog has closed, so the procedure instance stays valid for as long
// as it is called.
static void RunModal(int template_id, DLGPROC proc) {
    FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(proc), HInstance);
    DialogBox(HInstance, MAKEINTRESOURCE(template_id), 0, reinterpret_cast<DLGPROC>(instance));
    FreeProcInstance(instance);
}

static void ToggleSetting(bool& setting) {
    setting = !setting;
    SaveSettings();
}

// Ids with a case here keep the dialog open. Any other id closes it and becomes the result that
// RunPass executes, so a new control that sends notifications needs its own case.
static void HandleCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDC_TASKLIST:
        // Posting lets the list box finish with the double click before the command closes the
        // dialog. Its other notifications end here without effect.
        if (HIWORD(lParam) == LBN_DBLCLK)
            PostMessage(dialog, WM_COMMAND, CMD_SWITCHTO, 0);
        break;
    case IDC_SHOWINVISIBLE:
        CurrentShowInvisible = !CurrentShowInvisible;
        RefillTaskListBox(dialog);
        CheckDlgButton(dialog, IDC_SHOWINVISIBLE, CurrentShowInvisible ? 1 : 0);
        break;
    case IDC_ARRANGESELECTED:
        CurrentArrangeOnlySelected = !CurrentArrangeOnlySelected;
        CheckDlgButton(dialog, IDC_ARRANGESELECTED, CurrentArrangeOnlySelected ? 1 : 0);
        break;
    case IDC_FULLFORM:
        CurrentFullDialog = !CurrentFullDialog;
        ApplyDialogForm(dialog);
        break;
    case IDC_OPTIONS:
        // Whatever differs in Settings when the modal dialog returns is applied by AfterCommand,
        // because the snapshot was taken before this call.
        RunModal(DLG_OPTIONS, OptionsDlgProc);
        break;
    case IDC_ABOUT:
        RunModal(DLG_ABOUT, AboutDlgProc);
        break;
    case IDC_OPT_SHOWICONS:
        ToggleSetting(Settings.ShowIcons);
        break;
    case IDC_OPT_SHOWINVISIBLE:
        ToggleSetting(Settings.ShowInvisible);
        break;
    case IDC_OPT_SHOWFULLDIALOG:
        ToggleSetting(Settings.ShowFullDialog);
        break;
    case IDC_OPT_MINIMIZEOTHERS:
        ToggleSetting(Settings.MinimizeOthers);
        break;
    case IDC_OPT_SAVEPOSITION:
        ToggleSetting(Settings.SavePosition);
        break;
    case IDC_OPT_ARRANGESELECTED:
        ToggleSetting(Settings.ArrangeOnlySelected);
        break;
    case IDC_OPT_CLOSEONLYIFSWITCHING:
        ToggleSetting(Settings.CloseOnlyIfSwitchingTasks);
        break;
    case IDC_OPT_USEPATTERN:
        ToggleSetting(Settings.UsePatternInDialogs);
        break;
    case IDC_OPT_DONTSORT:
    case IDC_OPT_SORTALPHABETICALLY:
    case IDC_OPT_SORTREVERSE:
        // The setting is the distance from the first id, so the three ids must stay consecutive:
        // the first gives 0, the third 2. The popup menu adds the same base to find the item to
        // check.
        Settings.SortTasks = static_cast<int16_t>(id - IDC_OPT_DONTSORT);
        SaveSettings();
        break;
    case IDC_OPT_PLACENORMAL:
    case IDC_OPT_PLACEATBEGINNING:
    case IDC_OPT_PLACEATEND:
        Settings.PlaceInvisible = static_cast<int16_t>(id - IDC_OPT_PLACENORMAL);
        SaveSettings();
        break;
    default:
        CaptureSelection(dialog);
        EndDialog(dialog, static_cast<int16_t>(id));
        break;
    }
}

LRESULT TaskListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitTaskListDialog(dialog);
        return TRUE;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        item->itemWidth = 0;
        // One pixel is left above and below the icon, which DrawTaskItem draws at top + 1. For a
        // box with fixed-height items this message comes before WM_INITDIALOG, so it must not rely
        // on anything set up there.
        item->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYICON) + 2);
        return FALSE;
    }
    case WM_DRAWITEM:
        DrawTaskItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return FALSE;
    case WM_COMMAND: {
        CommandSnapshot before = TakeSnapshot();
        HandleCommand(dialog, wParam, lParam);
        AfterCommand(dialog, before);
        return TRUE;
    }
    case WM_ACTIVATEAPP:
        // Losing activation takes the same path as Cancel, posted so that the switch to the other
        // application is not held up.
        if (wParam == 0) // another application becomes active
            PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return FALSE;
    case WM_DESTROY: {
        RECT r;
        GetWindowRect(dialog, &r);
        // The window still has its rectangle at this point. The next showing in this run finds the
        // position valid and passes that on to PlaceDialog.
        SavedPosition = {r.left, r.top, true};
        return FALSE;
    }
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

// The template is chosen once per showing, which is why a change of ShowIcons needs a new dialog.
// The call blocks until EndDialog supplies the command id.
int16_t ShowTaskListDialog() {
    FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(&TaskListDlgProc), HInstance);
    int16_t result = static_cast<int16_t>(
        DialogBox(HInstance, MAKEINTRESOURCE(Settings.ShowIcons ? DLG_TASKLISTICONS : DLG_TASKLIST),
                  0, reinterpret_cast<DLGPROC>(proc)));
    FreeProcInstance(proc);
    return result;
}

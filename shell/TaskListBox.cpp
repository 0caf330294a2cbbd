// TaskListBox.cpp: the popup menu with its check marks, and selecting by a title's first letter.
#include "shell/TaskListBox.h"

#include "appearance/ProgramInstance.h"
#include "model/TaskList.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "shell/ProgramState.h"

WNDPROC ListBoxOwnProc = nullptr;

// Sets a check mark on an item when its condition holds; the loaded menu has none.
static void CheckWhen(HMENU menu, int16_t id, bool condition) {
    if (condition)
        CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
}

static void ShowPopupMenu() {
    HMENU menu = LoadMenu(HInstance, MAKEINTRESOURCE(MENU_TASKLIST));
    HMENU popup = GetSubMenu(menu, 0);
    CheckWhen(popup, IDC_SHOWINVISIBLE, CurrentShowInvisible);
    CheckWhen(popup, IDC_OPT_SHOWINVISIBLE, Settings.ShowInvisible);
    CheckWhen(popup, IDC_OPT_SHOWICONS, Settings.ShowIcons);
    CheckWhen(popup, IDC_OPT_SHOWFULLDIALOG, Settings.ShowFullDialog);
    CheckWhen(popup, IDC_ARRANGESELECTED, CurrentArrangeOnlySelected);
    CheckWhen(popup, IDC_OPT_ARRANGESELECTED, Settings.ArrangeOnlySelected);
    CheckWhen(popup, IDC_OPT_MINIMIZEOTHERS, Settings.MinimizeOthers);
    CheckWhen(popup, IDC_OPT_CLOSEONLYIFSWITCHING, Settings.CloseOnlyIfSwitchingTasks);
    CheckWhen(popup, IDC_OPT_SAVEPOSITION, Settings.SavePosition);
    CheckWhen(popup, IDC_OPT_USEPATTERN, Settings.UsePatternInDialogs);
    // Values outside 0 to 2 mark whatever item has that number, or none.
    CheckWhen(popup, static_cast<int16_t>(IDC_OPT_DONTSORT + Settings.SortTasks), true);
    CheckWhen(popup, static_cast<int16_t>(IDC_OPT_PLACENORMAL + Settings.PlaceInvisible), true);
    POINT cursor;
    GetCursorPos(&cursor);
    TrackPopupMenu(popup, TPM_CENTERALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, TaskListDialog,
                   nullptr);
    DestroyMenu(menu);
}

static unsigned char Folded(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// Selects the first shown entry after the current item whose title begins with the typed
// character, else the first such entry from the top; nothing when no title matches.
static void TypeAhead(HWND box, unsigned char typed) {
    int16_t current = static_cast<int16_t>(SendMessage(box, LB_GETCURSEL, 0, 0));
    int16_t found = -1;
    int16_t index = 0;
    for (TaskEntry* e = TaskList; e && found <= current; e = e->next) {
        if (!IsShownEntry(e))
            continue;
        char first[3];
        GetWindowText(e->window, first, sizeof first);
        if (Folded(typed) == Folded(static_cast<unsigned char>(first[0]))) {
            if (found == -1 || index > current)
                found = index;
        }
        ++index;
    }
    if (found == -1)
        return;
    PostMessage(box, LB_SETSEL, FALSE, -1);
    PostMessage(box, LB_SETSEL, TRUE, found);
}

LRESULT TaskListBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_RBUTTONDOWN:
        ShowPopupMenu(); // not passed on: the selection stays as it was
        return 0;
    case WM_CHAR:
        TypeAhead(box, LOBYTE(wParam));
        return 0;
    default:
        return CallWindowProc(ListBoxOwnProc, box, message, wParam, lParam);
    }
}

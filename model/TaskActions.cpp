// TaskActions.cpp: what each command of the task list does to the windows and the desktop.
#include "model/TaskActions.h"

#include "model/TaskList.h"
#include "resources/EditionTexts.h"
#include "settings/Settings.h"

#include <cstring>

// Switches to the windows of the Selection, the last first, so that the first selected window
// ends in front and active. A hidden window is shown first.
static void SwitchToSelection() {
    for (int16_t i = static_cast<int16_t>(Selection.count - 1); i >= 0; --i) {
        HWND w = WindowAtShownIndex(Selection.values[i]);
        if (!w)
            continue;
        if (!IsWindowVisible(w))
            ShowWindow(w, SW_SHOW);
        SwitchToThisWindow(GetLastActivePopup(w), TRUE);
    }
}

// Minimises the shown entries that are not selected; entries shown only because invisible
// windows are shown are counted but never minimised.
static void MinimizeOthers() {
    int16_t index = 0;
    for (TaskEntry* e = TaskList; e; e = e->next) {
        if (!IsShownEntry(e))
            continue;
        if (IsNotSelected(index) && e->visible && !IsIconic(e->window))
            SendMessage(e->window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ++index;
    }
}

static void MinimizeAll() {
    for (TaskEntry* e = TaskList; e; e = e->next)
        if (e->visible && !IsIconic(e->window))
            SendMessage(e->window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

static void ArrangeCall(int16_t command) {
    HWND desktop = GetDesktopWindow();
    if (command == CMD_CASCADE)
        CascadeChildWindows(desktop, 0);
    else
        TileChildWindows(desktop,
                         command == CMD_TILEVERTICAL ? MDITILE_VERTICAL : MDITILE_HORIZONTAL);
}

// Cascade or tile only the selected windows: hide the others for the call, restore the
// selected icons, arrange, show what was hidden, switch to the selection.
static void ArrangeSelected(int16_t command) {
    HWND active = GetActiveWindow();
    for (HWND parent = GetParent(active); parent; parent = GetParent(active))
        active = parent;
    HWND focus = GetFocus();
    int16_t index = 0;
    for (TaskEntry* e = TaskList; e; e = e->next) {
        if (!IsShownEntry(e))
            continue;
        if (e->visible) {
            bool iconic = IsIconic(e->window) != 0;
            bool selected = !IsNotSelected(index);
            if (!selected && !iconic)
                ShowWindow(e->window, SW_HIDE);
            else if (selected && iconic)
                ShowWindow(e->window, SW_SHOWNOACTIVATE);
        }
        ++index;
    }
    SetActiveWindow(active);
    ArrangeCall(command);
    bool active_was_selected = false;
    for (int16_t i = 0; i < Selection.count; ++i)
        if (WindowAtShownIndex(Selection.values[i]) == active)
            active_was_selected = true;
    for (TaskEntry* e = TaskList; e; e = e->next)
        if (e->visible && !IsWindowVisible(e->window))
            ShowWindow(e->window, SW_SHOW);
    SwitchToSelection();
    if (active_was_selected)
        SetFocus(focus);
}

void BuildKillQuestion(const char* title, char* question, int size) {
    int prefix = lstrlen(TxtKillPrefix), suffix = lstrlen(TxtKillSuffix);
    int room = size - 1 - prefix - suffix; // the title is cut; prefix and suffix stay whole
    int length = lstrlen(title);
    if (length > room)
        length = room > 0 ? room : 0;
    lstrcpy(question, TxtKillPrefix);
    std::memcpy(question + prefix, title, static_cast<size_t>(length));
    lstrcpy(question + prefix + length, TxtKillSuffix);
}

static void AskAndKill(HWND w) {
    MessageBeep(MB_ICONQUESTION);
    char title[256];
    GetWindowText(w, title, sizeof title);
    char question[256];
    BuildKillQuestion(title, question, sizeof question);
    if (MessageBox(0, question, "Plenwick", MB_ICONQUESTION | MB_YESNO) == IDYES)
        TerminateApp(GetWindowTask(w), NO_UAE_BOX);
}

static void ActOnWindow(int16_t command, HWND w) {
    switch (command) {
    case CMD_ENDTASK:
        if (!IsWinOldApTask(GetWindowTask(w)))
            SwitchToThisWindow(GetLastActivePopup(w), TRUE);
        PostMessage(w, WM_CLOSE, 0, 0);
        break;
    case CMD_MINIMIZE:
        if (!IsIconic(w))
            SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case CMD_INVISIBLE:
        ShowWindow(w, SW_HIDE);
        break;
    case CMD_VISIBLE:
        ShowWindow(w, SW_SHOW);
        break;
    case CMD_ONTOP:
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        break;
    case CMD_NOTONTOP:
        // HWND_BOTTOM, not HWND_NOTOPMOST: the window leaves the band and goes to the bottom.
        SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        SwitchToThisWindow(GetLastActivePopup(GetTopWindow(0)), FALSE);
        break;
    case CMD_KILL:
        AskAndKill(w);
        break;
    default:
        break;
    }
}

static void ActOnSelection(int16_t command) {
    for (int16_t i = static_cast<int16_t>(Selection.count - 1); i >= 0; --i) {
        HWND w = WindowAtShownIndex(Selection.values[i]);
        if (w) // an index outside the shown entries names no window
            ActOnWindow(command, w);
    }
}

void ExecuteCommand(int16_t command) {
    // Released on every path, also when ending Windows leaves this call for good.
    struct SelectionRelease {
        ~SelectionRelease() { ReleaseSelection(); }
    } release;
    switch (command) {
    case CMD_SWITCHTO:
        SwitchToSelection();
        if (Settings.MinimizeOthers)
            MinimizeOthers();
        break;
    case CMD_MINIMIZEOTHERS:
        MinimizeOthers();
        break;
    case CMD_MINIMIZEALL:
        MinimizeAll();
        break;
    case CMD_CASCADE:
    case CMD_TILEVERTICAL:
    case CMD_TILEHORIZONTAL:
        if (CurrentArrangeOnlySelected)
            ArrangeSelected(command);
        else
            ArrangeCall(command);
        break;
    case CMD_ARRANGEICONS:
        ArrangeIconicWindows(GetDesktopWindow());
        break;
    case CMD_RUN:
        break; // the main loop has shown the Run dialog: it lives in the layer above
    case CMD_EXITWINDOWS:
        ExitWindows(0, 0);
        break;
    default:
        if (Selection.count > 0)
            ActOnSelection(command);
        break;
    }
}

// WinMain.cpp: the program's entry: start-up, the main loop and the end of a run.
#include "appearance/Ctl3dBinding.h"
#include "appearance/DialogColouring.h"
#include "appearance/DlgElement.h"
#include "appearance/ProgramInstance.h"
#include "model/TaskActions.h"
#include "model/TaskList.h"
#include "resources/EditionTexts.h"
#include "settings/Settings.h"
#include "shell/MainLoop.h"
#include "shell/ProgramState.h"
#include "shell/RunDialog.h"
#include "shell/TaskListDialog.h"

#include <new>

TaskListDialogRunner RunTaskListDialog = ShowTaskListDialog;

bool RunPass() {
    // The list and the Selection belong to this pass, also when it is left early.
    struct PassRelease {
        ~PassRelease() {
            ReleaseSelection();
            ReleaseTaskList();
        }
    } release;
    lstrcpy(PatternName, Settings.UsePatternInDialogs ? "DlgPattern" : "");
    BuildTaskList(0);
    ApplyTaskOrder();
    ReshowRequested = false;
    int16_t result = RunTaskListDialog();
    if (result == -1) {
        // No dialog: no command, and no new showing, or a lasting failure would loop forever.
        ReshowRequested = false;
        return false;
    }
    if (Settings.CloseOnlyIfSwitchingTasks && result != CMD_SWITCHTO && result != CMD_CANCEL &&
        result != CMD_ENDTASK)
        ReshowRequested = true;
    if (result == CMD_RUN)
        ShowRunDialog(); // while the Selection is still held, as for every other command
    ExecuteCommand(result);
    return true;
}

static int RunPlenwick() {
    LoadFrameBrushes();
    RegisterDlgElementClass();
    if (HPrevInst != 0)
        return 0; // another instance runs on this desktop
    TaskList = nullptr;
    ActiveAtEnumeration = 0;
    Ctl3dModule = 0; // a fresh run has no library yet
    Ctl3dInUse = ReadBoolSetting(UseCtl3dKey, true);
    if (Ctl3dInUse)
        Ctl3dInUse = StartCtl3d();
    LoadSettings();
    bool shown = false;
    ReshowRequested = true;
    while (ReshowRequested)
        shown |= RunPass();
    // A run in which the dialog never showed has no position of its own to keep.
    if (Settings.SavePosition && shown)
        WritePosition();
    if (Ctl3dInUse)
        FreeCtl3d();
    return 0;
}

// What a second instance changes before it ends. Each instance of a Windows 3.x program had
// data of its own; here a second instance on the same desktop shares the first one's, so it
// gives back what it changed.
struct InstanceData {
    HINSTANCE instance, previous;
    bool colouring;
    char pattern[sizeof PatternName];
};

static InstanceData SaveInstanceData() {
    InstanceData data{HInstance, HPrevInst, ColouringEnabled, {}};
    lstrcpy(data.pattern, PatternName);
    return data;
}

static void RestoreInstanceData(const InstanceData& data) {
    HInstance = data.instance;
    HPrevInst = data.previous;
    ColouringEnabled = data.colouring;
    lstrcpy(PatternName, data.pattern);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int) {
    InstanceData first = SaveInstanceData();
    HInstance = instance;
    HPrevInst = previousInstance;
    if (previousInstance) {
        int code = RunPlenwick(); // ends at once, after the start-up every instance makes
        RestoreInstanceData(first);
        return code;
    }
    try {
        return RunPlenwick();
    } catch (const std::bad_alloc&) {
        MessageBox(0, TxtOutOfMemory, "Plenwick", MB_OK | MB_ICONHAND | MB_SYSTEMMODAL);
        return 203;
    }
}

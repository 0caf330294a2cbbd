// Programs.cpp: tasks: running programs, simulated applications, ending tasks and Windows.
#include "desktop/kernel/Programs.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/messages/Messaging.h"
#include "desktop/outside/OutsideWindows.h"
#include "desktop/windows/WindowTree.h"

#include <vector>

namespace desktop {

static void DestroyTaskWindows(Desktop& desktop, HTASK task) {
    WindowManager& wm = desktop.Windows();
    std::vector<HWND> tops = wm.Get(wm.DesktopWindow()).children;
    for (HWND top : tops)
        if (Window* w = wm.Find(top); w && w->task == task)
            DestroyWindowIn(desktop, top);
}

int RunProgram(Desktop& desktop, const std::string& module_name, std::span<const uint8_t> resources,
               ProgramEntry entry, const std::string& command_line, int show_command) {
    std::string module = UpperAscii(module_name);
    HINSTANCE instance = desktop.Handles().Allocate(HandleKind::Module);
    if (instance == 0)
        return 255;
    desktop.Modules().Add(instance, module, resources);
    HTASK task = desktop.Tasks().Create(desktop, module, instance);
    if (task == 0) {
        desktop.Modules().Remove(instance);
        desktop.Handles().Release(instance);
        return 255;
    }
    HTASK other = desktop.Tasks().OtherWithModule(module, task);
    HINSTANCE previous = other ? desktop.Tasks().Find(other)->instance : 0;
    // Whatever way the entry is left, the task's windows, the task and its module go.
    struct Cleanup {
        Desktop& desktop;
        HTASK task, caller;
        HINSTANCE instance;
        ~Cleanup() {
            DestroyTaskWindows(desktop, task);
            desktop.Tasks().Remove(desktop, task);
            desktop.Modules().Remove(instance);
            desktop.Handles().Release(instance);
            desktop.Tasks().SetCurrent(caller);
        }
    } cleanup{desktop, task, desktop.Tasks().Current(), instance};
    desktop.Tasks().SetCurrent(task);
    std::string line = command_line;
    try {
        return entry(instance, previous, line.data(), show_command);
    } catch (const TaskTerminated& t) {
        if (t.task != task)
            throw;
        return 0;
    }
}

HTASK CreateSimulatedTask(Desktop& desktop, const std::string& module_name, bool dos_program) {
    std::string module = UpperAscii(module_name);
    HINSTANCE instance = desktop.Handles().Allocate(HandleKind::Module);
    desktop.Modules().Add(instance, module, {});
    HTASK task = desktop.Tasks().Create(desktop, module, instance);
    Task* t = desktop.Tasks().Find(task);
    t->simulated = true;
    t->dos_program = dos_program;
    return task;
}

} // namespace desktop

using namespace desktop;

HTASK GetWindowTask(HWND hwnd) {
    Window* w = Desktop::The().Windows().Find(hwnd);
    return w ? w->task : 0;
}

HTASK GetCurrentTask() {
    return Desktop::The().Tasks().Current();
}

BOOL IsWinOldApTask(HTASK task) {
    Task* t = Desktop::The().Tasks().Find(task);
    return t && t->dos_program ? TRUE : FALSE;
}

void TerminateApp(HTASK task, WORD) {
    Desktop& d = Desktop::The();
    Task* t = d.Tasks().Find(task);
    if (!t || t->ended)
        return;
    t->ended = true;
    t->queue.clear();
    if (t->outside)
        RequestOutsideKill(d, task); // its windows here are stand-ins: the program is elsewhere
    DestroyTaskWindows(d, task);
    if (task == d.Tasks().Current())
        throw TaskTerminated{task}; // the calling task itself: it does not return
    if (Task* again = d.Tasks().Find(task); again && again->simulated) {
        HINSTANCE instance = again->instance;
        d.Outside().RemoveTask(task);
        d.Tasks().Remove(d, task);
        d.Modules().Remove(instance);
        d.Handles().Release(instance);
    }
}

BOOL ExitWindows(DWORD, UINT) {
    Desktop& d = Desktop::The();
    WindowManager& wm = d.Windows();
    std::vector<HWND> tops = wm.Get(wm.DesktopWindow()).children;
    std::vector<HWND> asked;
    bool refused = false;
    for (HWND top : tops) {
        if (!wm.Find(top))
            continue;
        asked.push_back(top);
        if (!SendTo(d, top, WM_QUERYENDSESSION, 0, 0)) {
            refused = true;
            break;
        }
    }
    for (HWND top : asked)
        if (wm.Find(top))
            SendTo(d, top, WM_ENDSESSION, refused ? FALSE : TRUE, 0);
    if (refused)
        return FALSE;
    d.EndSession();
    throw SessionEnded{};
}

// Hooks.cpp: installing, removing and calling hooks.
#include "desktop/windows/Hooks.h"

#include "desktop/Desktop.h"

#include <algorithm>

namespace desktop {

static bool Applies(Desktop& desktop, const Hook& hook, int kind) {
    if (hook.kind != kind)
        return false;
    if (hook.task == 0)
        return true;
    Task* task = desktop.Tasks().Find(hook.task);
    return hook.task == desktop.Tasks().Current() && task && !task->ended;
}

// The first hook at or after position from that applies; size() when none.
static size_t NextApplying(Desktop& desktop, size_t from, int kind) {
    std::vector<Hook>& hooks = desktop.Windows().hooks.hooks;
    while (from < hooks.size() && !Applies(desktop, hooks[from], kind))
        ++from;
    return from;
}

static LRESULT CallFrom(Desktop& desktop, size_t from, int kind, int code, WPARAM wParam,
                        LPARAM lParam) {
    std::vector<Hook>& hooks = desktop.Windows().hooks.hooks;
    size_t at = NextApplying(desktop, from, kind);
    if (at == hooks.size())
        return 0;
    // Copied: the hook may install or remove hooks while it runs.
    HOOKPROC proc = hooks[at].proc;
    return proc ? proc(code, wParam, lParam) : 0;
}

LRESULT CallHookChain(Desktop& desktop, int kind, int code, WPARAM wParam, LPARAM lParam) {
    return CallFrom(desktop, 0, kind, code, wParam, lParam);
}

static std::vector<Hook>::iterator FindHook(std::vector<Hook>& hooks, HHOOK hook) {
    return std::find_if(hooks.begin(), hooks.end(),
                        [hook](const Hook& h) { return h.handle == hook; });
}

} // namespace desktop

using namespace desktop;

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE instance, HTASK task) {
    // Computer-based-training hooks are the only ones the window system calls; a hook of
    // another kind would never run, so it is refused.
    Desktop& d = Desktop::The();
    if (kind != WH_CBT || proc == nullptr)
        return 0;
    if (task != 0 && !d.Tasks().Find(task))
        return 0;
    HookTable& table = d.Windows().hooks;
    Hook hook{table.next_handle++, kind, proc, instance, task};
    table.hooks.insert(table.hooks.begin(), hook);
    return hook.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    std::vector<Hook>& hooks = Desktop::The().Windows().hooks.hooks;
    auto it = FindHook(hooks, hook);
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    Desktop& d = Desktop::The();
    std::vector<Hook>& hooks = d.Windows().hooks.hooks;
    auto it = FindHook(hooks, hook);
    if (it == hooks.end())
        return 0;
    int kind = it->kind;
    return CallFrom(d, static_cast<size_t>(it - hooks.begin()) + 1, kind, code, wParam, lParam);
}

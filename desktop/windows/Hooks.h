// Hooks.h: the hook chains (SetWindowsHookEx) and calling them from the window system.
#pragma once

#include "platform/User.h"

#include <vector>

namespace desktop {

class Desktop;

struct Hook {
    HHOOK handle = 0;
    int kind = 0;
    HOOKPROC proc = nullptr;
    HINSTANCE instance = 0;
    HTASK task = 0; // 0: every task
};

struct HookTable {
    std::vector<Hook> hooks; // newest first: the order in which a chain is called
    HHOOK next_handle = 1;
};

// Calls the chain of that kind for the current task, from its newest hook; 0 when no hook
// applies. A hook of a task that has ended is passed over: its code may be gone.
LRESULT CallHookChain(Desktop& desktop, int kind, int code, WPARAM wParam, LPARAM lParam);

} // namespace desktop

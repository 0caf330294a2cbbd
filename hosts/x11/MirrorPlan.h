// MirrorPlan.h: which of our top-level windows the X display should show and how, read from the
// window tree, and the steps that bring the X windows there from what was done before: computed
// first, then done, so that nothing is unmapped and mapped again within one sync.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace desktop {
class Desktop;
}

namespace hosts::x11 {

// Managed windows belong to the window manager (dialogs, message boxes); override-redirect
// windows are placed by us alone and hold the pointer while shown (popup menus, drop-down lists).
enum class MirrorKind { Managed, OverrideRedirect };

// The kind of X window that a top-level window of this class needs.
MirrorKind KindOfClass(std::string_view class_name);

// A top-level window of ours as the X display should show it.
struct WantedMirror {
    HWND hwnd = 0;
    MirrorKind kind = MirrorKind::Managed;
    desktop::Box rect; // screen coordinates, which are the root window's
    bool shown = false;
    bool topmost = false;
    HWND owner = 0;
    std::string title; // code page 1252

    bool operator==(const WantedMirror&) const = default;
};

// Every top-level window of the desktop's own (not those standing for other clients' windows),
// the bottom of the Z order first.
std::vector<WantedMirror> WantedMirrors(desktop::Desktop& desktop);

// What to do to the X windows; each list names windows in the wanted order, bottom first.
struct MirrorPlan {
    std::vector<HWND> destroy;       // gone from the desktop
    std::vector<HWND> create;        // shown for the first time; mapped too
    std::vector<HWND> move;          // another rectangle
    std::vector<HWND> retitle;       // another title
    std::vector<HWND> reown;         // another owner (WM_TRANSIENT_FOR)
    std::vector<HWND> restate;       // topmost changed
    std::vector<HWND> map;           // shown again
    std::vector<HWND> unmap;         // hidden
    std::vector<HWND> restack;       // the shown windows bottom first, when their order changed
    std::vector<WantedMirror> after; // the windows that have an X window once the plan is done

    bool Empty() const {
        return destroy.empty() && create.empty() && move.empty() && retitle.empty() &&
               reown.empty() && restate.empty() && map.empty() && unmap.empty() && restack.empty();
    }
};

// The steps from the windows as last done (done: a plan's after) to the wanted ones. A window
// gets an X window once it is first shown and keeps it, unmapped while hidden, until it is gone.
// A window newly mapped comes out on top of those of its kind, as the X server and the window
// managers put it; the restack list is given only when that order is not the wanted one.
MirrorPlan PlanMirrors(const std::vector<WantedMirror>& done,
                       const std::vector<WantedMirror>& wanted);

} // namespace hosts::x11

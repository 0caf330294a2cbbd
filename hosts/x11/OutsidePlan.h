// OutsidePlan.h: what to ask the window manager so that the other clients' windows become what a
// program's command made of their stand-ins in the window tree: the net difference between the
// windows as mirrored and as they are now, computed first and then sent, so that a window the
// command hid for a moment and showed again is never unmapped on the screen.
#pragma once

#include "desktop/outside/OutsideWindows.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace hosts::x11 {

struct OutsidePlan {
    std::vector<uint32_t> hide;     // withdrawn, marked so that they stay listed as hidden
    std::vector<uint32_t> show;     // mapped again, put back at their frame
    std::vector<uint32_t> minimize; // iconified
    std::vector<uint32_t> restore;  // brought back from icons
    std::vector<std::pair<uint32_t, desktop::Box>> move; // their frames' new rectangles
    std::vector<uint32_t> above;                         // always on top from now on
    std::vector<uint32_t> not_above;                     // no longer
    std::vector<uint32_t> restack; // the shown windows bottom first, when their order changed
    uint32_t activate = 0;         // the window to activate; 0: the activation did not change

    bool Empty() const {
        return hide.empty() && show.empty() && minimize.empty() && restore.empty() &&
               move.empty() && above.empty() && not_above.empty() && restack.empty() &&
               activate == 0;
    }
};

// Both lists bottom first; windows in only one of them (made or destroyed meanwhile) take no
// step here. A minimised window's frame is where it comes back to: it moves only once restored.
OutsidePlan PlanOutside(const std::vector<desktop::OutsideWindow>& mirrored,
                        uint32_t mirrored_active, const std::vector<desktop::OutsideWindow>& now,
                        uint32_t now_active);

} // namespace hosts::x11

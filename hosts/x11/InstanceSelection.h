// InstanceSelection.h: one Plenwick per display: a selection named for the screen, owned by the
// running instance for as long as it runs (the ICCCM manager-selection convention).
#pragma once

#include "hosts/x11/X11Atoms.h"

namespace hosts::x11 {

enum class InstanceClaim {
    Ours,   // we hold the selection now
    Taken,  // another instance runs on this display
    Failed, // the display went away
};

// Looks for an owner of the selection; when there is none, takes it for window (a window of
// ours that selects PropertyChange events, unmapped) with a time stamp from the server, and
// checks that it holds it. Tells the other clients (MANAGER on the root) when it took it.
InstanceClaim ClaimInstance(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window);

} // namespace hosts::x11

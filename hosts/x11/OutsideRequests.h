// OutsideRequests.h: carrying out through the window manager what a command did to the other
// clients' windows (the requests of X11-desktop task lists: EWMH client messages to the root
// window, source 2), and what only their programs can answer (close, kill).
#pragma once

#include "desktop/outside/OutsideWindows.h"
#include "hosts/x11/ClientList.h"
#include "hosts/x11/OutsidePlan.h"

#include <vector>

namespace hosts::x11 {

struct OutsideAtoms {
    xcb_atom_t moveresize = 0, restack = 0, wm_state = 0, state_above = 0, maximized_vert = 0,
               maximized_horz = 0, change_state = 0, active_window = 0, close_window = 0,
               current_desktop = 0, hidden_mark = 0, wm_protocols = 0, wm_delete_window = 0;
};
bool InternOutsideAtoms(const XcbConnection& x, OutsideAtoms& atoms);

// Sends the plan's requests; nothing waits for the window manager. known: the windows as last
// read (for their frame extents and virtual desktops); time: of the user's last input.
void CarryOut(const XcbConnection& x, const OutsideAtoms& atoms, const OutsidePlan& plan,
              const ClientSnapshot& known, xcb_timestamp_t time);
// Asks the windows to close (their programs may refuse; a window whose program cannot be asked,
// without WM_DELETE_WINDOW, is left as it is), ends their programs, or asks the
// session manager to end the session (without one, says so on standard error: nothing ends).
void CarryOut(const XcbConnection& x, const OutsideAtoms& atoms,
              const std::vector<desktop::OutsideRequest>& requests, xcb_timestamp_t time);

} // namespace hosts::x11

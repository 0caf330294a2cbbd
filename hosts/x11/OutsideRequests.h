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
               current_desktop = 0, hidden_mark = 0, wm_protocols = 0, wm_delete_window = 0,
               take_focus = 0;
};
bool InternOutsideAtoms(const XcbConnection& x, OutsideAtoms& atoms);

// Sends the plan's requests; nothing waits for the window manager. known: the windows as last
// read (for their frame extents and virtual desktops; without a window manager the requests act
// on the windows themselves); time: of the user's last input.
void CarryOut(const XcbConnection& x, const OutsideAtoms& atoms, const OutsidePlan& plan,
              const ClientSnapshot& known, xcb_timestamp_t time);
// Asks the windows to close (their programs may refuse; a window whose program cannot be asked,
// without WM_DELETE_WINDOW, is left as it is), ends their programs, or asks the
// session manager to end the session (without one, says so on standard error: nothing ends).
// window_manager: one runs and closes the windows; else they are asked directly.
void CarryOut(const XcbConnection& x, const OutsideAtoms& atoms,
              const std::vector<desktop::OutsideRequest>& requests, bool window_manager,
              xcb_timestamp_t time);

// Withdraws a window (ICCCM: unmapped, and told to the window manager) and marks it with the
// frame it had (known; none: an empty one), so that later task lists list it as hidden, or as
// an icon, and show it again where it was.
void Withdraw(const XcbConnection& x, const OutsideAtoms& atoms, uint32_t id,
              const ClientWindow* known, bool as_icon);
// Maps a withdrawn window again, without its mark.
void Unwithdraw(const XcbConnection& x, const OutsideAtoms& atoms, uint32_t id);
// The window as last read; nothing when it was not.
const ClientWindow* Known(const ClientSnapshot& known, uint32_t id);

} // namespace hosts::x11

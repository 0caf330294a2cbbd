// ClientProcess.h: which process a window of another client belongs to, as the X server knows
// it from the client's connection (the X-Resource extension), and ending that program.
#pragma once

#include "hosts/XcbConnection.h"

#include <cstdint>
#include <vector>

namespace hosts::x11 {

// The process of each window (in one batch of requests), as the server saw it connect: the only
// source that a client cannot lie about (_NET_WM_PID can be wrong or absent). 0 where the server
// cannot say: a client of another machine, a window that is gone, no X-Resource extension.
std::vector<uint32_t> ProcessesOf(const XcbConnection& x, const std::vector<xcb_window_t>& windows);

enum class KillOutcome {
    Signalled,    // the process that the server proved owns the window was ended
    Disconnected, // no process could be proved: the window's whole connection was cut off
    Refused,      // the window is Plenwick's own, or already gone
};

// Ends the program of a window for good: its process when the server proves it (asked again
// right before, with the process held by a pidfd so that a reused number is never hit) and the
// client does not say it runs on another machine, else the client's connection (XKillClient),
// which ends every window of that client. Never this process.
KillOutcome KillProgramOf(const XcbConnection& x, xcb_window_t window);

} // namespace hosts::x11

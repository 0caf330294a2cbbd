// OutsideMirror.h: the display's application windows, as read, made into the window tree's
// outside windows: Plenwick's own left out, each of a program known by the process that the X
// server proves, else by its connection.
#pragma once

#include "desktop/outside/OutsideWindows.h"
#include "hosts/x11/ClientList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hosts::x11 {

// The module name of a process: its program's file name in capitals ("XTERM"), "" when it
// cannot be read.
std::string ModuleNameOf(uint32_t process);

// processes: for each of the snapshot's windows, its process (0: not known); client_mask: the
// bits of a window id that a client picks (the server's resource id mask), so that windows of no
// known process group by their connection. ours tells Plenwick's own windows.
std::vector<desktop::OutsideWindow>
OutsideWindowsOf(const ClientSnapshot& snapshot, const std::vector<uint32_t>& processes,
                 uint32_t client_mask, const std::function<bool(xcb_window_t)>& ours,
                 const std::function<std::string(uint32_t)>& module_of = ModuleNameOf);

} // namespace hosts::x11

// ClientIcon.h: reading the icon of another client's window from the display, when a line of
// the task list first shows it: its _NET_WM_ICON, else its WM_HINTS pixmap.
#pragma once

#include "desktop/outside/OutsideIcons.h"
#include "hosts/XcbConnection.h"

#include <optional>

namespace hosts::x11 {

// The most a _NET_WM_ICON is read of, in 32-bit items (4 MiB): images beyond it are skipped.
constexpr uint32_t max_icon_items = 1 << 20;
// The longest side of a WM_HINTS pixmap that is read.
constexpr uint16_t max_pixmap_side = 512;

// The window's icon at the icon's size: the _NET_WM_ICON image nearest it, else the WM_HINTS
// icon pixmap with its mask (depth 1, or the screen's depth); nothing when it has neither, when
// they are not sound, or when the window goes away while they are read (no error reaches the
// event queue). net_wm_icon: the atom _NET_WM_ICON.
std::optional<desktop::OutsideIconPixels>
ReadClientIcon(const XcbConnection& x, xcb_atom_t net_wm_icon, xcb_window_t window);

} // namespace hosts::x11

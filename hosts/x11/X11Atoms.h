// X11Atoms.h: the atoms the X11 desktop speaks with the window manager, interned in one batch.
#pragma once

#include "hosts/XcbConnection.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace hosts::x11 {

struct X11Atoms {
    xcb_atom_t wm_protocols = 0;
    xcb_atom_t wm_delete_window = 0;
    xcb_atom_t wm_state = 0;
    xcb_atom_t utf8_string = 0;
    xcb_atom_t net_wm_name = 0;
    xcb_atom_t net_wm_pid = 0;
    xcb_atom_t net_wm_window_type = 0;
    xcb_atom_t net_wm_window_type_dialog = 0;
    xcb_atom_t net_wm_window_type_popup_menu = 0;
    xcb_atom_t net_wm_window_type_dropdown_menu = 0;
    xcb_atom_t net_wm_state = 0;
    xcb_atom_t net_wm_state_above = 0;
    xcb_atom_t net_active_window = 0;
    xcb_atom_t net_supporting_wm_check = 0;
    xcb_atom_t net_client_list_stacking = 0;
    xcb_atom_t net_wm_user_time = 0;
    xcb_atom_t motif_wm_hints = 0;
    xcb_atom_t manager = 0;
    xcb_atom_t instance_selection = 0; // _PLENWICK_S<screen>: one Plenwick per display
};

// Interns every atom with one round trip; false when the connection broke.
bool InternAtoms(const XcbConnection& x, X11Atoms& atoms);

// Interns each name into its atom, all requests first and then every reply; false when the
// connection broke (the atoms not answered are XCB_ATOM_NONE).
bool InternEach(const XcbConnection& x, std::span<const std::pair<const char*, xcb_atom_t*>> names);

// A client message to the root window (format 32), as window managers take requests: with
// SubstructureRedirect and SubstructureNotify.
void SendToRoot(const XcbConnection& x, xcb_window_t window, xcb_atom_t type,
                std::array<uint32_t, 5> data);

} // namespace hosts::x11

// ClientList.h: the application windows of the X display as a task list sees them: the window
// manager's clients in their real stacking order, with what the window tree needs of each, read
// with batched requests (every request of a round sent before any reply is read).
#pragma once

#include "desktop/gdi/Region.h"
#include "hosts/XcbConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace hosts::x11 {

struct ClientWindow {
    xcb_window_t window = 0; // the client's own window
    xcb_window_t frame = 0;  // the window manager's frame around it (itself when none)
    std::string title;       // code page 1252, at most 255 characters
    std::string class_name;  // WM_CLASS: the class (its second string)
    desktop::Box rect;       // the frame's outer rectangle, root coordinates
    desktop::Box client;     // the client window's rectangle, root coordinates
    xcb_window_t transient_for = 0;
    bool minimized = false;    // _NET_WM_STATE_HIDDEN
    bool above = false;        // _NET_WM_STATE_ABOVE
    bool hidden_by_us = false; // withdrawn by a task list, marked so that it stays listed
    // Withdrawn by a task list as an icon where no window manager kept icons; also minimized.
    bool withdrawn_as_icon = false;
    std::optional<uint32_t> desktop_index; // _NET_WM_DESKTOP; 0xFFFFFFFF: on every desktop

    bool operator==(const ClientWindow&) const = default;
};

struct ClientSnapshot {
    std::vector<ClientWindow> windows; // the bottom of the stacking order first
    xcb_window_t active = 0;           // _NET_ACTIVE_WINDOW; 0: none, or no window manager
    std::optional<uint32_t> current_desktop;
    desktop::Box work_area;      // of the current virtual desktop (_NET_WORKAREA); empty: not known
    bool window_manager = false; // a window manager runs (its check window names itself)
    std::vector<xcb_window_t> top_level; // the root's children, the bottom first
};

// The atoms of the list, interned in one batch.
struct ClientAtoms {
    xcb_atom_t client_list_stacking = 0, client_list = 0, active_window = 0, current_desktop = 0,
               net_wm_name = 0, utf8_string = 0, net_wm_state = 0, state_hidden = 0,
               state_above = 0, state_skip_taskbar = 0, state_skip_pager = 0, window_type = 0,
               type_dock = 0, type_desktop = 0, frame_extents = 0, net_wm_desktop = 0,
               hidden_mark = 0, workarea = 0, supporting_wm_check = 0, wm_state = 0,
               net_wm_icon = 0;
};
bool InternClientAtoms(const XcbConnection& x, ClientAtoms& atoms);

// The property by which a window that a task list withdrew stays listable as hidden: eight
// CARDINALs, the frame it had and its client rectangle (left, top, right, bottom each), and a
// ninth, mark_as_icon when it was withdrawn as an icon (minimised where no window manager keeps
// icons; 0 or absent: hidden).
constexpr char hidden_mark_name[] = "_PLENWICK_HIDDEN";
constexpr uint32_t mark_as_icon = 1;

// The work area of the current virtual desktop (_NET_WORKAREA); empty when the window manager
// does not say.
desktop::Box ReadWorkArea(const XcbConnection& x, const ClientAtoms& atoms);

// Reads the clients: without a window manager, the mapped top-level windows that are not
// override-redirect and look like an application's (a name or a class) stand for them. Windows
// that a task list withdrew and marked are listed either way. Windows that go away while they
// are read are left out. Docks, desktops and windows that ask to be skipped by task bars or
// pagers are not listed.
ClientSnapshot ReadClients(const XcbConnection& x, const ClientAtoms& atoms);

// Reads the clients again after the display said that some changed: a window of before that is
// still listed, not among changed and whose frame is still a child of the root is taken as it
// was read, the others are read (a root child is asked for the withdrawn mark once). skip: the
// windows not to read at all (Plenwick's own), left out.
ClientSnapshot ReadClientsAgain(const XcbConnection& x, const ClientAtoms& atoms,
                                const ClientSnapshot& before,
                                const std::unordered_set<xcb_window_t>& changed,
                                const std::function<bool(xcb_window_t)>& skip);

// ReadClientsAgain in two halves. Made, it has asked the server everything it can ask at once
// (after one round trip for the root's lists); Take collects the answers, with a round more only
// where they call for it (old titles, withdrawn windows, frames deeper than a child of the
// root). The program does other work between: the server answers meanwhile, and its answers
// wait in the connection rather than each waking the program up, which costs the server as
// much as the answer itself. A read dropped untaken discards its answers. before must outlive the
// read. watch: called with each window just before it is asked about (to select its events
// first).
class ClientRead {
  public:
    ClientRead(const XcbConnection& x, const ClientAtoms& atoms, const ClientSnapshot& before,
               const std::unordered_set<xcb_window_t>& changed,
               std::function<bool(xcb_window_t)> skip,
               std::function<void(xcb_window_t)> watch = nullptr);
    ClientRead(ClientRead&&) noexcept;
    ClientRead& operator=(ClientRead&&) = delete;
    ~ClientRead();

    // Once only.
    ClientSnapshot Take();

  private:
    struct Pending;
    std::unique_ptr<Pending> m_pending;
};

// Keeps in now, as they were before (at the bottom), the windows that left the list and are not
// withdrawn: still mapped, or, where a window manager runs, with the WM_STATE one gave them.
// They are being handed from one window manager to the next (one that restarts, or another that
// takes over, adopts them one at a time, and may first write an empty list; the server takes
// them back when none follows), and the same windows come back, so that their stand-ins stay.
// changing_hands: a window manager has just started or ended, and every window that still
// exists is kept (one that is being reparented is unmapped for a moment). The number kept; one
// round of requests, only when windows left.
size_t KeepHandedOver(const XcbConnection& x, const ClientAtoms& atoms,
                      const ClientSnapshot& before, ClientSnapshot& now, bool changing_hands);

} // namespace hosts::x11

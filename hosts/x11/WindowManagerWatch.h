// WindowManagerWatch.h: whether a window manager runs on the display, and noticing that one
// started, ended or was replaced while Plenwick runs.
#pragma once

#include "hosts/XcbConnection.h"

namespace hosts::x11 {

// The check window of the running window manager: the window that the root's
// _NET_SUPPORTING_WM_CHECK names when that window names itself too; 0 when none runs. A window
// manager that ended leaves the root's property behind, naming a window that is gone. root_reply:
// the root's property, asked by the caller (in a batch of its own); then one round trip.
xcb_window_t ConfirmedCheckWindow(const XcbConnection& x, xcb_atom_t supporting_wm_check,
                                  const xcb_get_property_reply_t* root_reply);
// The same with the root's property asked here: two round trips.
xcb_window_t RunningWindowManager(const XcbConnection& x, xcb_atom_t supporting_wm_check);

class WindowManagerWatch {
  public:
    WindowManagerWatch(const XcbConnection& x, xcb_atom_t supporting_wm_check);
    // Reads whether one runs and listens for the end of its check window. The root's property
    // changes come with the events that the host selects on the root.
    void Start();
    bool Runs() const { return m_check != 0; }
    // An event that may mean a change: the root's check property, the check window destroyed.
    void Notice(const xcb_generic_event_t& event);
    // True once for each change since the last call (one started, ended or another took over):
    // reads the display when something was noticed.
    bool Changed();

  private:
    void Follow(xcb_window_t check);

    const XcbConnection& m_x;
    xcb_atom_t m_atom;
    xcb_window_t m_check = 0; // the running window manager's check window; 0: none runs
    bool m_noticed = false;
    // The check window was destroyed: a change even when the next window manager's has the same
    // id (the server gives a new client the ids of one that left).
    bool m_check_gone = false;
};

} // namespace hosts::x11

// ActiveWindowWatch.h: noticing that another application became active: the window manager's
// _NET_ACTIVE_WINDOW on the root, and the focus leaving our windows.
#pragma once

#include "hosts/x11/X11Atoms.h"

#include <functional>

namespace hosts::x11 {

// What the display says of the active window and the focus.
struct ActivityReport {
    bool net_active_known = false;             // a window manager keeps _NET_ACTIVE_WINDOW
    xcb_window_t net_active = XCB_WINDOW_NONE; // its value
    xcb_window_t focus = XCB_WINDOW_NONE;      // the input focus (PointerRoot is 1)
    xcb_window_t root = XCB_WINDOW_NONE;       // the focus there is nobody's, as PointerRoot
};

// Whether a window of another client is active. The focus in a window of ours says no. Else,
// with a window manager that keeps _NET_ACTIVE_WINDOW, that says it (none active, as on a click
// on the root, is nobody's); without one, the focus does.
bool OutsideIsActive(const ActivityReport& report, const std::function<bool(xcb_window_t)>& ours);

// A window this client made: its id lies in the range the server gave the connection. Also true
// of one destroyed a moment ago, which the window manager may still name while it moves the
// focus on.
bool MadeByUs(uint32_t resource_id_base, uint32_t resource_id_mask, xcb_window_t window);

class ActiveWindowWatch {
  public:
    ActiveWindowWatch(const XcbConnection& x, const X11Atoms& atoms);
    // An event of the display that may mean a change (the root's _NET_ACTIVE_WINDOW, a FocusOut
    // of one of our windows); the check comes once the events at hand are handled.
    void Notice(const xcb_generic_event_t& event);
    // True once for each time another application became active since the last check, once a
    // window of ours has been active: reads the display (a round trip) when something was
    // noticed. window_manager: one runs, so that its _NET_ACTIVE_WINDOW counts (one that ended
    // leaves it behind).
    bool OutsideBecameActive(const std::function<bool(xcb_window_t)>& ours, bool window_manager);
    // Waits again for a window of ours to be active before another's counts: the window manager
    // changed, and the focus goes about while the new one takes over the windows.
    void ForgetOurs() { m_ours_seen = false; }

  private:
    const XcbConnection& m_x;
    const X11Atoms& m_atoms;
    bool m_noticed = false;
    bool m_ours_seen = false; // a window of ours has been active
};

} // namespace hosts::x11

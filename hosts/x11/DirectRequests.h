// DirectRequests.h: carrying out what a command did to the other clients' windows where no
// window manager runs: on the windows themselves, as far as X lets a client act on another's.
//
// Moves, sizes and stacking are configured directly (there are no frames); switching to a window
// raises it and gives it the focus as its input hint and WM_TAKE_FOCUS ask; on top only raises
// (nothing keeps it there); hiding and minimising withdraw the window, marked as hidden or as an
// icon, so that later task lists list it so and switching to it maps it back; closing sends
// WM_DELETE_WINDOW to a window that takes it, and nothing to one that does not.
#pragma once

#include "hosts/x11/OutsideRequests.h"

namespace hosts::x11 {

// What a window says it takes (WM_PROTOCOLS, WM_HINTS).
struct Takes {
    bool input = true; // the input hint; a window that gives none is given the focus
    bool take_focus = false;
    bool delete_window = false;
};
Takes TakesOf(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window);

// Sends the plan's requests. known: the windows as last read; time: of the user's last input.
void CarryOutDirectly(const XcbConnection& x, const OutsideAtoms& atoms, const OutsidePlan& plan,
                      const ClientSnapshot& known, xcb_timestamp_t time);
// Asks the window's program to close it, as a window manager would: WM_DELETE_WINDOW when the
// window takes it (its program may refuse). One that does not is left alone: cutting off its
// program's connection would end every window of it without a question; Kill is there for that.
void CloseDirectly(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window,
                   xcb_timestamp_t time);

} // namespace hosts::x11

// XcbEvents.h: what the window host does with each kind of X event: a table from the event's
// type to its handler, which turns input into desktop input and exposure into pushed pixels.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "hosts/HostInput.h"
#include "hosts/KeyboardMap.h"
#include "hosts/ScreenPush.h"

#include <xcb/xcb.h>

namespace hosts {

struct XcbEventContext {
    HostInput& input;
    KeyboardMap& keyboard;
    ScreenPush& push;
    const desktop::Framebuffer& screen;
    xcb_atom_t wm_protocols = 0;
    xcb_atom_t wm_delete_window = 0;
    bool closed = false;          // the window's close button was pressed
    bool mapping_changed = false; // the keyboard mapping must be read again
};

// The pieces that every host on an X display shares.
// A key press or release, with its modifiers, to the desktop.
void DeliverXcbKey(HostInput& input, const KeyboardMap& keyboard, xcb_generic_event_t& event);
// The keyboard went elsewhere: the modifiers held are let go, as their releases will not come
// to us (not for the short losses of a grab).
void ReleaseModifiersOnFocusOut(HostInput& input, const xcb_focus_out_event_t& event);
// An X error: reported on standard error, except those about windows, drawables and graphics
// contexts that are already gone, which are normal while windows close.
void ReportXcbError(const xcb_generic_error_t& error);

// Handles one event from the display. Kinds without a handler are ignored, and so are errors
// about windows, drawables and graphics contexts that are already gone.
void HandleXcbEvent(XcbEventContext& context, xcb_generic_event_t& event);

} // namespace hosts

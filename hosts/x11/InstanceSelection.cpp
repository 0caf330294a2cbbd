// InstanceSelection.cpp: taking the instance selection with a real server time stamp.
#include "hosts/x11/InstanceSelection.h"

#include <array>

namespace hosts::x11 {

namespace {

xcb_window_t OwnerOf(const XcbConnection& x, xcb_atom_t selection) {
    std::unique_ptr<xcb_get_selection_owner_reply_t, XcbFree> reply(xcb_get_selection_owner_reply(
        x.Get(), xcb_get_selection_owner(x.Get(), selection), nullptr));
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// The server's time now: a zero-length append to a property of our window comes back as a
// PropertyNotify with the time. Other events that arrive meanwhile are dropped: nothing of
// ours is shown yet. 0 when the display went away.
xcb_timestamp_t ServerTime(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window) {
    xcb_change_property(x.Get(), XCB_PROP_MODE_APPEND, window, atoms.instance_selection,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    x.Flush();
    while (XcbEvent event = x.Wait()) {
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            continue;
        auto& notify = reinterpret_cast<xcb_property_notify_event_t&>(*event);
        if (notify.window == window && notify.atom == atoms.instance_selection)
            return notify.time;
    }
    return 0;
}

} // namespace

InstanceClaim ClaimInstance(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window) {
    if (OwnerOf(x, atoms.instance_selection) != XCB_WINDOW_NONE)
        return InstanceClaim::Taken;
    if (x.Broken())
        return InstanceClaim::Failed;
    xcb_timestamp_t time = ServerTime(x, atoms, window);
    if (time == 0)
        return InstanceClaim::Failed;
    xcb_set_selection_owner(x.Get(), window, atoms.instance_selection, time);
    // Another instance that started at the same moment may have taken it just before us.
    xcb_window_t owner = OwnerOf(x, atoms.instance_selection);
    if (x.Broken())
        return InstanceClaim::Failed;
    if (owner != window)
        return InstanceClaim::Taken;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = x.Screen()->root;
    message.type = atoms.manager;
    message.data.data32[0] = time;
    message.data.data32[1] = atoms.instance_selection;
    message.data.data32[2] = window;
    xcb_send_event(x.Get(), 0, x.Screen()->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    return InstanceClaim::Ours;
}

} // namespace hosts::x11

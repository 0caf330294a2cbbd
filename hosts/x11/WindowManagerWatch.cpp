// WindowManagerWatch.cpp: telling a running window manager from the properties a gone one left.
#include "hosts/x11/WindowManagerWatch.h"

#include "hosts/x11/PropertyReply.h"

#include <memory>

namespace hosts::x11 {

namespace {

xcb_get_property_cookie_t AskCheck(const XcbConnection& x, xcb_window_t window, xcb_atom_t atom) {
    return xcb_get_property(x.Get(), 0, window, atom, XCB_ATOM_WINDOW, 0, 1);
}

xcb_window_t Named(const xcb_get_property_reply_t* reply) {
    std::span<const uint32_t> items = PropertyItems(reply);
    return reply && reply->type == XCB_ATOM_WINDOW && !items.empty() ? items[0] : 0;
}

} // namespace

xcb_window_t ConfirmedCheckWindow(const XcbConnection& x, xcb_atom_t supporting_wm_check,
                                  const xcb_get_property_reply_t* root_reply) {
    xcb_window_t check = Named(root_reply);
    if (!check)
        return 0;
    PropertyReply own = TakeProperty(x.Get(), AskCheck(x, check, supporting_wm_check));
    return Named(own.get()) == check ? check : 0;
}

xcb_window_t RunningWindowManager(const XcbConnection& x, xcb_atom_t supporting_wm_check) {
    PropertyReply root = TakeProperty(x.Get(), AskCheck(x, x.Screen()->root, supporting_wm_check));
    return ConfirmedCheckWindow(x, supporting_wm_check, root.get());
}

WindowManagerWatch::WindowManagerWatch(const XcbConnection& x, xcb_atom_t supporting_wm_check)
    : m_x(x), m_atom(supporting_wm_check) {}

void WindowManagerWatch::Start() {
    Follow(RunningWindowManager(m_x, m_atom));
}

void WindowManagerWatch::Follow(xcb_window_t check) {
    m_check = check;
    // Its destruction is the end of a window manager that had no time to clear the root's
    // property (killed, or restarting).
    if (check) {
        uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x.Get(), check, XCB_CW_EVENT_MASK, &events);
    }
}

void WindowManagerWatch::Notice(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (p.window == m_x.Screen()->root && p.atom == m_atom)
            m_noticed = true;
        return;
    }
    case XCB_DESTROY_NOTIFY:
        if (m_check && reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == m_check)
            m_noticed = m_check_gone = true;
        return;
    default:
        return;
    }
}

bool WindowManagerWatch::Changed() {
    if (!m_noticed)
        return false;
    m_noticed = false;
    xcb_window_t now = RunningWindowManager(m_x, m_atom);
    if (now == m_check && !m_check_gone)
        return false;
    m_check_gone = false;
    Follow(now);
    return true;
}

} // namespace hosts::x11

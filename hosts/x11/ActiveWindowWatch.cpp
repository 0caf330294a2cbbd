// ActiveWindowWatch.cpp: reading the active window and the focus from the display.
#include "hosts/x11/ActiveWindowWatch.h"

#include "hosts/x11/PropertyReply.h"

namespace hosts::x11 {

bool OutsideIsActive(const ActivityReport& r, const std::function<bool(xcb_window_t)>& ours) {
    // The keyboard with us says it first: the window manager writes its property only after it
    // has seen the focus come, and may name the window that had it a moment before.
    if (ours(r.focus))
        return false;
    if (r.net_active_known)
        return r.net_active != XCB_WINDOW_NONE && !ours(r.net_active);
    constexpr xcb_window_t pointer_root = 1;
    return r.focus != XCB_WINDOW_NONE && r.focus != pointer_root && r.focus != r.root &&
           !ours(r.focus);
}

bool MadeByUs(uint32_t resource_id_base, uint32_t resource_id_mask, xcb_window_t window) {
    return window != XCB_WINDOW_NONE && (window & ~resource_id_mask) == resource_id_base;
}

ActiveWindowWatch::ActiveWindowWatch(const XcbConnection& x, const X11Atoms& atoms)
    : m_x(x), m_atoms(atoms) {}

void ActiveWindowWatch::Notice(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window == m_x.Screen()->root && notify.atom == m_atoms.net_active_window)
            m_noticed = true;
        break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // Not the short losses of a grab (our own menus'), nor the focus moving within a window.
        auto& focus = reinterpret_cast<const xcb_focus_out_event_t&>(event);
        if (focus.mode == XCB_NOTIFY_MODE_NORMAL && focus.detail != XCB_NOTIFY_DETAIL_INFERIOR)
            m_noticed = true;
        break;
    }
    default:
        break;
    }
}

bool ActiveWindowWatch::OutsideBecameActive(const std::function<bool(xcb_window_t)>& ours,
                                            bool window_manager) {
    if (!m_noticed)
        return false;
    m_noticed = false;
    xcb_connection_t* c = m_x.Get();
    auto active_cookie = xcb_get_property(c, 0, m_x.Screen()->root, m_atoms.net_active_window,
                                          XCB_ATOM_WINDOW, 0, 1);
    auto focus_cookie = xcb_get_input_focus(c);
    ActivityReport report;
    report.root = m_x.Screen()->root;
    PropertyReply active = TakeProperty(c, active_cookie);
    if (window_manager && active && active->type == XCB_ATOM_WINDOW && active->format == 32) {
        report.net_active_known = true;
        if (std::span<const uint32_t> items = PropertyItems(active.get()); !items.empty())
            report.net_active = items[0];
    }
    std::unique_ptr<xcb_get_input_focus_reply_t, XcbFree> focus(
        xcb_get_input_focus_reply(c, focus_cookie, nullptr));
    if (focus)
        report.focus = focus->focus;
    // Until a window of ours has been active, the display's activity is the start's: the window
    // manager may still be giving the focus to what was there before our first window came.
    bool ours_active = report.net_active_known ? ours(report.net_active) : ours(report.focus);
    m_ours_seen = m_ours_seen || ours_active;
    return m_ours_seen && OutsideIsActive(report, ours);
}

} // namespace hosts::x11

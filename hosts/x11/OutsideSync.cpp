// OutsideSync.cpp: reading the other clients' windows in, and carrying commands out.
#include "hosts/x11/OutsideSync.h"

#include "desktop/Desktop.h"
#include "hosts/x11/ClientProcess.h"
#include "hosts/x11/OutsideMirror.h"
#include "hosts/x11/OutsidePlan.h"

namespace hosts::x11 {

OutsideSync::OutsideSync(const XcbConnection& x, std::function<bool(xcb_window_t)> ours)
    : m_x(x), m_ours(std::move(ours)) {}

bool OutsideSync::Start(desktop::Desktop& desktop) {
    if (!InternClientAtoms(m_x, m_client_atoms) || !InternOutsideAtoms(m_x, m_atoms))
        return false;
    // The root's list and activity properties, and its children's moves, maps and unmaps; other
    // clients select the same events, which the server allows (only redirection is exclusive).
    uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_x.Get(), m_x.Screen()->root, XCB_CW_EVENT_MASK, &mask);
    Read(desktop);
    return !m_x.Broken();
}

void OutsideSync::Notice(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        bool list =
            p.atom == m_client_atoms.client_list_stacking || p.atom == m_client_atoms.client_list;
        if (p.window == m_x.Screen()->root)
            m_list_written = m_list_written || list;
        if (p.window == m_x.Screen()->root)
            m_changed = m_changed || p.atom == m_client_atoms.client_list_stacking ||
                        p.atom == m_client_atoms.client_list ||
                        p.atom == m_client_atoms.active_window ||
                        p.atom == m_client_atoms.current_desktop ||
                        p.atom == m_client_atoms.supporting_wm_check;
        else
            m_changed = m_changed || m_watched.count(p.window) != 0; // a title or a state
        return;
    }
    case XCB_CONFIGURE_NOTIFY: {
        auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        bool unlisted =
            !m_known.window_manager && e.event == m_x.Screen()->root && !m_ours(e.window);
        m_changed = m_changed || unlisted || m_watched.count(e.window) != 0;
        return;
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_CIRCULATE_NOTIFY: {
        // Windows that appear or go show in the client list; withdrawn ones only here. Without a
        // window manager there is no list: every window of another client that comes, goes or
        // changes place among the root's children counts.
        auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        bool unlisted =
            !m_known.window_manager && e.event == m_x.Screen()->root && !m_ours(e.window);
        m_changed = m_changed || unlisted || m_watched.count(e.window) != 0;
        // Its id may come again with another window, which is not watched yet.
        if ((event.response_type & 0x7F) == XCB_DESTROY_NOTIFY)
            m_watched.erase(e.window);
        return;
    }
    default:
        return;
    }
}

void OutsideSync::Sync(desktop::Desktop& desktop, xcb_timestamp_t time) {
    std::vector<desktop::OutsideWindow> now = desktop::OutsideWindowsNow(desktop);
    uint32_t now_active = desktop::ActiveOutsideWindow(desktop);
    OutsidePlan plan = PlanOutside(m_mirrored, m_mirrored_active, now, now_active);
    std::vector<desktop::OutsideRequest> requests = desktop.Outside().TakeRequests();
    if (!plan.Empty())
        if (!plan.Empty())
            CarryOut(m_x, m_atoms, plan, m_known, time);
    if (!requests.empty())
        CarryOut(m_x, m_atoms, requests, m_known.window_manager, time);
    m_mirrored = std::move(now);
    m_mirrored_active = now_active;
    if (m_changed)
        Read(desktop);
}

void OutsideSync::Read(desktop::Desktop& desktop) {
    m_changed = false;
    ClientSnapshot now = ReadClients(m_x, m_client_atoms);
    // The handover is over once the new window manager (or the server, when none follows) has
    // taken every window that was on its way.
    if (KeepHandedOver(m_x, m_client_atoms, m_known, now, m_handover) == 0 && m_handover)
        m_handover = !m_list_written && now.window_manager;
    m_known = std::move(now);
    std::vector<xcb_window_t> windows;
    for (const ClientWindow& w : m_known.windows)
        windows.push_back(w.window);
    std::vector<desktop::OutsideWindow> outside =
        OutsideWindowsOf(m_known, ProcessesOf(m_x, windows), m_x.Setup()->resource_id_mask, m_ours);
    // Renames and state changes of new windows are watched from now on, and their frames' moves.
    uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    for (const ClientWindow& w : m_known.windows) {
        if (m_ours(w.window) || !m_watched.insert(w.window).second)
            continue;
        xcb_change_window_attributes(m_x.Get(), w.window, XCB_CW_EVENT_MASK, &mask);
        m_watched.insert(w.frame);
    }
    uint32_t active = m_ours(m_known.active) ? 0 : m_known.active;
    desktop::MirrorOutsideWindows(desktop, outside, active);
    m_mirrored = desktop::OutsideWindowsNow(desktop);
    m_mirrored_active = desktop::ActiveOutsideWindow(desktop);
}

} // namespace hosts::x11

// OutsideSync.cpp: reading the other clients' windows in, and carrying commands out.
#include "hosts/x11/OutsideSync.h"

#include "desktop/Desktop.h"
#include "hosts/x11/ClientIcon.h"
#include "hosts/x11/ClientProcess.h"
#include "hosts/x11/OutsideMirror.h"
#include "hosts/x11/OutsidePlan.h"

namespace hosts::x11 {

OutsideSync::OutsideSync(const XcbConnection& x, const ClientAtoms& atoms,
                         std::function<bool(xcb_window_t)> ours)
    : m_x(x), m_ours(std::move(ours)), m_client_atoms(atoms) {}

bool OutsideSync::Start(desktop::Desktop& desktop) {
    if (!InternOutsideAtoms(m_x, m_atoms))
        return false;
    // Icons are read only when a line shows one, from the connection that outlives the desktop.
    desktop.Outside().Icons().SetSource([&x = m_x, atom = m_client_atoms.net_wm_icon](uint32_t id) {
        return ReadClientIcon(x, atom, id);
    });
    Ask();
    return !m_x.Broken();
}

void OutsideSync::Notice(const xcb_generic_event_t& event) {
    xcb_window_t root = m_x.Screen()->root;
    xcb_window_t window = XCB_WINDOW_NONE;
    switch (event.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (p.window == root) {
            bool list = p.atom == m_client_atoms.client_list_stacking ||
                        p.atom == m_client_atoms.client_list;
            m_list_written = m_list_written || list;
            m_changed = m_changed || list || p.atom == m_client_atoms.active_window ||
                        p.atom == m_client_atoms.current_desktop ||
                        p.atom == m_client_atoms.supporting_wm_check;
            return;
        }
        if (p.atom == m_client_atoms.net_wm_icon || p.atom == XCB_ATOM_WM_HINTS) {
            // The list stays as it is: the icon is read again when a line next shows it.
            if (auto client = m_client_of.find(p.window); client != m_client_of.end())
                m_icons_changed.insert(client->second);
            return;
        }
        window = p.window; // a title or a state
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_CIRCULATE_NOTIFY: {
        // The event and window fields of all five lie at the same places.
        auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        window = e.window;
        // Without a window manager there is no list: another client's window that comes, goes
        // or moves among the root's children is read.
        if (!m_known.window_manager && e.event == root && !m_ours(window)) {
            m_dirty.insert(window);
            m_changed = true;
        }
        break;
    }
    default:
        return;
    }
    if (auto client = m_client_of.find(window); client != m_client_of.end()) {
        m_dirty.insert(client->second);
        m_changed = true;
    }
}

void OutsideSync::HandOver() {
    m_changed = m_handover = true;
    m_list_written = false;
    for (const ClientWindow& w : m_known.windows)
        m_dirty.insert(w.window);
}

void OutsideSync::Sync(desktop::Desktop& desktop, xcb_timestamp_t time) {
    Settle(desktop);
    std::vector<desktop::OutsideWindow> now = desktop::OutsideWindowsNow(desktop);
    uint32_t now_active = desktop::ActiveOutsideWindow(desktop);
    OutsidePlan plan = PlanOutside(m_mirrored, m_mirrored_active, now, now_active);
    std::vector<desktop::OutsideRequest> requests = desktop.Outside().TakeRequests();
    if (!plan.Empty())
        CarryOut(m_x, m_atoms, plan, m_known, time);
    if (!requests.empty())
        CarryOut(m_x, m_atoms, requests, m_known.window_manager, time);
    m_mirrored = std::move(now);
    m_mirrored_active = now_active;
    for (xcb_window_t w : m_icons_changed)
        desktop.Outside().Icons().Drop(desktop, w);
    m_icons_changed.clear();
}

void OutsideSync::ReadChanges(desktop::Desktop& desktop) {
    if (m_changed)
        Read(desktop);
}

void OutsideSync::Read(desktop::Desktop& desktop) {
    Ask();
    Settle(desktop);
}

void OutsideSync::Ask() {
    m_changed = false;
    // Renames and state changes are listened to before a window is read, so that none made
    // after its answer goes unnoticed.
    m_reading.emplace(m_x, m_client_atoms, m_known, m_dirty, m_ours, [this](xcb_window_t w) {
        if (!m_watched.insert(w).second)
            return;
        uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_x.Get(), w, XCB_CW_EVENT_MASK, &mask);
    });
    m_dirty.clear();
}

void OutsideSync::Settle(desktop::Desktop& desktop) {
    if (!m_reading)
        return;
    ClientSnapshot now = m_reading->Take();
    m_reading.reset();
    // The handover is over once the new window manager (or the server, when none follows) has
    // taken every window that was on its way.
    if (KeepHandedOver(m_x, m_client_atoms, m_known, now, m_handover) == 0 && m_handover)
        m_handover = !m_list_written && now.window_manager;
    m_known = std::move(now);
    // Processes are asked once for each window: a window never changes its connection.
    std::vector<xcb_window_t> unasked;
    for (const ClientWindow& w : m_known.windows)
        if (!m_processes.count(w.window))
            unasked.push_back(w.window);
    std::vector<uint32_t> answers = ProcessesOf(m_x, unasked);
    for (size_t i = 0; i < unasked.size(); ++i)
        m_processes[unasked[i]] = answers[i];
    std::vector<uint32_t> processes;
    for (const ClientWindow& w : m_known.windows)
        processes.push_back(m_processes[w.window]);
    std::vector<desktop::OutsideWindow> outside =
        OutsideWindowsOf(m_known, processes, m_x.Setup()->resource_id_mask, m_ours);
    // The changes of the listed windows count from now on, and their frames' moves; gone
    // windows are forgotten.
    std::unordered_map<xcb_window_t, xcb_window_t> client_of;
    std::unordered_map<xcb_window_t, uint32_t> still;
    for (const ClientWindow& w : m_known.windows) {
        client_of[w.window] = w.window;
        client_of[w.frame] = w.window;
        still[w.window] = m_processes[w.window];
    }
    m_client_of = std::move(client_of);
    m_processes = std::move(still);
    std::erase_if(m_watched, [&](xcb_window_t w) { return !m_client_of.count(w); });
    uint32_t active = m_ours(m_known.active) ? 0 : m_known.active;
    desktop::MirrorOutsideWindows(desktop, outside, active);
    m_mirrored = desktop::OutsideWindowsNow(desktop);
    m_mirrored_active = desktop::ActiveOutsideWindow(desktop);
}

} // namespace hosts::x11

// OutsideSync.h: the other clients' windows kept in step both ways: read from the display into
// the window tree at the start and whenever the display says they changed, and what a command
// of the program did to them carried out by the window manager, the net difference at a time.
#pragma once

#include "desktop/outside/OutsideWindows.h"
#include "hosts/x11/ClientList.h"
#include "hosts/x11/OutsideRequests.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace desktop {
class Desktop;
}

namespace hosts::x11 {

class OutsideSync {
  public:
    // ours tells the windows of Plenwick's own, which stay out of the tree's outside windows.
    OutsideSync(const XcbConnection& x, const ClientAtoms& atoms,
                std::function<bool(xcb_window_t)> ours);

    // Asks the display for its windows; false when the connection broke. They come into the tree
    // at Settle, or else at the first sync. Their changes are noticed from the root's property
    // changes and its children's structure events, which the owner of the connection selects.
    bool Start(desktop::Desktop& desktop);
    // Takes the answers of a read under way into the tree.
    void Settle(desktop::Desktop& desktop);
    // An event that may mean a change of the other clients' windows: read again at the next sync.
    void Notice(const xcb_generic_event_t& event);
    // A window manager started or ended: every window changes hands. Read again at the next
    // sync, every window anew, keeping those on their way to the next one until it has taken
    // them all.
    void HandOver();
    // Once the desktop has handled a batch of input: what a command did goes to the window
    // manager (time: of the user's last input).
    void Sync(desktop::Desktop& desktop, xcb_timestamp_t time);
    // Then what the display changed since the last read comes in (not once the program has
    // ended: nothing reads it any more).
    void ReadChanges(desktop::Desktop& desktop);

    const ClientSnapshot& Known() const { return m_known; }
    // The windows are on their way from one window manager to the next.
    bool HandingOver() const { return m_handover; }

  private:
    void Read(desktop::Desktop& desktop);
    void Ask();

    const XcbConnection& m_x;
    std::function<bool(xcb_window_t)> m_ours;
    ClientAtoms m_client_atoms;
    OutsideAtoms m_atoms;
    ClientSnapshot m_known;                         // the display as last read
    std::optional<ClientRead> m_reading;            // asked, its answers not yet taken
    std::vector<desktop::OutsideWindow> m_mirrored; // the tree's outside windows as last agreed
    uint32_t m_mirrored_active = 0;
    std::unordered_set<xcb_window_t> m_watched; // client windows whose properties we listen to
    // The client of each client window and frame, whose changes count; those changed since the
    // last read, to be read again.
    std::unordered_map<xcb_window_t, xcb_window_t> m_client_of;
    std::unordered_set<xcb_window_t> m_dirty;
    std::unordered_map<xcb_window_t, uint32_t> m_processes; // as the server said, per window
    bool m_changed = false;
    bool m_handover = false; // windows are on their way from one window manager to the next
    // The root's client list was written since the handover began: it is the new one's, not
    // what the one before left behind.
    bool m_list_written = false;
    std::unordered_set<xcb_window_t> m_icons_changed; // to be read again when next shown
};

} // namespace hosts::x11

// MirrorWindows.h: our top-level windows as X windows of their own: made, placed, stacked,
// shown and hidden as a MirrorPlan says, and filled with the pixels of their surfaces.
#pragma once

#include "hosts/ScreenPush.h"
#include "hosts/x11/MirrorPlan.h"
#include "hosts/x11/X11Atoms.h"

#include <unordered_map>
#include <vector>

namespace desktop {
class Desktop;
}

namespace hosts::x11 {

// Whether the display stacks our windows otherwise than wanted: stacking is the window manager's
// order of its clients, bottom first, with other clients' windows among them; wanted is ours,
// bottom first. Only the windows in both count.
bool StackedOtherwise(const std::vector<xcb_window_t>& stacking,
                      const std::vector<xcb_window_t>& wanted);

class MirrorWindows {
  public:
    // gc: for every window of the root's depth; events: what each X window reports.
    MirrorWindows(const XcbConnection& x, const X11Atoms& atoms, xcb_gcontext_t gc,
                  bool swap_bytes);
    ~MirrorWindows();
    MirrorWindows(const MirrorWindows&) = delete;
    MirrorWindows& operator=(const MirrorWindows&) = delete;

    // The windows as they were last brought to the display.
    const std::vector<WantedMirror>& Done() const { return m_done; }
    // Sends the requests of the plan, in an order that never shows a window at its old place.
    void Apply(desktop::Desktop& desktop, const MirrorPlan& plan);
    // Our managed windows shown, bottom first.
    std::vector<xcb_window_t> ShownManaged() const;
    // Restacks every shown window in the order of the window tree: the window manager stacked
    // them otherwise (it raises a window clicked).
    void Restack();
    // Sends what changed of each shown window's surface.
    void PushSurfaces(desktop::Desktop& desktop);

    // The X window of a window of ours (0: none), and the window of ours that an X window is.
    xcb_window_t XWindowOf(HWND hwnd) const;
    HWND WindowOf(xcb_window_t window) const;
    // The topmost override-redirect window shown (0: none): it holds the grabs.
    xcb_window_t ShownOverrideWindow() const;
    // Every mapped window is on the display (exposed, or known to be covered) and stands where it
    // was asked to.
    bool Settled() const;
    // A window of ours was asked to be mapped and the display has not mapped it yet.
    bool Mapping() const;

    // What the display reports about them.
    void OnExpose(desktop::Desktop& desktop, const xcb_expose_event_t& event);
    void OnMapped(xcb_window_t window, bool mapped);
    // The window became visible, partly or not at all (covered by others): it is on the display.
    void OnVisibility(const xcb_visibility_notify_event_t& event);
    void OnConfigured(const xcb_configure_notify_event_t& event);
    void OnReparented(const xcb_reparent_notify_event_t& event);
    // Asks where the window manager put the windows that moved or were mapped, and moves back
    // those that are not where our code put them. One round trip when there is any.
    void CheckPlacement();

  private:
    struct Mirror {
        explicit Mirror(ScreenPush::Target target) : push(target) {}
        xcb_window_t id = 0;
        MirrorKind kind = MirrorKind::Managed;
        ScreenPush push;
        uint64_t pushed_drawn = 0;
        bool pushed = false;
        bool map_asked = false;   // mapped by us, not unmapped since
        bool viewable = false;    // the display has mapped it
        bool on_display = false;  // Expose or VisibilityNotify came since it was mapped
        bool reparented = false;  // its parent is a frame of the window manager
        bool check_place = false; // where it stands must be read (it was mapped, or moved back)
        bool correcting = false;  // moved back; the window manager has not answered yet
        bool placed = true;       // it stands where it was asked to, as far as we know
        int corrections = 0;      // moves back since it was last mapped or moved by us
        int unanswered = 0;       // looks after a move back that found it where it was before
        int16_t seen_x = 0, seen_y = 0;   // where it was found when it was last moved back
        desktop::Box rect;                // where it should be
        int16_t asked_x = 0, asked_y = 0; // the position last asked for
    };
    Mirror* Find(HWND hwnd);
    Mirror* FindX(xcb_window_t window);
    void Create(const WantedMirror& wanted, const std::string& class_name);
    void Move(Mirror& m, const desktop::Box& rect);
    void AskPosition(Mirror& m, int16_t x, int16_t y);
    void Raise(HWND hwnd);

    const XcbConnection& m_x;
    const X11Atoms& m_atoms;
    xcb_gcontext_t m_gc;
    bool m_swap_bytes;
    std::unordered_map<HWND, Mirror> m_mirrors;
    std::unordered_map<xcb_window_t, HWND> m_by_x;
    std::vector<WantedMirror> m_done;
};

} // namespace hosts::x11

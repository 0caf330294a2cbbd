// MirrorWindows.cpp: making and keeping the X windows of our top-level windows.
#include "hosts/x11/MirrorWindows.h"

#include "desktop/Desktop.h"
#include "hosts/x11/WindowProperties.h"
#include "hosts/x11/WindowShape.h"

#include <algorithm>
#include <array>

namespace hosts::x11 {

namespace {

// Moves back are given up after this many: a window manager that insists wins.
constexpr int max_corrections = 3;

constexpr uint32_t window_events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                                   XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                                   XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                   XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                   XCB_EVENT_MASK_VISIBILITY_CHANGE;

uint16_t Extent(int length) {
    return static_cast<uint16_t>(length > 0 ? length : 1);
}

} // namespace

MirrorWindows::MirrorWindows(const XcbConnection& x, const X11Atoms& atoms, xcb_gcontext_t gc,
                             bool swap_bytes)
    : m_x(x), m_atoms(atoms), m_gc(gc), m_swap_bytes(swap_bytes) {}

MirrorWindows::~MirrorWindows() {
    if (m_x.Broken())
        return;
    for (auto& [hwnd, m] : m_mirrors)
        xcb_destroy_window(m_x.Get(), m.id);
    m_x.Flush();
}

MirrorWindows::Mirror* MirrorWindows::Find(HWND hwnd) {
    auto it = m_mirrors.find(hwnd);
    return it == m_mirrors.end() ? nullptr : &it->second;
}

MirrorWindows::Mirror* MirrorWindows::FindX(xcb_window_t window) {
    auto it = m_by_x.find(window);
    return it == m_by_x.end() ? nullptr : Find(it->second);
}

xcb_window_t MirrorWindows::XWindowOf(HWND hwnd) const {
    auto it = m_mirrors.find(hwnd);
    return it == m_mirrors.end() ? 0 : it->second.id;
}

HWND MirrorWindows::WindowOf(xcb_window_t window) const {
    auto it = m_by_x.find(window);
    return it == m_by_x.end() ? 0 : it->second;
}

xcb_window_t MirrorWindows::ShownOverrideWindow() const {
    for (auto it = m_done.rbegin(); it != m_done.rend(); ++it)
        if (it->shown && it->kind == MirrorKind::OverrideRedirect)
            return XWindowOf(it->hwnd);
    return 0;
}

bool MirrorWindows::Settled() const {
    for (const auto& [hwnd, m] : m_mirrors)
        if (m.map_asked && (!m.viewable || !m.on_display || m.check_place || !m.placed))
            return false;
    return true;
}

bool MirrorWindows::Mapping() const {
    for (const auto& [hwnd, m] : m_mirrors)
        if (m.map_asked && !m.viewable)
            return true;
    return false;
}

void MirrorWindows::Create(const WantedMirror& wanted, const std::string& class_name) {
    xcb_connection_t* c = m_x.Get();
    xcb_window_t id = xcb_generate_id(c);
    const desktop::Box& r = wanted.rect;
    bool override_redirect = wanted.kind == MirrorKind::OverrideRedirect;
    // No background: what the display uncovers stays until our pixels come, without a flash.
    std::array<uint32_t, 3> values{XCB_BACK_PIXMAP_NONE, override_redirect ? 1u : 0u,
                                   window_events};
    xcb_create_window(
        c, m_x.Screen()->root_depth, id, m_x.Screen()->root, static_cast<int16_t>(r.left),
        static_cast<int16_t>(r.top), Extent(r.right - r.left), Extent(r.bottom - r.top), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, m_x.Screen()->root_visual,
        XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values.data());
    if (override_redirect)
        DescribeOverrideWindow(m_x, m_atoms, id, class_name);
    else
        DescribeManagedWindow(m_x, m_atoms, id, wanted, XWindowOf(wanted.owner));
    Mirror m(ScreenPush::Target{c, id, m_gc, m_x.Screen()->root_depth, m_swap_bytes});
    m.id = id;
    m.kind = wanted.kind;
    m.rect = r;
    m.asked_x = static_cast<int16_t>(r.left);
    m.asked_y = static_cast<int16_t>(r.top);
    m_mirrors.emplace(wanted.hwnd, std::move(m));
    m_by_x[id] = wanted.hwnd;
}

void MirrorWindows::AskPosition(Mirror& m, int16_t x, int16_t y) {
    m.asked_x = x;
    m.asked_y = y;
    std::array<uint32_t, 2> values{static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    xcb_configure_window(m_x.Get(), m.id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
}

void MirrorWindows::Move(Mirror& m, const desktop::Box& rect) {
    m.rect = rect;
    m.corrections = m.unanswered = 0;
    m.asked_x = static_cast<int16_t>(rect.left);
    m.asked_y = static_cast<int16_t>(rect.top);
    std::array<uint32_t, 4> values{static_cast<uint32_t>(rect.left),
                                   static_cast<uint32_t>(rect.top), Extent(rect.right - rect.left),
                                   Extent(rect.bottom - rect.top)};
    xcb_configure_window(m_x.Get(), m.id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    // Where it landed is not asked here: the window manager may not have done it yet, and a
    // window without decorations lands where asked.
    if (m.kind == MirrorKind::Managed)
        SetPlacementHints(m_x, m.id, rect);
}

void MirrorWindows::Apply(desktop::Desktop& desktop, const MirrorPlan& plan) {
    xcb_connection_t* c = m_x.Get();
    std::unordered_map<HWND, const WantedMirror*> wanted;
    for (const WantedMirror& w : plan.after)
        wanted[w.hwnd] = &w;
    for (HWND hwnd : plan.destroy) {
        if (Mirror* m = Find(hwnd)) {
            xcb_destroy_window(c, m->id);
            m_by_x.erase(m->id);
            m_mirrors.erase(hwnd);
        }
    }
    for (HWND hwnd : plan.unmap) {
        if (Mirror* m = Find(hwnd)) {
            xcb_unmap_window(c, m->id);
            m->map_asked = m->on_display = false;
        }
    }
    // The parts a window never paints (a popup menu's corners beside its shadow) are left out
    // of its shape, so that what lies below shows there.
    auto shape = [&](HWND hwnd) {
        const desktop::Window* w = desktop.Windows().Find(hwnd);
        Mirror* m = Find(hwnd);
        if (w && m && !w->see_through.Empty() && HasShapes(c))
            ShapeWindow(c, m->id, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top,
                        w->see_through);
    };
    for (HWND hwnd : plan.create) {
        const desktop::Window* w = desktop.Windows().Find(hwnd);
        Create(*wanted[hwnd], w && w->window_class ? w->window_class->name : std::string());
        shape(hwnd);
    }
    for (HWND hwnd : plan.move)
        if (Mirror* m = Find(hwnd)) {
            Move(*m, wanted[hwnd]->rect);
            shape(hwnd);
        }
    for (HWND hwnd : plan.retitle)
        if (Mirror* m = Find(hwnd); m && m->kind == MirrorKind::Managed)
            SetTitle(m_x, m_atoms, m->id, wanted[hwnd]->title);
    for (HWND hwnd : plan.reown)
        if (Mirror* m = Find(hwnd); m && m->kind == MirrorKind::Managed)
            SetTransientFor(m_x, m->id, XWindowOf(wanted[hwnd]->owner));
    for (HWND hwnd : plan.restate)
        if (Mirror* m = Find(hwnd); m && m->kind == MirrorKind::Managed)
            SetAbove(m_x, m_atoms, m->id, wanted[hwnd]->topmost, m->map_asked);
    // Mapped last, bottom first, so that each comes out at its place with its properties.
    std::vector<HWND> to_map = plan.create;
    to_map.insert(to_map.end(), plan.map.begin(), plan.map.end());
    for (const WantedMirror& w : plan.after) {
        if (std::find(to_map.begin(), to_map.end(), w.hwnd) == to_map.end())
            continue;
        Mirror* m = Find(w.hwnd);
        if (!m)
            continue;
        if (m->kind == MirrorKind::Managed) {
            // A window mapped again is placed anew by the window manager: the hints say where.
            SetPlacementHints(m_x, m->id, w.rect);
            SetAbove(m_x, m_atoms, m->id, w.topmost, false);
        }
        xcb_map_window(c, m->id);
        m->map_asked = true;
        m->viewable = m->on_display = m->correcting = false;
        m->check_place = false; // once it is mapped
        m->placed = true;
        m->corrections = m->unanswered = 0;
    }
    for (HWND hwnd : plan.restack)
        Raise(hwnd);
    m_done = plan.after;
}

void MirrorWindows::Raise(HWND hwnd) {
    if (Mirror* m = Find(hwnd)) {
        uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_x.Get(), m->id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
}

void MirrorWindows::MapAgain() {
    for (auto& [hwnd, m] : m_mirrors)
        if (m.map_asked && !m.viewable && m.kind == MirrorKind::Managed) {
            SetPlacementHints(m_x, m.id, m.rect);
            xcb_map_window(m_x.Get(), m.id);
        }
}

std::vector<xcb_window_t> MirrorWindows::ShownManaged() const {
    std::vector<xcb_window_t> shown;
    for (const WantedMirror& w : m_done)
        if (w.shown && w.kind == MirrorKind::Managed)
            shown.push_back(XWindowOf(w.hwnd));
    return shown;
}

void MirrorWindows::Restack() {
    for (const WantedMirror& w : m_done)
        if (w.shown)
            Raise(w.hwnd);
}

bool StackedOtherwise(const std::vector<xcb_window_t>& stacking,
                      const std::vector<xcb_window_t>& wanted) {
    auto in = [](const std::vector<xcb_window_t>& list, xcb_window_t w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    std::vector<xcb_window_t> seen, meant;
    for (xcb_window_t w : stacking)
        if (in(wanted, w))
            seen.push_back(w);
    for (xcb_window_t w : wanted)
        if (in(stacking, w))
            meant.push_back(w);
    return seen != meant;
}

void MirrorWindows::PushSurfaces(desktop::Desktop& desktop) {
    for (const WantedMirror& w : m_done) {
        Mirror* m = Find(w.hwnd);
        // Pixels put before the window is on the display are lost; its first Expose sends what
        // is seen of it.
        if (!w.shown || !m || !m->map_asked || !m->on_display)
            continue;
        const desktop::Surface* surface = desktop.Gdi().Surfaces().Find(w.hwnd);
        if (!surface || surface->pixels.Width() != w.rect.right - w.rect.left ||
            surface->pixels.Height() != w.rect.bottom - w.rect.top)
            continue; // not painted at this size yet
        if (m->pushed && surface->drawn == m->pushed_drawn)
            continue;
        m->push.PushChanges(surface->pixels);
        m->pushed = true;
        m->pushed_drawn = surface->drawn;
    }
}

void MirrorWindows::OnExpose(desktop::Desktop& desktop, const xcb_expose_event_t& event) {
    Mirror* m = FindX(event.window);
    if (!m)
        return;
    m->on_display = true;
    const desktop::Surface* surface = desktop.Gdi().Surfaces().Find(WindowOf(event.window));
    if (!surface)
        return;
    size_t sent =
        m->push.PushArea(surface->pixels, desktop::Box{event.x, event.y, event.x + event.width,
                                                       event.y + event.height});
    // All of it went (the first push): the display shows it as drawn.
    if (sent == surface->pixels.Pixels().size()) {
        m->pushed = true;
        m->pushed_drawn = surface->drawn;
    }
}

void MirrorWindows::OnMapped(xcb_window_t window, bool mapped) {
    if (Mirror* m = FindX(window)) {
        m->viewable = mapped;
        if (mapped && m->kind == MirrorKind::Managed)
            m->check_place = true;
    }
}

void MirrorWindows::OnVisibility(const xcb_visibility_notify_event_t& event) {
    // A window wholly covered gets no Expose; this says it is mapped on the display all the same.
    if (Mirror* m = FindX(event.window))
        m->on_display = true;
}

void MirrorWindows::OnConfigured(const xcb_configure_notify_event_t& event) {
    Mirror* m = FindX(event.window);
    // Once moved back, the window is looked at again at each move until we move it ourselves: a
    // window manager that adopts it may answer our move only after a placement of its own, which
    // the first look takes for the answer.
    if (m && (m->correcting || m->corrections > 0)) {
        m->correcting = false;
        m->check_place = true;
    }
}

void MirrorWindows::OnReparented(const xcb_reparent_notify_event_t& event) {
    if (Mirror* m = FindX(event.window))
        m->reparented = event.parent != m_x.Screen()->root;
}

void MirrorWindows::CheckPlacement() {
    struct Asked {
        Mirror* mirror;
        xcb_translate_coordinates_cookie_t cookie;
    };
    std::vector<Asked> asked;
    for (auto& [hwnd, m] : m_mirrors) {
        if (!m.check_place || !m.viewable)
            continue;
        m.check_place = false;
        asked.push_back({&m, xcb_translate_coordinates(m_x.Get(), m.id, m_x.Screen()->root, 0, 0)});
    }
    for (Asked& a : asked) {
        std::unique_ptr<xcb_translate_coordinates_reply_t, XcbFree> reply(
            xcb_translate_coordinates_reply(m_x.Get(), a.cookie, nullptr));
        Mirror& m = *a.mirror;
        if (!reply)
            continue; // gone meanwhile
        int dx = m.rect.left - reply->dst_x, dy = m.rect.top - reply->dst_y;
        m.placed = dx == 0 && dy == 0;
        // Still where it was when it was last moved back: the notice that woke us came before
        // the window manager's answer. A move back computed from it would overshoot; the answer
        // is waited for instead (a window manager that keeps refusing ends the waiting).
        bool unanswered = m.corrections > 0 && reply->dst_x == m.seen_x && reply->dst_y == m.seen_y;
        if (!m.placed && unanswered && ++m.unanswered < max_corrections) {
            m.correcting = true;
            continue;
        }
        if (m.placed || unanswered || m.corrections >= max_corrections) {
            m.placed = true;
            continue;
        }
        // The window manager put it elsewhere (its own placement, or a frame offset): ask for
        // the position that brings it to ours.
        ++m.corrections;
        m.seen_x = reply->dst_x;
        m.seen_y = reply->dst_y;
        AskPosition(m, static_cast<int16_t>(m.asked_x + dx), static_cast<int16_t>(m.asked_y + dy));
        m.correcting = true; // looked at again once the window manager has moved it
    }
}

} // namespace hosts::x11

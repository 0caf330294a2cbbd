// OutsideRequests.cpp: the client messages that move, stack, minimise, hide, show, activate and
// close other clients' windows.
#include "hosts/x11/OutsideRequests.h"

#include "hosts/x11/ClientProcess.h"
#include "hosts/x11/DirectRequests.h"
#include "hosts/x11/SessionEnd.h"
#include "hosts/x11/X11Atoms.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hosts::x11 {

namespace {

constexpr uint32_t from_task_list = 2; // the source indication of pagers and task lists

// The frame's outer corner and the client's size for a frame rectangle: the window manager adds
// its frame (NorthWest gravity puts the frame's corner where asked). A withdrawn window has no
// frame now, but the one it had is kept with it and comes back with it.
void MoveFrame(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window,
               const desktop::Box& frame, const ClientWindow* known) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (known) {
        left = known->client.left - known->rect.left;
        top = known->client.top - known->rect.top;
        right = known->rect.right - known->client.right;
        bottom = known->rect.bottom - known->client.bottom;
    }
    // A maximised window ignores moves: it stops being maximised first.
    SendToRoot(x, window, atoms.wm_state,
               {0, atoms.maximized_vert, atoms.maximized_horz, from_task_list, 0});
    constexpr uint32_t north_west = 1, all_four = 0xF00, source = from_task_list << 12;
    int width = std::max(1, frame.right - frame.left - left - right);
    int height = std::max(1, frame.bottom - frame.top - top - bottom);
    SendToRoot(x, window, atoms.moveresize,
               {north_west | all_four | source, static_cast<uint32_t>(frame.left),
                static_cast<uint32_t>(frame.top), static_cast<uint32_t>(width),
                static_cast<uint32_t>(height)});
}

// Whether the window's program takes part in WM_DELETE_WINDOW: a window manager closes any other
// window by cutting its whole client off (openbox), or not at all (IceWM).
void Activate(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window,
              const ClientSnapshot& known, xcb_timestamp_t time) {
    // Some window managers activate a window of another virtual desktop where it is: go there.
    const ClientWindow* w = Known(known, window);
    if (w && w->desktop_index && known.current_desktop && *w->desktop_index != 0xFFFFFFFF &&
        *w->desktop_index != *known.current_desktop)
        SendToRoot(x, x.Screen()->root, atoms.current_desktop, {*w->desktop_index, time, 0, 0, 0});
    SendToRoot(x, window, atoms.active_window, {from_task_list, time, 0, 0, 0});
}

} // namespace

const ClientWindow* Known(const ClientSnapshot& known, uint32_t id) {
    for (const ClientWindow& w : known.windows)
        if (w.window == id)
            return &w;
    return nullptr;
}

void Withdraw(const XcbConnection& x, const OutsideAtoms& atoms, uint32_t id, const ClientWindow* w,
              bool as_icon) {
    xcb_connection_t* c = x.Get();
    std::array<int32_t, 9> mark{};
    if (w)
        mark = {w->rect.left,   w->rect.top,   w->rect.right,   w->rect.bottom,
                w->client.left, w->client.top, w->client.right, w->client.bottom};
    mark[8] = as_icon ? static_cast<int32_t>(mark_as_icon) : 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atoms.hidden_mark, XCB_ATOM_CARDINAL, 32,
                        static_cast<uint32_t>(mark.size()), mark.data());
    xcb_unmap_window(c, id);
    xcb_unmap_notify_event_t withdrawn{};
    withdrawn.response_type = XCB_UNMAP_NOTIFY;
    withdrawn.event = x.Screen()->root;
    withdrawn.window = id;
    xcb_send_event(c, 0, x.Screen()->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&withdrawn));
}

void Unwithdraw(const XcbConnection& x, const OutsideAtoms& atoms, uint32_t id) {
    xcb_delete_property(x.Get(), id, atoms.hidden_mark);
    xcb_map_window(x.Get(), id);
}

bool InternOutsideAtoms(const XcbConnection& x, OutsideAtoms& atoms) {
    const std::array<std::pair<const char*, xcb_atom_t*>, 14> names{{
        {"_NET_MOVERESIZE_WINDOW", &atoms.moveresize},
        {"_NET_RESTACK_WINDOW", &atoms.restack},
        {"_NET_WM_STATE", &atoms.wm_state},
        {"_NET_WM_STATE_ABOVE", &atoms.state_above},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &atoms.maximized_vert},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &atoms.maximized_horz},
        {"WM_CHANGE_STATE", &atoms.change_state},
        {"_NET_ACTIVE_WINDOW", &atoms.active_window},
        {"_NET_CLOSE_WINDOW", &atoms.close_window},
        {"_NET_CURRENT_DESKTOP", &atoms.current_desktop},
        {hidden_mark_name, &atoms.hidden_mark},
        {"WM_PROTOCOLS", &atoms.wm_protocols},
        {"WM_DELETE_WINDOW", &atoms.wm_delete_window},
        {"WM_TAKE_FOCUS", &atoms.take_focus},
    }};
    return InternEach(x, names);
}

void CarryOut(const XcbConnection& x, const OutsideAtoms& atoms, const OutsidePlan& plan,
              const ClientSnapshot& known, xcb_timestamp_t time) {
    if (!known.window_manager) {
        CarryOutDirectly(x, atoms, plan, known, time);
        return;
    }
    for (uint32_t id : plan.hide)
        Withdraw(x, atoms, id, Known(known, id), false);
    // Mapped again: hidden windows, and icons that a task list withdrew where no window manager
    // ran; the window manager places a window mapped anew, so they go back to their frames too.
    std::vector<uint32_t> mapped = plan.show;
    for (uint32_t id : plan.restore)
        if (const ClientWindow* w = Known(known, id); w && w->withdrawn_as_icon)
            mapped.push_back(id);
    for (uint32_t id : mapped)
        Unwithdraw(x, atoms, id);
    for (uint32_t id : plan.minimize)
        SendToRoot(x, id, atoms.change_state, {3, 0, 0, 0, 0}); // IconicState
    for (uint32_t id : plan.restore)
        if (id != plan.activate)
            SendToRoot(x, id, atoms.active_window, {from_task_list, time, 0, 0, 0});
    for (uint32_t id : mapped) {
        bool moving = false;
        for (const auto& [moved, frame] : plan.move)
            moving = moving || moved == id;
        if (const ClientWindow* w = Known(known, id); w && !moving)
            MoveFrame(x, atoms, id, w->rect, w);
    }
    for (const auto& [id, frame] : plan.move)
        MoveFrame(x, atoms, id, frame, Known(known, id));
    for (uint32_t id : plan.above)
        SendToRoot(x, id, atoms.wm_state, {1, atoms.state_above, 0, from_task_list, 0});
    for (uint32_t id : plan.not_above)
        SendToRoot(x, id, atoms.wm_state, {0, atoms.state_above, 0, from_task_list, 0});
    for (size_t i = 1; i < plan.restack.size(); ++i)
        SendToRoot(x, plan.restack[i], atoms.restack,
                   {from_task_list, plan.restack[i - 1], XCB_STACK_MODE_ABOVE, 0, 0});
    if (plan.activate)
        Activate(x, atoms, plan.activate, known, time);
    x.Flush();
}

void CarryOut(const XcbConnection& x, const OutsideAtoms& atoms,
              const std::vector<desktop::OutsideRequest>& requests, bool window_manager,
              xcb_timestamp_t time) {
    for (const desktop::OutsideRequest& request : requests) {
        switch (request.kind) {
        case desktop::OutsideRequest::Kind::Close:
            if (!window_manager)
                CloseDirectly(x, atoms, request.id, time);
            else if (TakesOf(x, atoms, request.id).delete_window)
                SendToRoot(x, request.id, atoms.close_window, {time, from_task_list, 0, 0, 0});
            break;
        case desktop::OutsideRequest::Kind::Kill:
            KillProgramOf(x, request.id);
            break;
        case desktop::OutsideRequest::Kind::EndSession: {
            std::string why;
            if (!RequestSessionEnd(why))
                std::fprintf(stderr, "plenwick: Windows is not ended: %s\n", why.c_str());
            break;
        }
        }
    }
    x.Flush();
}

} // namespace hosts::x11

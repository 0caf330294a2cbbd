// DirectRequests.cpp: configuring, raising, focusing, withdrawing and asking to close other
// clients' windows where no window manager does it.
#include "hosts/x11/DirectRequests.h"

#include "hosts/x11/PropertyReply.h"

#include <algorithm>
#include <array>
#include <memory>

namespace hosts::x11 {

Takes TakesOf(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window) {
    xcb_connection_t* c = x.Get();
    auto protocols_cookie =
        xcb_get_property(c, 0, window, atoms.wm_protocols, XCB_ATOM_ATOM, 0, 64);
    auto hints_cookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    PropertyReply protocols = TakeProperty(c, protocols_cookie);
    PropertyReply hints = TakeProperty(c, hints_cookie);
    Takes takes;
    for (xcb_atom_t atom : PropertyItems(protocols.get())) {
        takes.take_focus = takes.take_focus || atom == atoms.take_focus;
        takes.delete_window = takes.delete_window || atom == atoms.wm_delete_window;
    }
    // WM_HINTS: flags, then the input hint, which counts when the flags' first bit says so.
    if (std::span<const uint32_t> field = PropertyItems(hints.get()); field.size() >= 2) {
        constexpr uint32_t input_hint = 1 << 0;
        if (field[0] & input_hint)
            takes.input = field[1] != 0;
    }
    return takes;
}

namespace {

// A WM_PROTOCOLS message to the window's own client, as a window manager sends it.
void SendProtocol(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window,
                  xcb_atom_t protocol, xcb_timestamp_t time) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.wm_protocols;
    message.data.data32[0] = protocol;
    message.data.data32[1] = time;
    xcb_send_event(x.Get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
}

void Raise(const XcbConnection& x, xcb_window_t window) {
    uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x.Get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void Place(const XcbConnection& x, xcb_window_t window, const desktop::Box& rect) {
    std::array<uint32_t, 4> values{static_cast<uint32_t>(rect.left),
                                   static_cast<uint32_t>(rect.top),
                                   static_cast<uint32_t>(std::max(1, rect.right - rect.left)),
                                   static_cast<uint32_t>(std::max(1, rect.bottom - rect.top))};
    xcb_configure_window(x.Get(), window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
}

// On top, with the keyboard as ICCCM's focus models say: SetInputFocus for a window that takes
// input, WM_TAKE_FOCUS for one that asks for it (it then takes the focus itself, or not).
void Activate(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window,
              xcb_timestamp_t time) {
    Raise(x, window);
    Takes takes = TakesOf(x, atoms, window);
    if (takes.input)
        xcb_set_input_focus(x.Get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, time);
    if (takes.take_focus)
        SendProtocol(x, atoms, window, atoms.take_focus, time);
}

} // namespace

void CarryOutDirectly(const XcbConnection& x, const OutsideAtoms& atoms, const OutsidePlan& plan,
                      const ClientSnapshot& known, xcb_timestamp_t time) {
    for (uint32_t id : plan.hide)
        Withdraw(x, atoms, id, Known(known, id), false);
    for (uint32_t id : plan.minimize)
        Withdraw(x, atoms, id, Known(known, id), true);
    for (const auto& [id, frame] : plan.move)
        Place(x, id, frame);
    // Mapped again where they were: hidden windows, and icons (withdrawn too, with no window
    // manager to keep them).
    std::vector<uint32_t> mapped = plan.show;
    for (uint32_t id : plan.restore)
        if (const ClientWindow* w = Known(known, id); w && w->withdrawn_as_icon)
            mapped.push_back(id);
    for (uint32_t id : mapped) {
        bool moved = std::any_of(plan.move.begin(), plan.move.end(),
                                 [&](const auto& move) { return move.first == id; });
        if (const ClientWindow* w = Known(known, id); w && !moved)
            Place(x, id, w->client);
        Unwithdraw(x, atoms, id);
    }
    // Nothing keeps a window above the others here: it is raised once.
    for (uint32_t id : plan.above)
        Raise(x, id);
    for (size_t i = 1; i < plan.restack.size(); ++i) {
        std::array<uint32_t, 2> values{plan.restack[i - 1], XCB_STACK_MODE_ABOVE};
        xcb_configure_window(x.Get(), plan.restack[i],
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                             values.data());
    }
    if (plan.activate)
        Activate(x, atoms, plan.activate, time);
    x.Flush();
}

void CloseDirectly(const XcbConnection& x, const OutsideAtoms& atoms, xcb_window_t window,
                   xcb_timestamp_t time) {
    if (TakesOf(x, atoms, window).delete_window)
        SendProtocol(x, atoms, window, atoms.wm_delete_window, time);
}

} // namespace hosts::x11

// XcbEvents.cpp: the handlers of X events and the table that picks them.
#include "hosts/XcbEvents.h"

#include "desktop/Desktop.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace hosts {

namespace {

using Handler = void (*)(XcbEventContext&, xcb_generic_event_t&);

// The window is the desktop's size; a grabbed mouse can report points beyond it.
POINT ScreenPoint(const XcbEventContext& c, int x, int y) {
    return {static_cast<int16_t>(std::clamp(x, 0, c.screen.Width() - 1)),
            static_cast<int16_t>(std::clamp(y, 0, c.screen.Height() - 1))};
}

void OnKey(XcbEventContext& c, xcb_generic_event_t& e) {
    DeliverXcbKey(c.input, c.keyboard, e);
}

void OnButton(XcbEventContext& c, xcb_generic_event_t& e) {
    auto& button = reinterpret_cast<xcb_button_press_event_t&>(e);
    // The left and right buttons only: the middle button and the wheel mean nothing here.
    if (button.detail != XCB_BUTTON_INDEX_1 && button.detail != XCB_BUTTON_INDEX_3)
        return;
    bool down = (e.response_type & 0x7F) == XCB_BUTTON_PRESS;
    c.input.At(button.time);
    c.input.MouseButton(button.detail == XCB_BUTTON_INDEX_1 ? desktop::MouseButton::Left
                                                            : desktop::MouseButton::Right,
                        down, ScreenPoint(c, button.event_x, button.event_y));
}

void OnMotion(XcbEventContext& c, xcb_generic_event_t& e) {
    auto& motion = reinterpret_cast<xcb_motion_notify_event_t&>(e);
    c.input.At(motion.time);
    c.input.MouseMove(ScreenPoint(c, motion.event_x, motion.event_y));
}

void OnFocusOut(XcbEventContext& c, xcb_generic_event_t& e) {
    ReleaseModifiersOnFocusOut(c.input, reinterpret_cast<xcb_focus_out_event_t&>(e));
}

void OnExpose(XcbEventContext& c, xcb_generic_event_t& e) {
    auto& expose = reinterpret_cast<xcb_expose_event_t&>(e);
    c.push.PushArea(c.screen, desktop::Box{expose.x, expose.y, expose.x + expose.width,
                                           expose.y + expose.height});
}

void OnClientMessage(XcbEventContext& c, xcb_generic_event_t& e) {
    auto& message = reinterpret_cast<xcb_client_message_event_t&>(e);
    if (message.type == c.wm_protocols && message.format == 32 &&
        message.data.data32[0] == c.wm_delete_window)
        c.closed = true;
}

void OnMapping(XcbEventContext& c, xcb_generic_event_t& e) {
    c.keyboard.Refresh(&reinterpret_cast<xcb_mapping_notify_event_t&>(e));
}

void OnError(XcbEventContext&, xcb_generic_event_t& e) {
    ReportXcbError(reinterpret_cast<xcb_generic_error_t&>(e));
}

constexpr std::array<Handler, XCB_GE_GENERIC + 1> handlers = [] {
    std::array<Handler, XCB_GE_GENERIC + 1> table{};
    table[0] = OnError; // errors come as events of type 0
    table[XCB_KEY_PRESS] = OnKey;
    table[XCB_KEY_RELEASE] = OnKey;
    table[XCB_BUTTON_PRESS] = OnButton;
    table[XCB_BUTTON_RELEASE] = OnButton;
    table[XCB_MOTION_NOTIFY] = OnMotion;
    table[XCB_FOCUS_OUT] = OnFocusOut;
    table[XCB_EXPOSE] = OnExpose;
    table[XCB_CLIENT_MESSAGE] = OnClientMessage;
    table[XCB_MAPPING_NOTIFY] = OnMapping;
    return table;
}();

} // namespace

void DeliverXcbKey(HostInput& input, const KeyboardMap& keyboard, xcb_generic_event_t& e) {
    auto& key = reinterpret_cast<xcb_key_press_event_t&>(e);
    bool down = (e.response_type & 0x7F) == XCB_KEY_PRESS;
    KeyMeaning meaning = keyboard.Translate(key.detail, key.state);
    if (meaning.virtual_key == 0)
        return;
    input.At(key.time);
    input.Key(meaning.virtual_key, down, down ? meaning.character : 0);
}

// Keys held when the window loses the keyboard would stay down on the desktop for ever: their
// releases go elsewhere.
void ReleaseModifiersOnFocusOut(HostInput& input, const xcb_focus_out_event_t& event) {
    if (event.mode != XCB_NOTIFY_MODE_NORMAL)
        return;
    const desktop::InputState& state = input.Desktop().Input();
    for (WORD vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (state.key_down[vk])
            input.Key(vk, false, 0);
}

void ReportXcbError(const xcb_generic_error_t& error) {
    switch (error.error_code) {
    case XCB_WINDOW:
    case XCB_DRAWABLE:
    case XCB_G_CONTEXT:
        return; // the window went away under us (the display is closing it)
    default:
        std::fprintf(stderr, "plenwick: X error %u in request %u\n",
                     static_cast<unsigned>(error.error_code),
                     static_cast<unsigned>(error.major_code));
    }
}

void HandleXcbEvent(XcbEventContext& context, xcb_generic_event_t& event) {
    unsigned type = event.response_type & 0x7F; // the top bit marks events sent by a client
    if (type < handlers.size() && handlers[type])
        handlers[type](context, event);
}

} // namespace hosts

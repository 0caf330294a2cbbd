// X11Host.cpp: connecting, claiming the display, the wait for X events, and keeping our X
// windows in step with the desktop.
#include "hosts/x11/X11Host.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/PngFile.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/Activation.h"
#include "hosts/XcbEvents.h"
#include "hosts/x11/ClientList.h"
#include "hosts/x11/InstanceSelection.h"
#include "hosts/x11/MirrorPlan.h"
#include "hosts/x11/PropertyReply.h"
#include "hosts/x11/WindowProperties.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <xcb/res.h>

namespace hosts::x11 {

namespace {

using GrabPointerReply = std::unique_ptr<xcb_grab_pointer_reply_t, XcbFree>;
using GrabKeyboardReply = std::unique_ptr<xcb_grab_keyboard_reply_t, XcbFree>;

// An unmapped window of ours that owns the instance selection and gets the server's time.
xcb_window_t MakeSelectionOwner(const XcbConnection& x) {
    xcb_window_t window = xcb_generate_id(x.Get());
    std::array<uint32_t, 2> values{1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(x.Get(), XCB_COPY_FROM_PARENT, window, x.Screen()->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values.data());
    return window;
}

} // namespace

std::unique_ptr<X11Host> X11Host::Open(const std::string& display_name, Start& start,
                                       std::string& why) {
    start = Start::Failed;
    std::unique_ptr<XcbConnection> x = XcbConnection::Open(display_name, why);
    bool swap_bytes = false;
    if (!x || !x->CheckTrueColour(swap_bytes, why))
        return nullptr;
    // Whether the server tells the processes of clients comes with the first replies, not at
    // the first read of the other clients' windows.
    xcb_prefetch_extension_data(x->Get(), &xcb_res_id);
    X11Atoms atoms;
    ClientAtoms client_atoms;
    if (!InternAtoms(*x, atoms) || !InternClientAtoms(*x, client_atoms)) {
        why = "the connection to the X display was lost";
        return nullptr;
    }
    xcb_window_t owner = MakeSelectionOwner(*x);
    switch (ClaimInstance(*x, atoms, owner)) {
    case InstanceClaim::Ours:
        break;
    case InstanceClaim::Taken:
        start = Start::OtherInstance;
        return nullptr;
    case InstanceClaim::Failed:
        why = "the connection to the X display was lost";
        return nullptr;
    }
    start = Start::Ready;
    return std::make_unique<X11Host>(std::move(x), atoms, client_atoms, owner, swap_bytes);
}

X11Host::X11Host(std::unique_ptr<XcbConnection> x, const X11Atoms& atoms,
                 const ClientAtoms& client_atoms, xcb_window_t selection_owner, bool swap_bytes)
    : m_x(std::move(x)), m_atoms(atoms), m_client_atoms(client_atoms),
      m_selection_owner(selection_owner), m_gc(xcb_generate_id(m_x->Get())), m_keyboard(m_x->Get()),
      m_mirrors(*m_x, m_atoms, m_gc, swap_bytes), m_watch(*m_x, m_atoms),
      m_manager(*m_x, m_atoms.net_supporting_wm_check) {
    uint32_t no_exposures = 0;
    xcb_create_gc(m_x->Get(), m_gc, m_x->Screen()->root, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
    // The root's events, for every watch at once: its property changes (the active window, the
    // window manager, the client lists) and its children's moves, maps and unmaps (the other
    // clients' frames). Other clients select the same, which the server allows (only
    // redirection is exclusive). Each selection on the root costs the server a walk over every
    // window of the display (milliseconds with hundreds of clients), so it is made once; the
    // caller can do work of its own before it next needs an answer (FindWindowManager).
    uint32_t root_events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_x->Get(), m_x->Screen()->root, XCB_CW_EVENT_MASK, &root_events);
    m_x->Flush();
}

void X11Host::FindWindowManager() {
    m_manager.Start();
}

X11Host::~X11Host() {
    if (m_x->Broken())
        return;
    if (m_grab) {
        xcb_ungrab_pointer(m_x->Get(), XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(m_x->Get(), XCB_CURRENT_TIME);
    }
    xcb_free_gc(m_x->Get(), m_gc);
    xcb_destroy_window(m_x->Get(), m_selection_owner); // lets the selection go
    m_x->Flush();
}

int16_t X11Host::ScreenWidth() const {
    return static_cast<int16_t>(std::min<int>(m_x->Screen()->width_in_pixels, INT16_MAX));
}

int16_t X11Host::ScreenHeight() const {
    return static_cast<int16_t>(std::min<int>(m_x->Screen()->height_in_pixels, INT16_MAX));
}

desktop::Box X11Host::WorkArea() const {
    // The work area of a window manager that ended stays on the root.
    if (!m_manager.Runs())
        return {};
    return ReadWorkArea(*m_x, m_client_atoms);
}

void X11Host::Attach(HostInput& input) {
    m_input = &input;
    const xcb_setup_t* setup = m_x->Setup();
    m_outside.emplace(*m_x, m_client_atoms, [setup](xcb_window_t w) {
        return w != XCB_WINDOW_NONE &&
               MadeByUs(setup->resource_id_base, setup->resource_id_mask, w);
    });
    m_outside->Start(input.Desktop());
    // A window of ours that has just been shown goes on the display at once, and the window
    // manager maps it while the program paints it; its pixels follow at the next sync, once it
    // is exposed.
    input.Desktop().SetShownListener([this](HWND) {
        MirrorTree();
        m_x->Flush();
    });
}

void X11Host::MirrorTree() {
    desktop::Desktop& d = m_input->Desktop();
    MirrorPlan plan = PlanMirrors(m_mirrors.Done(), WantedMirrors(d));
    if (!plan.Empty())
        m_mirrors.Apply(d, plan);
}

void X11Host::TakeOutsideWindows() {
    if (m_outside && m_input)
        m_outside->Settle(m_input->Desktop());
}

void X11Host::Finish() {
    if (m_display_lost || !m_input)
        return;
    desktop::Desktop& d = m_input->Desktop();
    // The other clients' windows take what the program posted them last (End Task's WM_CLOSE,
    // sent as it ended), which is then carried out with the rest.
    desktop::RunOtherTasks(d);
    // Windows ended with no other client's window there to refuse it: the X session is asked all
    // the same (its other clients may still refuse).
    if (d.SessionEnded())
        d.Outside().Request({desktop::OutsideRequest::Kind::EndSession, 0, 0});
    Sync(true);
    // A round trip: the server has taken every request before the connection closes.
    std::unique_ptr<xcb_get_input_focus_reply_t, XcbFree> done(
        xcb_get_input_focus_reply(m_x->Get(), xcb_get_input_focus(m_x->Get()), nullptr));
}

// The root's children that another client made, unmapped or moved: they concern only the other
// clients' windows (our own windows report their own changes).
static bool AboutTheRootsChildren(const xcb_generic_event_t& event, xcb_window_t root) {
    switch (event.response_type & 0x7F) {
    case XCB_CREATE_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_GRAVITY_NOTIFY:
    case XCB_CIRCULATE_NOTIFY: {
        // These events all name the window they were reported on first, then the window.
        const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        return e.event == root && e.window != root;
    }
    default:
        return false;
    }
}

// Another client's window came up among the root's children or moved in their order: without a
// window manager it may cover ours.
static bool RisesAmongTheRootsChildren(const xcb_generic_event_t& event, xcb_window_t root,
                                       const xcb_setup_t& setup) {
    switch (event.response_type & 0x7F) {
    case XCB_MAP_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_CIRCULATE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        return e.event == root &&
               !MadeByUs(setup.resource_id_base, setup.resource_id_mask, e.window);
    }
    default:
        return false;
    }
}

POINT X11Host::ScreenPoint(int x, int y) const {
    return {static_cast<int16_t>(std::clamp(x, 0, ScreenWidth() - 1)),
            static_cast<int16_t>(std::clamp(y, 0, ScreenHeight() - 1))};
}

// Positions are the root's, so that a press on one window and a release over another (or, while
// a menu holds the grab, over another application) land where the user saw them.
void X11Host::HandleButton(xcb_generic_event_t& event) {
    auto& button = reinterpret_cast<xcb_button_press_event_t&>(event);
    // The left and right buttons only: the middle button and the wheel mean nothing here.
    if (button.detail != XCB_BUTTON_INDEX_1 && button.detail != XCB_BUTTON_INDEX_3)
        return;
    bool down = (event.response_type & 0x7F) == XCB_BUTTON_PRESS;
    m_user_time = button.time;
    m_reclaims_left = 0;
    m_input->At(button.time);
    m_input->MouseButton(button.detail == XCB_BUTTON_INDEX_1 ? desktop::MouseButton::Left
                                                             : desktop::MouseButton::Right,
                         down, ScreenPoint(button.root_x, button.root_y));
}

void X11Host::Handle(xcb_generic_event_t& event) {
    if (m_outside)
        m_outside->Notice(event);
    m_manager.Notice(event);
    if (!m_manager.Runs() && RisesAmongTheRootsChildren(event, m_x->Screen()->root, *m_x->Setup()))
        m_stacking_changed = true;
    if (AboutTheRootsChildren(event, m_x->Screen()->root))
        return;
    switch (event.response_type & 0x7F) {
    case 0: { // an error
        auto& error = reinterpret_cast<xcb_generic_error_t&>(event);
        // Another client's window changed between our reading and our request: the focus asked
        // for a window not mapped (yet or any more), a sibling that is none any more, a client
        // already gone when it was to be cut off.
        if ((error.error_code == XCB_MATCH && (error.major_code == XCB_SET_INPUT_FOCUS ||
                                               error.major_code == XCB_CONFIGURE_WINDOW)) ||
            (error.error_code == XCB_VALUE && error.major_code == XCB_KILL_CLIENT))
            return;
        ReportXcbError(error);
        return;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        m_user_time = reinterpret_cast<xcb_key_press_event_t&>(event).time;
        m_reclaims_left = 0;
        DeliverXcbKey(*m_input, m_keyboard, event);
        return;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        HandleButton(event);
        return;
    case XCB_MOTION_NOTIFY: {
        auto& motion = reinterpret_cast<xcb_motion_notify_event_t&>(event);
        m_input->At(motion.time);
        m_input->MouseMove(ScreenPoint(motion.root_x, motion.root_y));
        return;
    }
    case XCB_EXPOSE:
        m_mirrors.OnExpose(m_input->Desktop(), reinterpret_cast<xcb_expose_event_t&>(event));
        return;
    case XCB_MAP_NOTIFY: {
        auto& map = reinterpret_cast<xcb_map_notify_event_t&>(event);
        m_mirrors.OnMapped(map.window, true);
        if (map.window != m_mirrors.XWindowOf(m_input->Desktop().Windows().active))
            return;
        // Without a window manager nobody else gives our active window the keyboard.
        if (!m_manager.Runs())
            xcb_set_input_focus(m_x->Get(), XCB_INPUT_FOCUS_POINTER_ROOT, map.window,
                                XCB_CURRENT_TIME);
        // A new window manager has taken it over: it is asked again.
        if (m_activate_when_mapped) {
            m_activate_when_mapped = false;
            m_asked_active = 0;
        }
        return;
    }
    case XCB_VISIBILITY_NOTIFY:
        m_mirrors.OnVisibility(reinterpret_cast<xcb_visibility_notify_event_t&>(event));
        return;
    case XCB_UNMAP_NOTIFY:
        m_mirrors.OnMapped(reinterpret_cast<xcb_unmap_notify_event_t&>(event).window, false);
        return;
    case XCB_CONFIGURE_NOTIFY:
        m_mirrors.OnConfigured(reinterpret_cast<xcb_configure_notify_event_t&>(event));
        return;
    case XCB_REPARENT_NOTIFY:
        m_mirrors.OnReparented(reinterpret_cast<xcb_reparent_notify_event_t&>(event));
        return;
    case XCB_FOCUS_IN: {
        // The window manager gave the keyboard to another window of ours than the active one
        // (a click on a window that a modal dialog disabled): ask again for the active one.
        auto& focus = reinterpret_cast<xcb_focus_in_event_t&>(event);
        HWND hwnd = m_mirrors.WindowOf(focus.event);
        HWND active = m_input->Desktop().Windows().active;
        if (focus.mode == XCB_NOTIFY_MODE_NORMAL && hwnd && active && hwnd != active)
            m_asked_active = 0;
        m_watch.Notice(event);
        return;
    }
    case XCB_FOCUS_OUT:
        ReleaseModifiersOnFocusOut(*m_input, reinterpret_cast<xcb_focus_out_event_t&>(event));
        m_watch.Notice(event);
        return;
    case XCB_PROPERTY_NOTIFY:
        if (reinterpret_cast<xcb_property_notify_event_t&>(event).atom ==
            m_atoms.net_client_list_stacking)
            m_stacking_changed = true;
        m_watch.Notice(event);
        return;
    case XCB_CLIENT_MESSAGE: {
        auto& message = reinterpret_cast<xcb_client_message_event_t&>(event);
        if (message.type == m_atoms.wm_protocols && message.format == 32 &&
            message.data.data32[0] == m_atoms.wm_delete_window)
            if (HWND hwnd = m_mirrors.WindowOf(message.window))
                m_input->CloseWindow(hwnd);
        return;
    }
    case XCB_MAPPING_NOTIFY:
        m_keyboard.Refresh(&reinterpret_cast<xcb_mapping_notify_event_t&>(event));
        return;
    default:
        return;
    }
}

void X11Host::KeepGrab() {
    xcb_window_t wanted = m_mirrors.ShownOverrideWindow();
    xcb_connection_t* c = m_x->Get();
    if (wanted == m_grab)
        return;
    if (!wanted) {
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        m_grab = 0;
        return;
    }
    // With owner_events, our own windows get their events as usual; a press anywhere else comes
    // to the menu's window, at its root position: a press where none of our windows is, which
    // closes the menu as on the built-in desktop.
    constexpr uint16_t pointer_events =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    auto pointer =
        xcb_grab_pointer(c, 1, wanted, pointer_events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME);
    auto keyboard =
        xcb_grab_keyboard(c, 1, wanted, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    GrabPointerReply pointer_reply(xcb_grab_pointer_reply(c, pointer, nullptr));
    GrabKeyboardReply keyboard_reply(xcb_grab_keyboard_reply(c, keyboard, nullptr));
    // Another client's grab: tried again at the next sync.
    if (pointer_reply && pointer_reply->status == XCB_GRAB_STATUS_SUCCESS)
        m_grab = wanted;
}

void X11Host::KeepActivation() {
    HWND active = m_input->Desktop().Windows().active;
    if (active == m_asked_active)
        return;
    m_asked_active = active;
    xcb_window_t window = m_mirrors.XWindowOf(active);
    if (!window)
        return;
    for (const WantedMirror& m : m_mirrors.Done())
        if (m.hwnd == active && (m.kind != MirrorKind::Managed || !m.shown))
            return;
    RequestActivation(*m_x, m_atoms, window, m_user_time, XCB_WINDOW_NONE);
    if (!m_manager.Runs())
        xcb_set_input_focus(m_x->Get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
}

void X11Host::KeepStacking() {
    if (!m_stacking_changed)
        return;
    m_stacking_changed = false;
    if (!m_manager.Runs()) {
        m_mirrors.Restack();
        return;
    }
    PropertyReply reply =
        TakeProperty(m_x->Get(), xcb_get_property(m_x->Get(), 0, m_x->Screen()->root,
                                                  m_atoms.net_client_list_stacking, XCB_ATOM_WINDOW,
                                                  0, 1 << 16));
    std::span<const uint32_t> items = PropertyItems(reply.get());
    if (items.empty())
        return;
    std::vector<xcb_window_t> stacking(items.begin(), items.end());
    if (StackedOtherwise(stacking, m_mirrors.ShownManaged()))
        m_mirrors.Restack();
}

void X11Host::OnWindowManagerChanged() {
    m_watch.ForgetOurs();
    m_asked_active = 0;
    m_activate_when_mapped = m_manager.Runs();
    m_reclaims_left = 3;
    m_stacking_changed = true;
    m_mirrors.MapAgain();
    if (m_outside)
        m_outside->HandOver();
}

void X11Host::Sync(bool ending) {
    if (m_manager.Changed())
        OnWindowManagerChanged();
    desktop::Desktop& d = m_input->Desktop();
    if (m_outside)
        m_outside->Sync(d, m_user_time);
    MirrorTree();
    m_mirrors.PushSurfaces(d);
    // What the display changed of the other clients' windows comes in once ours show what they
    // should: a read takes round trips, which the pixels need not wait for.
    if (m_outside && !ending)
        m_outside->ReadChanges(d);
    // Once the new window manager has every window: ours is asked to be active again, and then
    // another's activation counts again.
    bool handing_over = m_outside && m_outside->HandingOver();
    if (m_handing_over && !handing_over) {
        m_asked_active = 0;
        m_watch.ForgetOurs();
    }
    m_handing_over = handing_over;
    KeepGrab();
    KeepActivation();
    KeepStacking();
    m_mirrors.CheckPlacement();
    // Not while our own menu holds the grab, nor while a window of ours is being mapped: the
    // window manager moves the focus about then.
    const xcb_setup_t* setup = m_x->Setup();
    auto ours = [setup](xcb_window_t w) {
        return MadeByUs(setup->resource_id_base, setup->resource_id_mask, w);
    };
    if (!m_grab && !m_mirrors.Mapping() && !m_handing_over &&
        m_watch.OutsideBecameActive(ours, m_manager.Runs()) && d.Windows().active) {
        if (m_reclaims_left > 0) {
            --m_reclaims_left;
            m_asked_active = 0;
            m_watch.ForgetOurs();
            KeepActivation();
        } else {
            desktop::DeactivateForOutside(d);
            m_asked_active = 0;
            m_outside_activation = true;
        }
    }
    m_x->Flush();
}

bool X11Host::HandleArrived() {
    while (XcbEvent event = m_x->Poll())
        Handle(*event);
    m_display_lost = m_display_lost || m_x->Broken();
    return !m_display_lost;
}

bool X11Host::WaitAndDeliver() {
    const unsigned before = m_input->Delivered();
    m_outside_activation = false;
    for (;;) {
        if (!HandleArrived())
            return false;
        if (m_input->Delivered() != before)
            return true;
        Sync();
        if (m_outside_activation)
            return true;
        XcbEvent event = m_x->Wait();
        if (!event) {
            m_display_lost = true;
            return false;
        }
        Handle(*event);
    }
}

bool X11Host::ShowForScript() {
    m_outside_activation = false;
    for (;;) {
        if (!HandleArrived())
            return false;
        Sync();
        if (m_mirrors.Settled())
            break;
        // Pixels pushed before a window is on the display are lost: its Expose says it is.
        XcbEvent event = m_x->Wait();
        if (!event) {
            m_display_lost = true;
            return false;
        }
        Handle(*event);
    }
    // A round trip: once the server answers, it has drawn everything sent before.
    std::unique_ptr<xcb_get_input_focus_reply_t, XcbFree> sync(
        xcb_get_input_focus_reply(m_x->Get(), xcb_get_input_focus(m_x->Get()), nullptr));
    m_display_lost = m_x->Broken();
    return !m_display_lost;
}

bool X11Host::SaveScreenPng(const std::filesystem::path& path) {
    const int width = m_x->Screen()->width_in_pixels, height = m_x->Screen()->height_in_pixels;
    std::unique_ptr<xcb_get_image_reply_t, XcbFree> image(xcb_get_image_reply(
        m_x->Get(),
        xcb_get_image(m_x->Get(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_x->Screen()->root, 0, 0,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr));
    if (!image || static_cast<size_t>(xcb_get_image_data_length(image.get())) !=
                      static_cast<size_t>(width) * height * 4)
        return false;
    desktop::Framebuffer screen(width, height, false);
    const uint8_t* data = xcb_get_image_data(image.get());
    bool lsb = m_x->Setup()->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = data + (static_cast<size_t>(y) * width + x) * 4;
            uint32_t pixel = lsb ? p[0] | p[1] << 8 | p[2] << 16 : p[3] | p[2] << 8 | p[1] << 16;
            screen.SetRaw(x, y, pixel);
        }
    return desktop::WritePng(screen, path);
}

} // namespace hosts::x11

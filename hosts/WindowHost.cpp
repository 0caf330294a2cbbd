// WindowHost.cpp: making the X window, and the wait for X events that feeds the desktop.
#include "hosts/WindowHost.h"

#include "desktop/Desktop.h"

#include <array>
#include <cstring>

namespace hosts {

namespace {

constexpr const char* window_title = "Plenwick desktop";
constexpr char window_class[] = "plenwick\0Plenwick"; // instance and class, each ended by a zero

void SetProperty(const XcbConnection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 uint8_t format, uint32_t count, const void* data) {
    xcb_change_property(x.Get(), XCB_PROP_MODE_REPLACE, window, property, type, format, count,
                        data);
}

// Title, class, the close button's protocol and a fixed size.
void DescribeWindow(const XcbConnection& x, xcb_window_t window, int width, int height,
                    const WindowHost::Atoms& atoms) {
    auto length = static_cast<uint32_t>(std::strlen(window_title));
    SetProperty(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length, window_title);
    SetProperty(x, window, x.Atom("_NET_WM_NAME"), x.Atom("UTF8_STRING"), 8, length, window_title);
    SetProperty(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof window_class,
                window_class);
    SetProperty(x, window, atoms.wm_protocols, XCB_ATOM_ATOM, 32, 1, &atoms.wm_delete_window);
    // WM_SIZE_HINTS: flags, then x, y, width, height, the minimum and the maximum size, ...
    constexpr uint32_t min_size = 1 << 4, max_size = 1 << 5;
    std::array<uint32_t, 18> hints{};
    hints[0] = min_size | max_size;
    hints[5] = hints[7] = static_cast<uint32_t>(width);
    hints[6] = hints[8] = static_cast<uint32_t>(height);
    SetProperty(x, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(),
                hints.data());
}

} // namespace

std::unique_ptr<WindowHost> WindowHost::Open(HostInput& input, const std::string& display_name,
                                             std::string& why) {
    std::unique_ptr<XcbConnection> x = XcbConnection::Open(display_name, why);
    bool swap_bytes = false;
    if (!x || !x->CheckTrueColour(swap_bytes, why))
        return nullptr;
    const desktop::Framebuffer& screen = input.Desktop().Gdi().Screen();
    xcb_connection_t* c = x->Get();
    xcb_window_t window = xcb_generate_id(c);
    uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                      XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                      XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                      XCB_EVENT_MASK_FOCUS_CHANGE;
    std::array<uint32_t, 2> values{x->Screen()->black_pixel, events};
    xcb_create_window(c, 24, window, x->Screen()->root, 0, 0, static_cast<uint16_t>(screen.Width()),
                      static_cast<uint16_t>(screen.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      x->Screen()->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values.data());
    Atoms atoms{x->Atom("WM_PROTOCOLS"), x->Atom("WM_DELETE_WINDOW")};
    DescribeWindow(*x, window, screen.Width(), screen.Height(), atoms);
    xcb_gcontext_t gc = xcb_generate_id(c);
    uint32_t no_exposures = 0;
    xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
    xcb_map_window(c, window);
    x->Flush();
    if (x->Broken()) {
        why = "the X display refused the window";
        return nullptr;
    }
    return std::make_unique<WindowHost>(input, std::move(x), window, gc, atoms, swap_bytes);
}

WindowHost::WindowHost(HostInput& input, std::unique_ptr<XcbConnection> x, xcb_window_t window,
                       xcb_gcontext_t gc, Atoms atoms, bool swap_bytes)
    : m_input(input), m_x(std::move(x)), m_window(window), m_gc(gc), m_keyboard(m_x->Get()),
      m_push(ScreenPush::Target{m_x->Get(), window, gc, 24, swap_bytes}),
      m_context{input,
                m_keyboard,
                m_push,
                input.Desktop().Gdi().Screen(),
                atoms.wm_protocols,
                atoms.wm_delete_window} {}

WindowHost::~WindowHost() {
    if (!m_x->Broken()) {
        xcb_free_gc(m_x->Get(), m_gc);
        xcb_destroy_window(m_x->Get(), m_window);
        m_x->Flush();
    }
}

void WindowHost::Show(bool wait_until_drawn) {
    m_push.PushChanges(m_input.Desktop().Gdi().Screen());
    if (!m_idle && !wait_until_drawn) {
        m_x->Flush();
        return;
    }
    // A round trip: once the server answers, it has drawn everything sent before.
    std::unique_ptr<xcb_get_input_focus_reply_t, XcbFree> sync(
        xcb_get_input_focus_reply(m_x->Get(), xcb_get_input_focus(m_x->Get()), nullptr));
    if (m_idle)
        m_idle();
}

bool WindowHost::Handle(xcb_generic_event_t& event) {
    if ((event.response_type & 0x7F) == XCB_EXPOSE)
        m_exposed = true;
    HandleXcbEvent(m_context, event);
    return !m_context.closed;
}

bool WindowHost::WaitAndDeliver() {
    const unsigned before = m_input.Delivered();
    for (;;) {
        XcbEvent event = m_x->Poll();
        if (!event && !m_x->Broken()) {
            Show(false);
            event = m_x->Wait();
        }
        if (!event) {
            m_display_lost = true;
            return false;
        }
        if (!Handle(*event))
            return false;
        if (m_input.Delivered() != before || m_input.LaunchRequested())
            return true;
    }
}

bool WindowHost::ShowForScript() {
    // Pixels pushed before the window is on the display are lost; its first Expose says it is.
    for (XcbEvent event = m_exposed ? m_x->Poll() : m_x->Wait(); event;
         event = m_exposed ? m_x->Poll() : m_x->Wait())
        if (!Handle(*event))
            return false;
    if (!m_x->Broken())
        Show(true);
    m_display_lost = m_x->Broken();
    return !m_display_lost;
}

} // namespace hosts

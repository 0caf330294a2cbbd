// WindowHost.h: the built-in desktop shown in one window on an X display, with the window's
// mouse and keyboard as the desktop's input.
#pragma once

#include "hosts/HostInput.h"
#include "hosts/KeyboardMap.h"
#include "hosts/ScreenPush.h"
#include "hosts/XcbConnection.h"
#include "hosts/XcbEvents.h"

#include <functional>
#include <memory>
#include <string>

namespace hosts {

class WindowHost {
  public:
    // Connects to the display (DISPLAY when display_name is empty) and shows a window of the
    // desktop's screen size titled "Plenwick desktop"; nothing, with why set, when there is no
    // display or it cannot show 24-bit true colour.
    static std::unique_ptr<WindowHost> Open(HostInput& input, const std::string& display_name,
                                            std::string& why);

    struct Atoms {
        xcb_atom_t wm_protocols = 0;
        xcb_atom_t wm_delete_window = 0;
    };
    // The parts that Open made: the connection, the shown window and its graphics context.
    WindowHost(HostInput& input, std::unique_ptr<XcbConnection> x, xcb_window_t window,
               xcb_gcontext_t gc, Atoms atoms, bool swap_bytes);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The desktop's input source: pushes what changed on the screen, then waits for X events and
    // handles them until one reaches the desktop or asks for the launcher. False when the window
    // was closed or the display went away.
    bool WaitAndDeliver();
    // The input source's first half when a script is the user: handles the events that have
    // arrived (waiting, the first time, until the window is exposed and so on the display),
    // pushes what changed and waits until the display has drawn it. Input from the window
    // reaches the desktop as well. False when the window was closed or the display went away.
    bool ShowForScript();
    bool Closed() const { return m_context.closed; }
    bool DisplayLost() const { return m_display_lost; }

    // Called each time the window shows the screen as it is and the host is about to wait: the
    // pixels are on the display by then.
    void SetIdleObserver(std::function<void()> observer) { m_idle = std::move(observer); }
    xcb_window_t Window() const { return m_window; }

  private:
    // Pushes what changed; with wait_until_drawn, or an idle observer, makes a round trip so
    // that the display has drawn the pixels when it returns.
    void Show(bool wait_until_drawn);
    // Handles one event; false when it closed the window.
    bool Handle(xcb_generic_event_t& event);

    HostInput& m_input;
    std::unique_ptr<XcbConnection> m_x;
    xcb_window_t m_window;
    xcb_gcontext_t m_gc;
    KeyboardMap m_keyboard;
    ScreenPush m_push;
    XcbEventContext m_context;
    std::function<void()> m_idle;
    bool m_display_lost = false;
    bool m_exposed = false; // the display has shown the window (its first Expose came)
};

} // namespace hosts

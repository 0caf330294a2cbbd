// HostInput.h: the one door through which a host hands hardware input to the desktop. It sets
// the desktop's clock and keeps back the inputs by which the user asks the host for its
// launcher: a double click on the empty desktop, and Ctrl+Esc.
#pragma once

#include "desktop/messages/Input.h"
#include "platform/Types.h"

namespace desktop {
class Desktop;
}

namespace hosts {

class HostInput {
  public:
    explicit HostInput(desktop::Desktop& desktop) : m_desktop(desktop) {}

    desktop::Desktop& Desktop() { return m_desktop; }

    // The time of the events that follow, on the desktop's clock (milliseconds).
    void At(DWORD time);
    void MouseMove(POINT screen);
    void MouseButton(desktop::MouseButton button, bool down, POINT screen);
    // A key with its virtual-key code and the code page 1252 character it types (0: none).
    void Key(WORD virtual_key, bool down, uint8_t character);

    // The user closed a top-level window from outside the desktop (the window manager's close):
    // the window gets the system's Close, as from its system menu; not while it is disabled.
    void CloseWindow(HWND top);

    // How many events reached the desktop so far.
    unsigned Delivered() const { return m_delivered; }
    // The user asked for the launcher; TakeLaunchRequest answers once for each time.
    bool LaunchRequested() const { return m_launch_requested; }
    bool TakeLaunchRequest();

  private:
    bool OnEmptyDesktop(POINT screen);
    bool LaunchAllowed();

    desktop::Desktop& m_desktop;
    unsigned m_delivered = 0;
    bool m_launch_requested = false;
    bool m_escape_held_back = false; // the Escape of Ctrl+Esc went down; its release goes too
    // The last press of the left button on the empty desktop, to tell a double click.
    bool m_has_desktop_click = false;
    DWORD m_desktop_click_time = 0;
    POINT m_desktop_click_point{};
};

} // namespace hosts

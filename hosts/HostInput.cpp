// HostInput.cpp: delivering hardware input and noticing the requests for the launcher.
#include "hosts/HostInput.h"

#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"

#include <cstdlib>

namespace hosts {

// The Windows 3.x double-click rule, which the desktop applies to windows too: a second press
// within 500 ms and 4 pixels.
constexpr DWORD double_click_time = 500;
constexpr int double_click_distance = 4;

void HostInput::At(DWORD time) {
    m_desktop.SetTime(time);
}

void HostInput::MouseMove(POINT screen) {
    desktop::InputMouseMove(m_desktop, screen);
    ++m_delivered;
}

bool HostInput::OnEmptyDesktop(POINT screen) {
    desktop::WindowManager& wm = m_desktop.Windows();
    return !(wm.capture && wm.Find(wm.capture)) &&
           desktop::HitTestWindow(m_desktop, screen) == wm.DesktopWindow();
}

// Not while a system-modal window holds all input, nor while the mouse is captured (a window
// being moved, a menu open).
bool HostInput::LaunchAllowed() {
    desktop::WindowManager& wm = m_desktop.Windows();
    return !(wm.sys_modal && wm.Find(wm.sys_modal)) && !(wm.capture && wm.Find(wm.capture));
}

void HostInput::MouseButton(desktop::MouseButton button, bool down, POINT screen) {
    if (down && button == desktop::MouseButton::Left) {
        if (OnEmptyDesktop(screen)) {
            DWORD time = m_desktop.Time();
            bool second = m_has_desktop_click && time - m_desktop_click_time <= double_click_time &&
                          std::abs(screen.x - m_desktop_click_point.x) <= double_click_distance &&
                          std::abs(screen.y - m_desktop_click_point.y) <= double_click_distance;
            if (second && LaunchAllowed())
                m_launch_requested = true;
            // A third press starts a new pair, as with double clicks on windows.
            m_has_desktop_click = !second;
            m_desktop_click_time = time;
            m_desktop_click_point = screen;
        } else {
            m_has_desktop_click = false;
        }
    }
    desktop::InputMouseButton(m_desktop, button, down, screen);
    ++m_delivered;
}

void HostInput::Key(WORD virtual_key, bool down, uint8_t character) {
    const desktop::InputState& state = m_desktop.Input();
    if (virtual_key == VK_ESCAPE) {
        // Ctrl+Esc belongs to the system: the focused window never sees it.
        if (down && state.key_down[VK_CONTROL] && !state.key_down[VK_MENU]) {
            m_escape_held_back = true;
            if (LaunchAllowed())
                m_launch_requested = true;
            return;
        }
        if (!down && m_escape_held_back) {
            m_escape_held_back = false;
            return;
        }
    }
    desktop::InputKey(m_desktop, virtual_key, down, character);
    ++m_delivered;
}

void HostInput::CloseWindow(HWND top) {
    desktop::Window* w = m_desktop.Windows().Find(top);
    if (!w || (w->style & WS_DISABLED))
        return;
    desktop::PostTo(m_desktop, top, WM_SYSCOMMAND, SC_CLOSE, 0);
    ++m_delivered;
}

bool HostInput::TakeLaunchRequest() {
    bool requested = m_launch_requested;
    m_launch_requested = false;
    return requested;
}

} // namespace hosts

// ScriptPlayer.cpp: turning script steps into hardware input for the desktop.
#include "hosts/ScriptPlayer.h"

#include "desktop/Desktop.h"
#include "desktop/Input.h"

namespace hosts {

using desktop::InputKey;
using desktop::InputMouseButton;
using desktop::InputMouseMove;
using desktop::MouseButton;

// Steps are this far apart on the desktop's clock, so that two clicks never make a double click
// unless the script asks for one.
constexpr DWORD step_time = 600;

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, ScreenshotWriter screenshot)
    : m_steps(std::move(steps)), m_screenshot(std::move(screenshot)) {}

void PressKey(desktop::Desktop& d, WORD vk, uint8_t character, bool shift, bool control, bool alt) {
    if (shift)
        InputKey(d, VK_SHIFT, true, 0);
    if (control)
        InputKey(d, VK_CONTROL, true, 0);
    if (alt)
        InputKey(d, VK_MENU, true, 0);
    // With Ctrl held a letter types its control character, as the keyboard driver did.
    uint8_t typed = character;
    if (control &&
        ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')))
        typed = static_cast<uint8_t>((character & 0x1F));
    InputKey(d, vk, true, typed);
    InputKey(d, vk, false, 0);
    if (alt)
        InputKey(d, VK_MENU, false, 0);
    if (control)
        InputKey(d, VK_CONTROL, false, 0);
    if (shift)
        InputKey(d, VK_SHIFT, false, 0);
}

static bool TitledWindowExists(HWND parent, const std::string& title) {
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char text[256];
        GetWindowText(w, text, sizeof text);
        if (IsWindowVisible(w) && title == text)
            return true;
    }
    return false;
}

void ScriptPlayer::Play(desktop::Desktop& d, const ScriptStep& s) {
    d.SetTime(d.Time() + step_time);
    using K = ScriptStep::Kind;
    switch (s.kind) {
    case K::Move:
        InputMouseMove(d, s.point);
        break;
    case K::Click:
    case K::RightClick: {
        MouseButton b = s.kind == K::Click ? MouseButton::Left : MouseButton::Right;
        InputMouseMove(d, s.point);
        InputMouseButton(d, b, true, s.point);
        InputMouseButton(d, b, false, s.point);
        break;
    }
    case K::DoubleClick:
        InputMouseMove(d, s.point);
        for (int i = 0; i < 2; ++i) {
            InputMouseButton(d, MouseButton::Left, true, s.point);
            InputMouseButton(d, MouseButton::Left, false, s.point);
        }
        break;
    case K::Drag:
        InputMouseMove(d, s.point);
        InputMouseButton(d, MouseButton::Left, true, s.point);
        InputMouseMove(d, s.to);
        InputMouseButton(d, MouseButton::Left, false, s.to);
        break;
    case K::Key:
        PressKey(d, s.virtual_key, s.character, s.shift, s.control, s.alt);
        break;
    case K::Type:
        for (char c : s.text) {
            uint8_t ch = static_cast<uint8_t>(c);
            bool upper = ch >= 'A' && ch <= 'Z';
            WORD vk = (ch >= 'a' && ch <= 'z')              ? static_cast<WORD>(ch - 32)
                      : (upper || (ch >= '0' && ch <= '9')) ? ch
                      : ch == ' '                           ? VK_SPACE
                                                            : 0xFF;
            PressKey(d, vk, ch, upper, false, false);
        }
        break;
    case K::Pause:
        d.SetTime(d.Time() + static_cast<DWORD>(s.milliseconds));
        break;
    case K::Wait:
    case K::Screenshot:
        break; // handled before input is delivered
    }
}

bool ScriptPlayer::operator()(desktop::Desktop& d) {
    while (m_next < m_steps.size()) {
        const ScriptStep& s = m_steps[m_next];
        if (s.kind == ScriptStep::Kind::Wait) {
            // The desktop only asks for input when nothing else can happen: a window that does
            // not exist now will never appear.
            if (!TitledWindowExists(GetDesktopWindow(), s.text)) {
                m_problem =
                    "line " + std::to_string(s.line) + ": no window \"" + s.text + "\" appeared";
                return false;
            }
            ++m_next;
            continue;
        }
        if (s.kind == ScriptStep::Kind::Screenshot) {
            if (m_screenshot && !m_screenshot(s.text))
                m_problem = "line " + std::to_string(s.line) + ": cannot write " + s.text;
            ++m_next;
            continue;
        }
        ++m_next;
        Play(d, s);
        return true;
    }
    return false;
}

} // namespace hosts

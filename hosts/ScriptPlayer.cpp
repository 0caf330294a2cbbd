// ScriptPlayer.cpp: turning script steps into hardware input for the desktop.
#include "hosts/ScriptPlayer.h"

#include "desktop/Desktop.h"

namespace hosts {

using desktop::MouseButton;

// Steps are this far apart on the desktop's clock, so that two clicks never make a double click
// unless the script asks for one.
constexpr DWORD step_time = 600;

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, ScreenshotWriter screenshot,
                           HostInput& input)
    : m_steps(std::move(steps)), m_screenshot(std::move(screenshot)), m_input(input) {}

void PressKey(HostInput& in, WORD vk, uint8_t character, bool shift, bool control, bool alt) {
    if (shift)
        in.Key(VK_SHIFT, true, 0);
    if (control)
        in.Key(VK_CONTROL, true, 0);
    if (alt)
        in.Key(VK_MENU, true, 0);
    // With Ctrl held a letter types its control character, as the keyboard driver did.
    uint8_t typed = character;
    if (control &&
        ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')))
        typed = static_cast<uint8_t>((character & 0x1F));
    in.Key(vk, true, typed);
    in.Key(vk, false, 0);
    if (alt)
        in.Key(VK_MENU, false, 0);
    if (control)
        in.Key(VK_CONTROL, false, 0);
    if (shift)
        in.Key(VK_SHIFT, false, 0);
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

// Holds or releases the modifier keys of a click.
static void HoldModifiers(HostInput& in, const ScriptStep& s, bool down) {
    if (s.shift)
        in.Key(VK_SHIFT, down, 0);
    if (s.control)
        in.Key(VK_CONTROL, down, 0);
}

void ScriptPlayer::Play(const ScriptStep& s) {
    HostInput& in = m_input;
    DWORD now = in.Desktop().Time() + step_time;
    in.At(now);
    using K = ScriptStep::Kind;
    switch (s.kind) {
    case K::Move:
        in.MouseMove(s.point);
        break;
    case K::Click:
    case K::RightClick: {
        MouseButton b = s.kind == K::Click ? MouseButton::Left : MouseButton::Right;
        in.MouseMove(s.point);
        HoldModifiers(in, s, true);
        in.MouseButton(b, true, s.point);
        in.MouseButton(b, false, s.point);
        HoldModifiers(in, s, false);
        break;
    }
    case K::DoubleClick:
        in.MouseMove(s.point);
        HoldModifiers(in, s, true);
        for (int i = 0; i < 2; ++i) {
            in.MouseButton(MouseButton::Left, true, s.point);
            in.MouseButton(MouseButton::Left, false, s.point);
        }
        HoldModifiers(in, s, false);
        break;
    case K::Drag:
        in.MouseMove(s.point);
        in.MouseButton(MouseButton::Left, true, s.point);
        in.MouseMove(s.to);
        in.MouseButton(MouseButton::Left, false, s.to);
        break;
    case K::Key:
        PressKey(in, s.virtual_key, s.character, s.shift, s.control, s.alt);
        break;
    case K::Type: {
        uint8_t ch = static_cast<uint8_t>(s.text[m_typed]);
        bool upper = ch >= 'A' && ch <= 'Z';
        WORD vk = (ch >= 'a' && ch <= 'z')              ? static_cast<WORD>(ch - 32)
                  : (upper || (ch >= '0' && ch <= '9')) ? ch
                  : ch == ' '                           ? VK_SPACE
                                                        : 0xFF;
        PressKey(in, vk, ch, upper, false, false);
        break;
    }
    case K::Pause:
        in.At(now + static_cast<DWORD>(s.milliseconds));
        break;
    case K::Wait:
    case K::Screenshot:
        break; // handled before input is delivered
    }
}

bool ScriptPlayer::operator()(desktop::Desktop&) {
    while (m_next < m_steps.size()) {
        const ScriptStep& s = m_steps[m_next];
        if (s.kind == ScriptStep::Kind::Wait) {
            // The desktop only asks for input when nothing else can happen: a window that does
            // not exist now will never appear.
            bool exists = false;
            std::string named;
            for (const std::string& title : s.titles) {
                exists = exists || TitledWindowExists(GetDesktopWindow(), title);
                named += (named.empty() ? "\"" : " or \"") + title + "\"";
            }
            if (!exists) {
                m_problem = "line " + std::to_string(s.line) + ": no window " + named + " appeared";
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
        if (s.kind == ScriptStep::Kind::Type && s.text.empty()) {
            ++m_next;
            continue;
        }
        Play(s);
        // Text is typed one character for each wait: a program translates a key into its
        // character when it takes the key from its queue, and by then a later press of the
        // same key with another character must not have happened yet.
        if (s.kind != ScriptStep::Kind::Type || ++m_typed >= s.text.size()) {
            m_typed = 0;
            ++m_next;
        }
        return true;
    }
    return false;
}

} // namespace hosts

// InputScript.cpp: hardware events from a list of steps, one step for each wait of the desktop.
#include "tests/support/InputScript.h"

#include "platform/Dialogs.h"

namespace testsupport {

namespace {

// Between two steps the desktop's clock moves on, far enough that separate clicks never make a
// double click.
constexpr DWORD step_time = 1000;
// The clock moves only this far between the two clicks of DoubleClick, a tenth of the time between
// steps.
constexpr DWORD double_click_gap = 100;

// A spare key of the OEM range for characters that have no key of their own here.
constexpr WORD VK_OTHER = 0xDF;

// Type uses both fields; AltLetter takes only the key.
struct KeyOfCharacter {
    WORD virtual_key;
    bool shift;
};

// The key of a US keyboard that types a character.
KeyOfCharacter KeyFor(char c) {
    // A letter's virtual key code is the ASCII code of its capital, so 'n' gives 0x4E, the code of
    // 'N', without Shift.
    if (c >= 'a' && c <= 'z')
        return {static_cast<WORD>(c - 'a' + 'A'), false};
    // Digits and capitals are their own key codes. Digits come before 'A' in ASCII, so the
    // comparison asks for Shift with 'Q' but not with '7'.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return {static_cast<WORD>(c), c >= 'A'};
    switch (c) {
    case ' ':
        return {VK_SPACE, false};
    case '\r':
    case '\n':
        return {VK_RETURN, false};
    case '\t':
        return {VK_TAB, false};
    case '\b':
        return {VK_BACK, false};
    case '-':
        return {0xBD, false};
    case '.':
        return {0xBE, false};
    case ',':
        return {0xBC, false};
    default:
        // Type sends the character along with the key, so '!' still arrives with its own code.
        return {VK_OTHER, false};
    }
}

// Both events belong to one step, and only the press carries the character.
void Press(desktop::Desktop& desktop, WORD virtual_key, uint8_t character) {
    desktop::InputKey(desktop, virtual_key, true, character);
    desktop::InputKey(desktop, virtual_key, false, 0);
}

void ClickAt(desktop::Desktop& desktop, POINT at, desktop::MouseButton button) {
    // The pointer is moved first, so that it is already at the spot when the button goes down.
    desktop::InputMouseMove(desktop, at);
    desktop::InputMouseButton(desktop, button, true, at);
    desktop::InputMouseButton(desktop, button, false, at);
}

} // namespace

POINT CentreOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // Halves are cut off: edges at 10 and 21 give 15.
    return POINT{static_cast<int16_t>((rect.left + rect.right) / 2),
                 static_cast<int16_t>((rect.top + rect.bottom) / 2)};
}

InputScript::InputScript(desktop::Desktop& desktop) : m_desktop(desktop) {
    // The source holds this object's address, which is why the script can't be copied and must
    // unhook itself when destroyed.
    m_desktop.SetInputSource([this](desktop::Desktop& d) { return Next(d); });
}

InputScript::~InputScript() {
    m_desktop.SetInputSource({});
}

// The step is taken off the list before it runs, so that a step that opens a dialog of its own
// (and waits in its loop) goes on with the steps after it.
bool InputScript::Next(desktop::Desktop& desktop) {
    // False tells the waiting loop that the script has run out.
    if (m_steps.empty())
        return false;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // The clock moves before the step runs, so the step's events already see the new time.
    desktop.SetTime(desktop.Time() + step_time);
    step(desktop);
    return true;
}

// Nothing runs here: the step waits in the list until Next takes it. Returning the script lets
// calls be chained.
InputScript& InputScript::Add(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

InputScript& InputScript::Key(WORD virtual_key, uint8_t character) {
    return Add([=](desktop::Desktop& d) { Press(d, virtual_key, character); });
}

InputScript& InputScript::KeyDown(WORD virtual_key, uint8_t character) {
    return Add([=](desktop::Desktop& d) { desktop::InputKey(d, virtual_key, true, character); });
}

InputScript& InputScript::KeyUp(WORD virtual_key) {
    return Add([=](desktop::Desktop& d) { desktop::InputKey(d, virtual_key, false, 0); });
}

// Adds two steps, so one call raises Remaining() by 2. Pressing the modifier and the key share the
// first.
InputScript& InputScript::WithModifier(WORD modifier, WORD virtual_key, uint8_t character) {
    Add([=](desktop::Desktop& d) {
        desktop::InputKey(d, modifier, true, 0);
        Press(d, virtual_key, character);
    });
    return KeyUp(modifier);
}

InputScript& InputScript::Shift(WORD virtual_key, uint8_t character) {
    return WithModifier(VK_SHIFT, virtual_key, character);
}

InputScript& InputScript::Ctrl(WORD virtual_key, uint8_t character) {
    return WithModifier(VK_CONTROL, virtual_key, character);
}

InputScript& InputScript::Alt(WORD virtual_key, uint8_t character) {
    return WithModifier(VK_MENU, virtual_key, character);
}

InputScript& InputScript::AltLetter(char letter) {
    // The shift flag is dropped: 'n' and 'N' press the same key and differ only in the character
    // sent.
    return Alt(KeyFor(letter).virtual_key, static_cast<uint8_t>(letter));
}

InputScript& InputScript::Type(std::string_view text) {
    for (char c : text) {
        KeyOfCharacter key = KeyFor(c);
        auto character = static_cast<uint8_t>(c);
        if (key.shift)
            Add([=](desktop::Desktop& d) {
                // Shift goes down and up within the one step, unlike in WithModifier, so a capital
                // counts as a single step; its case travels in the character code.
                desktop::InputKey(d, VK_SHIFT, true, 0);
                Press(d, key.virtual_key, character);
                desktop::InputKey(d, VK_SHIFT, false, 0);
            });
        else
            Key(key.virtual_key, character);
    }
    return *this;
}

InputScript& InputScript::Click(POINT screen, desktop::MouseButton button) {
    return Add([=](desktop::Desktop& d) { ClickAt(d, screen, button); });
}

InputScript& InputScript::Click(std::function<POINT()> where, desktop::MouseButton button) {
    // The point is worked out when the step runs, so the window may be created or moved after the
    // script is written.
    return Add(
        [where = std::move(where), button](desktop::Desktop& d) { ClickAt(d, where(), button); });
}

InputScript& InputScript::DoubleClick(POINT screen) {
    return DoubleClick([screen] { return screen; });
}

InputScript& InputScript::DoubleClick(std::function<POINT()> where) {
    return Add([where = std::move(where)](desktop::Desktop& d) {
        // Asked once, so both clicks land on the same point.
        POINT screen = where();
        ClickAt(d, screen, desktop::MouseButton::Left);
        d.SetTime(d.Time() + double_click_gap);
        ClickAt(d, screen, desktop::MouseButton::Left);
    });
}

InputScript& InputScript::ClickItem(int id) {
    // The active window is looked up when the step runs, which lets a script name controls of a
    // dialog that is not open yet.
    return Click([id] { return CentreOf(GetDlgItem(GetActiveWindow(), id)); });
}

InputScript& InputScript::Then(std::function<void()> step) {
    // The clock still advances by step_time for this step, as Next does that for each one.
    return Add([step = std::move(step)](desktop::Desktop&) { step(); });
}

} // namespace testsupport

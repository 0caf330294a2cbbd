// InputScript.h: scripted hardware input for tests: keys, typed text, clicks and checks, fed to
// the desktop one step each time a message loop waits for input.
//
//   testsupport::InputScript script(Desk());
//   script.Key(VK_TAB).Then([] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), 181); }).Key(VK_RETURN);
//   EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(12), 0, Proc), IDOK);
//
// Each step runs when a loop has nothing left to do: the messages of one step are all handled
// before the next step comes. When the steps run out while a loop waits, the loop throws
// desktop::InputExhausted, so a test whose dialog does not close fails instead of hanging.
#pragma once

#include "desktop/Desktop.h"
#include "desktop/messages/Input.h"
#include "platform/User.h"

#include <deque>
#include <functional>
#include <string_view>

namespace testsupport {

class InputScript {
  public:
    // Becomes the desktop's input source for its lifetime.
    explicit InputScript(desktop::Desktop& desktop);
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // A key pressed and released; character is what it types (0 for none).
    InputScript& Key(WORD virtual_key, uint8_t character = 0);
    InputScript& KeyDown(WORD virtual_key, uint8_t character = 0);
    InputScript& KeyUp(WORD virtual_key);
    // A key pressed and released while Shift, Ctrl or Alt is held. The modifier comes up in a
    // step of its own, so that it is still down while the key's messages are handled.
    InputScript& Shift(WORD virtual_key, uint8_t character = 0);
    InputScript& Ctrl(WORD virtual_key, uint8_t character = 0);
    InputScript& Alt(WORD virtual_key, uint8_t character = 0);
    // Alt with the key that types this letter or digit (Alt+'n' is Alt with 'N').
    InputScript& AltLetter(char letter);
    // Each character as the key that types it (Shift held for capitals), one step per character.
    InputScript& Type(std::string_view text);

    // A left click (press and release) at a screen point, or at a point known only when the
    // step runs.
    InputScript& Click(POINT screen, desktop::MouseButton button = desktop::MouseButton::Left);
    InputScript& Click(std::function<POINT()> where,
                       desktop::MouseButton button = desktop::MouseButton::Left);
    // Two clicks close enough in time and place to make a double click.
    InputScript& DoubleClick(POINT screen);
    InputScript& DoubleClick(std::function<POINT()> where);
    // A click in the middle of the control with this id in the active window.
    InputScript& ClickItem(int id);

    // Runs a check (or anything else) when the script reaches it; it delivers no input.
    InputScript& Then(std::function<void()> step);

    // Steps not yet taken.
    size_t Remaining() const { return m_steps.size(); }

  private:
    using Step = std::function<void(desktop::Desktop&)>;
    InputScript& Add(Step step);
    InputScript& WithModifier(WORD modifier, WORD virtual_key, uint8_t character);
    bool Next(desktop::Desktop& desktop);

    desktop::Desktop& m_desktop;
    std::deque<Step> m_steps;
};

// The middle of a window in screen coordinates.
POINT CentreOf(HWND hwnd);

} // namespace testsupport

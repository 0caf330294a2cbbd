// ScriptPlayer.h: plays an input script into the built-in desktop, one step whenever the
// desktop waits for input.
#pragma once

#include "hosts/HostInput.h"
#include "hosts/InputScript.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {
class Desktop;
}

namespace hosts {

class ScriptPlayer {
  public:
    using ScreenshotWriter = std::function<bool(const std::string& path)>;

    // The steps are delivered through input, onto its desktop.
    ScriptPlayer(std::vector<ScriptStep> steps, ScreenshotWriter screenshot, HostInput& input);

    // The desktop's input source: delivers the next step that gives input (of a typing step, the
    // next character); false when the script has ended, or when it waits for a window that does
    // not exist while nothing else can happen any more (then Problem() says so).
    bool operator()(desktop::Desktop& desktop);
    const std::string& Problem() const { return m_problem; }
    bool Finished() const { return m_next >= m_steps.size(); }
    // The script line of the step to play next; 0 when the script has ended.
    int NextLine() const { return Finished() ? 0 : m_steps[m_next].line; }

  private:
    void Play(const ScriptStep& step);
    std::vector<ScriptStep> m_steps;
    ScreenshotWriter m_screenshot;
    HostInput& m_input;
    size_t m_next = 0;  // the step to play next
    size_t m_typed = 0; // characters of the current typing step already delivered
    std::string m_problem;
};

// Delivers one key press and release, with its modifiers around it.
void PressKey(HostInput& input, WORD virtual_key, uint8_t character, bool shift, bool control,
              bool alt);

} // namespace hosts

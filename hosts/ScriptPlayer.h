// ScriptPlayer.h: plays an input script into the built-in desktop, one step whenever the
// desktop waits for input.
#pragma once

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

    ScriptPlayer(std::vector<ScriptStep> steps, ScreenshotWriter screenshot);

    // The desktop's input source: delivers the next step that gives input; false when the
    // script has ended, or when it waits for a window that does not exist while nothing else
    // can happen any more (then Problem() says so).
    bool operator()(desktop::Desktop& desktop);
    const std::string& Problem() const { return m_problem; }
    bool Finished() const { return m_next >= m_steps.size(); }

  private:
    void Play(desktop::Desktop& desktop, const ScriptStep& step);
    std::vector<ScriptStep> m_steps;
    ScreenshotWriter m_screenshot;
    size_t m_next = 0;
    std::string m_problem;
};

// Delivers one key press and release, with its modifiers around it.
void PressKey(desktop::Desktop& desktop, WORD virtual_key, uint8_t character, bool shift,
              bool control, bool alt);

} // namespace hosts

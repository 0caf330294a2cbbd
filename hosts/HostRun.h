// HostRun.h: running a program on the built-in desktop through a host, as the executables do.
#pragma once

#include "desktop/kernel/Programs.h"
#include "desktop/locale/Language.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace hosts {

struct HostOptions {
    std::string host = "auto";         // PLENWICK_HOST: auto, x11, window or headless
    std::filesystem::path description; // PLENWICK_DESKTOP: the desktop to build first
    std::filesystem::path script;      // PLENWICK_SCRIPT: the input, played by either host
    std::filesystem::path screenshot;  // PLENWICK_SCREENSHOT: PNG written at the end
    int16_t width = 640, height = 480; // PLENWICK_SCREEN: "800x600"
    // LC_ALL, LC_MESSAGES, LANG: the language of the system's own texts
    desktop::Language language = desktop::Language::English;
    // Not from the environment: the headless host with a rootless desktop, each top-level window
    // on a surface of its own, as on the X11 desktop (for tests).
    bool rootless = false;
    // Not from the environment: called whenever the window host shows the screen as it is and
    // waits for the user (for tools and tests that drive it from outside).
    std::function<void()> on_idle;
    // Not from the environment: called by the headless host whenever the desktop waits for the
    // script's next step, with what the step before led to painted, and once more when the
    // script has ended; with the line of the step to come (0: none).
    std::function<void(int line)> on_step;
};

// The options from the environment; a malformed value is reported in error.
HostOptions ReadHostOptions(std::string& error);

enum class HostKind {
    X11,      // the user's X display is the desktop; our windows are X windows of their own
    Window,   // the built-in desktop in one window on the X display
    Headless, // the built-in desktop with no display: a script and PNG screenshots
};
// The hosts to try, in order, until one opens. PLENWICK_HOST names one; "auto": a desktop
// description is the built-in desktop (in a window unless a script is given, else headless),
// without one an X display (display_set: DISPLAY is not empty) is the X11 desktop; with no
// display, or when it cannot be opened, headless.
std::vector<HostKind> HostsToTry(const HostOptions& options, bool display_set);

// Builds the desktop and runs the program on it, on the first host of HostsToTry that opens.
// "x11" runs the program once on the X display as the user's desktop (no launcher there; a
// second Plenwick on the same display ends at once with 0, touching nothing); "window" shows
// the built-in desktop in a window on the X display (DISPLAY); "headless" plays PLENWICK_SCRIPT
// and writes a screenshot when the script ends. The hosts on a display play a script too when
// one is given: each step comes once the display shows what the step before led to, and the
// run ends with the script, as headless; their screenshots are of the X screen or the window.
// The screenshot is taken when the input ends, while the program still shows its windows.
// Without a launcher the run ends with the program and returns its exit code. With a launcher
// (an entry of the same module and resources, usually the program's own), the built-in desktop
// stays after the program: a double click on the empty desktop or Ctrl+Esc starts the
// launcher, until the window is closed, the script ends or Windows is ended; then 0 (1 when the
// script could not be played to its end). Returns 255 after one line on standard error when the
// host or the desktop cannot start, the screenshot cannot be written, or the display goes away.
int RunOnHost(const HostOptions& options, const std::string& module,
              std::span<const uint8_t> resources, desktop::ProgramEntry entry,
              desktop::ProgramEntry launcher = nullptr);

} // namespace hosts

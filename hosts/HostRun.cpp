// HostRun.cpp: choosing a host, building the desktop and running the program on it.
#include "hosts/HostRun.h"

#include "desktop/Desktop.h"
#include "desktop/SimulatedApps.h"
#include "hosts/HostSession.h"
#include "hosts/ScriptPlayer.h"
#include "hosts/WindowHost.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hosts {

namespace fs = std::filesystem;

HostOptions ReadHostOptions(std::string& error) {
    HostOptions o;
    if (const char* v = std::getenv("PLENWICK_HOST"); v && *v)
        o.host = v;
    if (o.host != "auto" && o.host != "window" && o.host != "headless")
        error = "PLENWICK_HOST must be auto, window or headless, not '" + o.host + "'";
    if (const char* v = std::getenv("PLENWICK_DESKTOP"); v && *v)
        o.description = v;
    if (const char* v = std::getenv("PLENWICK_SCRIPT"); v && *v)
        o.script = v;
    if (const char* v = std::getenv("PLENWICK_SCREENSHOT"); v && *v)
        o.screenshot = v;
    if (const char* v = std::getenv("PLENWICK_SCREEN"); v && *v) {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(v);
        if (!(in >> w >> x >> h) || x != 'x' || w < 320 || h < 200 || w > 4096 || h > 4096)
            error = std::string("PLENWICK_SCREEN must be WIDTHxHEIGHT, not '") + v + "'";
        else
            o.width = static_cast<int16_t>(w), o.height = static_cast<int16_t>(h);
    }
    return o;
}

static bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

static int Fail(const std::string& why) {
    std::fprintf(stderr, "plenwick: %s\n", why.c_str());
    return 255;
}

static bool BuildDescribedDesktop(desktop::Desktop& d, const fs::path& path, std::string& why) {
    std::string text;
    if (!ReadFile(path, text)) {
        why = "cannot read the desktop description " + path.string();
        return false;
    }
    desktop::DescriptionError error{};
    auto description = desktop::ParseDesktopDescription(text, error);
    if (description && desktop::BuildDesktop(d, *description, error))
        return true;
    why = path.string() + ":" + std::to_string(error.line) + ": " + error.message;
    return false;
}

// The headless host: the script is the user. When it has ended and the program still waits, the
// screen is what the user would now see.
static int RunHeadless(desktop::Desktop& d, HostInput& input, const HostOptions& options,
                       const HostProgram& program, std::optional<HostProgram> launcher) {
    std::vector<ScriptStep> steps;
    if (!options.script.empty()) {
        std::string text;
        if (!ReadFile(options.script, text))
            return Fail("cannot read the input script " + options.script.string());
        ScriptError error{};
        auto parsed = ParseInputScript(text, error);
        if (!parsed)
            return Fail(options.script.string() + ":" + std::to_string(error.line) + ": " +
                        error.message);
        steps = std::move(*parsed);
    }
    fs::path screenshot =
        options.screenshot.empty() ? fs::path("plenwick.png") : options.screenshot;
    auto save = [&d](const std::string& path) { return d.Gdi().SaveScreenPng(path); };
    ScriptPlayer player(std::move(steps), save, input);
    HostSession session(
        input, [&] { return player(d); }, std::move(launcher));
    HostSession::Result result = session.Run(program);
    if (result.end == HostSession::End::InputEnded) {
        if (!player.Problem().empty())
            std::fprintf(stderr, "plenwick: %s\n", player.Problem().c_str());
        if (!save(screenshot.string()))
            return Fail("cannot write the screenshot " + screenshot.string());
        std::fprintf(stderr, "plenwick: the input script has ended; the screen is in %s\n",
                     screenshot.string().c_str());
        return player.Problem().empty() ? 0 : 1;
    }
    if (!options.screenshot.empty())
        save(options.screenshot.string());
    return result.end == HostSession::End::ProgramEnded ? result.exit_code : 0;
}

// The window host: the window's close button ends the run.
static int RunInWindow(desktop::Desktop& d, HostInput& input, WindowHost& window,
                       const HostOptions& options, const HostProgram& program,
                       std::optional<HostProgram> launcher) {
    window.SetIdleObserver(options.on_idle);
    HostSession session(
        input, [&] { return window.WaitAndDeliver(); }, std::move(launcher));
    HostSession::Result result = session.Run(program);
    if (!options.screenshot.empty() && !d.Gdi().SaveScreenPng(options.screenshot))
        return Fail("cannot write the screenshot " + options.screenshot.string());
    if (window.DisplayLost())
        return Fail("the connection to the X display was lost");
    return result.end == HostSession::End::ProgramEnded ? result.exit_code : 0;
}

int RunOnHost(const HostOptions& options, const std::string& module,
              std::span<const uint8_t> resources, desktop::ProgramEntry entry,
              desktop::ProgramEntry launcher) {
    desktop::DesktopConfig config;
    config.screen_width = options.width;
    config.screen_height = options.height;
    desktop::DesktopScope scope(config);
    desktop::Desktop& d = scope.GetDesktop();
    std::string why;
    if (!options.description.empty() && !BuildDescribedDesktop(d, options.description, why))
        return Fail(why);
    HostInput input(d);
    HostProgram program{module, resources, entry};
    std::optional<HostProgram> launcher_program;
    if (launcher)
        launcher_program = HostProgram{module, resources, launcher};
    bool try_window =
        options.host == "window" || (options.host == "auto" && options.script.empty());
    if (try_window) {
        if (auto window = WindowHost::Open(input, "", why))
            return RunInWindow(d, input, *window, options, program, std::move(launcher_program));
        if (options.host == "window")
            return Fail(why);
    }
    return RunHeadless(d, input, options, program, std::move(launcher_program));
}

} // namespace hosts

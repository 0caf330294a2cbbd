// HostRun.cpp: choosing a host, building the desktop and running the program on it.
#include "hosts/HostRun.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/Fonts.h"
#include "desktop/kernel/FileBytes.h"
#include "desktop/scenery/SimulatedApps.h"
#include "desktop/windows/ComposedScreen.h"
#include "hosts/HostSession.h"
#include "hosts/ScriptPlayer.h"
#include "hosts/WindowHost.h"
#include "hosts/x11/X11Host.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace hosts {

namespace fs = std::filesystem;

HostOptions ReadHostOptions(std::string& error) {
    HostOptions o;
    if (const char* v = std::getenv("PLENWICK_HOST"); v && *v)
        o.host = v;
    if (o.host != "auto" && o.host != "x11" && o.host != "window" && o.host != "headless")
        error = "PLENWICK_HOST must be auto, x11, window or headless, not '" + o.host + "'";
    if (const char* v = std::getenv("PLENWICK_DESKTOP"); v && *v)
        o.description = v;
    if (const char* v = std::getenv("PLENWICK_SCRIPT"); v && *v)
        o.script = v;
    if (const char* v = std::getenv("PLENWICK_SCREENSHOT"); v && *v)
        o.screenshot = v;
    if (const char* v = std::getenv("PLENWICK_SCREEN"); v && *v) {
        int w = 0, h = 0;
        std::string_view text(v);
        const char* end = text.data() + text.size();
        auto [after_w, w_error] = std::from_chars(text.data(), end, w);
        bool parsed = w_error == std::errc() && after_w != end && *after_w == 'x';
        if (parsed) {
            auto [after_h, h_error] = std::from_chars(after_w + 1, end, h);
            parsed = h_error == std::errc() && after_h == end;
        }
        if (!parsed || w < 320 || h < 200 || w > 4096 || h > 4096)
            error = std::string("PLENWICK_SCREEN must be WIDTHxHEIGHT, not '") + v + "'";
        else
            o.width = static_cast<int16_t>(w), o.height = static_cast<int16_t>(h);
    }
    o.language = desktop::LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                           std::getenv("LANG"));
    return o;
}

std::vector<HostKind> HostsToTry(const HostOptions& options, bool display_set) {
    if (options.host == "x11")
        return {HostKind::X11};
    if (options.host == "window")
        return {HostKind::Window};
    if (options.host == "headless")
        return {HostKind::Headless};
    if (!options.description.empty())
        return options.script.empty() ? std::vector{HostKind::Window, HostKind::Headless}
                                      : std::vector{HostKind::Headless};
    return display_set ? std::vector{HostKind::X11, HostKind::Headless}
                       : std::vector{HostKind::Headless};
}

static bool ReadFile(const fs::path& path, std::string& text) {
    // Scripts and desktop descriptions are small; a larger file is not one.
    constexpr size_t max_size = 16UL << 20;
    std::optional<std::string> bytes = desktop::ReadFileBytes(path, max_size);
    if (!bytes)
        return false;
    text = std::move(*bytes);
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

// The steps of the input script; none when no script is given.
static std::optional<std::vector<ScriptStep>> ReadScript(const fs::path& path, std::string& why) {
    if (path.empty())
        return std::vector<ScriptStep>{};
    std::string text;
    if (!ReadFile(path, text)) {
        why = "cannot read the input script " + path.string();
        return std::nullopt;
    }
    ScriptError error{};
    auto steps = ParseInputScript(text, error);
    if (!steps)
        why = path.string() + ":" + std::to_string(error.line) + ": " + error.message;
    return steps;
}

// The screen as a PNG, taken when the input ends: then the program still shows what the user
// last saw, before the loops that waited unwind and its windows go away.
class EndPicture {
  public:
    EndPicture(ScriptPlayer::ScreenshotWriter writer, fs::path path)
        : m_writer(std::move(writer)), m_path(std::move(path)) {}
    // Takes the picture the first time; later calls (the unwinding may wait again) keep it.
    void Take() {
        if (m_tried)
            return;
        m_tried = true;
        m_taken = m_path.empty() || m_writer(m_path.string());
    }
    // Takes it now when the input never ended; false when it could not be written.
    bool Written() {
        Take();
        return m_taken;
    }
    const fs::path& Path() const { return m_path; }

  private:
    ScriptPlayer::ScreenshotWriter m_writer;
    fs::path m_path; // empty: no picture
    bool m_tried = false, m_taken = false;
};

static ScriptPlayer::ScreenshotWriter ScreenWriter(desktop::Desktop& d) {
    return [&d](const std::string& path) { return desktop::SaveScreenPng(d, path); };
}

// The headless host: the script is the user. When it has ended and the program still waits, the
// screen is what the user would now see.
static int RunHeadless(desktop::Desktop& d, HostInput& input, const HostOptions& options,
                       std::vector<ScriptStep> steps, const HostProgram& program,
                       std::optional<HostProgram> launcher) {
    EndPicture picture(ScreenWriter(d),
                       options.screenshot.empty() ? fs::path("plenwick.png") : options.screenshot);
    ScriptPlayer player(std::move(steps), ScreenWriter(d), input);
    HostSession session(
        input,
        [&] {
            if (options.on_step)
                options.on_step(player.NextLine());
            if (player(d))
                return true;
            picture.Take();
            return false;
        },
        std::move(launcher));
    HostSession::Result result = session.Run(program);
    if (!player.Problem().empty())
        std::fprintf(stderr, "plenwick: %s\n", player.Problem().c_str());
    bool wanted = result.end == HostSession::End::InputEnded || !options.screenshot.empty();
    if (wanted && !picture.Written())
        return Fail("cannot write the screenshot " + picture.Path().string());
    if (result.end == HostSession::End::InputEnded) {
        std::fprintf(stderr, "plenwick: the input script has ended; the screen is in %s\n",
                     picture.Path().string().c_str());
        return player.Problem().empty() ? 0 : 1;
    }
    return result.end == HostSession::End::ProgramEnded ? result.exit_code : 0;
}

// A host on an X display, as the run sees it.
struct DisplayLoop {
    std::function<bool()> wait;            // input from the user: WaitAndDeliver
    std::function<bool()> show_for_script; // the display shows the screen as it is
    std::function<bool()> lost;            // the display went away
    ScriptPlayer::ScreenshotWriter screenshot;
};

// A host on a display: the user's input ends the run (the window's close button) or the
// program does. With a script, the script is the user, each step shown on the display before
// the next, and the run ends with the script.
static int RunOnDisplay(desktop::Desktop& d, HostInput& input, const DisplayLoop& display,
                        const HostOptions& options, std::optional<std::vector<ScriptStep>> steps,
                        const HostProgram& program, std::optional<HostProgram> launcher) {
    EndPicture picture(display.screenshot, options.screenshot);
    std::optional<ScriptPlayer> player;
    if (steps)
        player.emplace(std::move(*steps), display.screenshot, input);
    HostSession session(
        input,
        [&] {
            bool more = player ? display.show_for_script() && (*player)(d) : display.wait();
            if (!more)
                picture.Take();
            return more;
        },
        std::move(launcher));
    HostSession::Result result = session.Run(program);
    if (player && !player->Problem().empty())
        std::fprintf(stderr, "plenwick: %s\n", player->Problem().c_str());
    if (display.lost())
        return Fail("the connection to the X display was lost");
    if (!picture.Written())
        return Fail("cannot write the screenshot " + picture.Path().string());
    if (player && !player->Problem().empty())
        return 1;
    return result.end == HostSession::End::ProgramEnded ? result.exit_code : 0;
}

static desktop::DesktopConfig ConfigOf(const HostOptions& options) {
    desktop::DesktopConfig config;
    config.screen_width = options.width;
    config.screen_height = options.height;
    config.language = options.language;
    config.rootless = options.rootless;
    return config;
}

// The X11 desktop: the X screen is the desktop's; the program runs once. Each top-level window
// paints into a surface of its own, which the host shows as an X window.
static int RunOnX11(x11::X11Host& host, const HostOptions& options,
                    std::optional<std::vector<ScriptStep>> steps, const HostProgram& program) {
    // The fonts are found while the server takes in the host's selection of the root's events
    // (it walks every window of the display for that).
    desktop::FindFonts();
    host.FindWindowManager();
    desktop::DesktopConfig config = ConfigOf(options);
    config.screen_width = host.ScreenWidth();
    config.screen_height = host.ScreenHeight();
    config.rootless = true;
    config.work_area = host.WorkArea();
    desktop::DesktopScope scope(config);
    desktop::Desktop& d = scope.GetDesktop();
    std::string why;
    if (!options.description.empty() && !BuildDescribedDesktop(d, options.description, why))
        return Fail(why);
    HostInput input(d);
    host.Attach(input);
    // The fonts open while the server answers (a few milliseconds at hundreds of windows).
    desktop::OpenSystemFont();
    host.TakeOutsideWindows();
    DisplayLoop display{[&] { return host.WaitAndDeliver(); }, [&] { return host.ShowForScript(); },
                        [&] { return host.DisplayLost(); },
                        [&](const std::string& path) { return host.SaveScreenPng(path); }};
    int code = RunOnDisplay(d, input, display, options, std::move(steps), program, std::nullopt);
    host.Finish();
    return code;
}

// The built-in desktop, in a window or headless.
static int RunBuiltIn(const HostOptions& options, bool try_window, std::vector<ScriptStep> steps,
                      const HostProgram& program, std::optional<HostProgram> launcher) {
    desktop::DesktopScope scope(ConfigOf(options));
    desktop::Desktop& d = scope.GetDesktop();
    std::string why;
    if (!options.description.empty() && !BuildDescribedDesktop(d, options.description, why))
        return Fail(why);
    HostInput input(d);
    if (try_window) {
        if (auto window = WindowHost::Open(input, "", why)) {
            window->SetIdleObserver(options.on_idle);
            std::optional<std::vector<ScriptStep>> script;
            if (!options.script.empty())
                script = std::move(steps);
            DisplayLoop display{[&] { return window->WaitAndDeliver(); },
                                [&] { return window->ShowForScript(); },
                                [&] { return window->DisplayLost(); }, ScreenWriter(d)};
            return RunOnDisplay(d, input, display, options, std::move(script), program,
                                std::move(launcher));
        }
        if (options.host == "window")
            return Fail(why);
    }
    return RunHeadless(d, input, options, std::move(steps), program, std::move(launcher));
}

int RunOnHost(const HostOptions& options, const std::string& module,
              std::span<const uint8_t> resources, desktop::ProgramEntry entry,
              desktop::ProgramEntry launcher) {
    std::string why;
    auto steps = ReadScript(options.script, why);
    if (!steps)
        return Fail(why);
    HostProgram program{module, resources, entry};
    const char* display = std::getenv("DISPLAY");
    std::vector<HostKind> hosts = HostsToTry(options, display && *display);
    if (hosts.front() == HostKind::X11) {
        x11::X11Host::Start start = x11::X11Host::Start::Failed;
        if (auto host = x11::X11Host::Open("", start, why)) {
            std::optional<std::vector<ScriptStep>> script;
            if (!options.script.empty())
                script = std::move(*steps);
            return RunOnX11(*host, options, std::move(script), program);
        }
        if (start == x11::X11Host::Start::OtherInstance)
            return 0; // the Plenwick that runs there is the one
        if (hosts.size() == 1)
            return Fail(why);
    }
    std::optional<HostProgram> launcher_program;
    if (launcher)
        launcher_program = HostProgram{module, resources, launcher};
    return RunBuiltIn(options, hosts.front() == HostKind::Window, std::move(*steps), program,
                      std::move(launcher_program));
}

} // namespace hosts

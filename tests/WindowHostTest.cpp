// WindowHostTest.cpp: the hosts: the keyboard map and the screen push, the session with its
// launcher (headless), the demo desktop and its icons, and the window host on a real X server
// (Xvfb), driven by xdotool; and the X11 desktop's task list as an X window of its own under a
// real window manager.
#include "desktop/gdi/PngFile.h"
#include "desktop/scenery/AppIcons.h"
#include "hosts/HostSession.h"
#include "hosts/KeyboardMap.h"
#include "hosts/ScreenPush.h"
#include "hosts/ScriptPlayer.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProgram.h"
#include "tests/support/XSession.h"

#include <X11/keysym.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// ---- The keyboard map and the screen push, without a display ----

TEST(KeyboardMapTest, KeysymsBecomeKeysAndCharacters) {
    struct Case {
        uint32_t base, typed;
        bool control;
        WORD vk;
        uint8_t character;
    };
    const Case cases[] = {
        {XK_a, XK_a, false, 'A', 'a'},
        {XK_a, XK_A, false, 'A', 'A'}, // with Shift
        {XK_a, XK_a, true, 'A', 0x01}, // Ctrl+A
        {XK_1, XK_exclam, false, '1', '!'},
        {XK_1, XK_1, true, '1', 0}, // Ctrl+1 types nothing
        {XK_Return, XK_Return, false, VK_RETURN, '\r'},
        {XK_Tab, XK_ISO_Left_Tab, false, VK_TAB, '\t'}, // Shift+Tab
        {XK_Escape, XK_Escape, true, VK_ESCAPE, 27},
        {XK_F5, XK_F5, false, VK_F1 + 4, 0},
        {XK_Left, XK_Left, false, VK_LEFT, 0},
        {XK_Shift_L, XK_Shift_L, false, VK_SHIFT, 0},
        {XK_Alt_R, XK_Alt_R, false, VK_MENU, 0},
        {XK_KP_7, XK_KP_7, false, 0x67, '7'}, // the keypad with Num Lock
        {XK_comma, XK_less, false, 0xBC, '<'},
        {XK_udiaeresis, XK_Udiaeresis, false, hosts::VK_CHARACTER_ONLY, 0xDC}, // Ü
        {XK_e, XK_EuroSign, false, 'E', 0x80},                                 // AltGr+E
        {XK_o, 0x1000153, false, 'O', 0x9C},           // œ as a Unicode keysym
        {XK_Greek_alpha, XK_Greek_alpha, false, 0, 0}, // nothing code page 1252 can hold
        {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, false, 0, 0},
    };
    for (const Case& c : cases) {
        hosts::KeyMeaning m = hosts::MeaningOfKeysyms(c.base, c.typed, c.control);
        EXPECT_EQ(m.virtual_key, c.vk) << std::hex << c.base << " " << c.typed;
        EXPECT_EQ(m.character, c.character) << std::hex << c.base << " " << c.typed;
    }
}

TEST(ScreenPushTest, OnlyTheTilesThatChangedAreSent) {
    desktop::Framebuffer screen(100, 40, false, 0x123456);
    using Boxes = std::vector<desktop::Box>;
    EXPECT_EQ(hosts::ChangedAreas(screen, {}), (Boxes{{0, 0, 100, 40}})) << "the first push";
    std::vector<uint32_t> last = screen.Pixels();
    EXPECT_EQ(hosts::ChangedAreas(screen, last), Boxes{});
    screen.SetRaw(70, 20, 0xFFFFFF); // a tile, and the one to its right, cut at the edge
    screen.SetRaw(99, 20, 0xFFFFFF);
    screen.SetRaw(99, 39, 0xFFFFFF); // the last band is short
    EXPECT_EQ(hosts::ChangedAreas(screen, last), (Boxes{{64, 16, 100, 32}, {96, 32, 100, 40}}));
    last = screen.Pixels();
    screen.SetRaw(31, 0, 0); // two touching tiles of a band make one box
    screen.SetRaw(32, 15, 0);
    screen.SetRaw(0, 16, 0);
    EXPECT_EQ(hosts::ChangedAreas(screen, last), (Boxes{{0, 0, 64, 16}, {0, 16, 32, 32}}));
}

// ---- The session and its launcher, headless ----

struct Launch {
    HINSTANCE previous;
};
std::vector<Launch> s_launches;
std::vector<WPARAM> s_keys_seen; // WM_KEYDOWN codes that reached the editor
std::string s_typed;

int RecordLaunch(HINSTANCE, HINSTANCE previous, LPSTR, int) {
    s_launches.push_back({previous});
    return 0;
}

LRESULT EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN)
        s_keys_seen.push_back(wParam);
    if (message == WM_CHAR)
        s_typed.push_back(static_cast<char>(wParam));
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int EditorMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    testsupport::RunWindowProgram(instance, "Editor", EditorProc, {0, 0, 200, 100});
    return 7;
}

class HostSessionTest : public testsupport::DesktopTest {
  protected:
    HostSessionTest() {
        s_launches.clear();
        s_keys_seen.clear();
        s_typed.clear();
    }
    hosts::HostSession::Result Run(std::string_view script, const hosts::HostProgram& program,
                                   bool with_launcher) {
        hosts::ScriptError error{};
        auto steps = hosts::ParseInputScript(script, error);
        EXPECT_TRUE(steps) << error.message;
        hosts::HostInput input(Desk());
        hosts::ScriptPlayer player(steps ? *steps : std::vector<hosts::ScriptStep>{}, {}, input);
        std::optional<hosts::HostProgram> launcher;
        if (with_launcher)
            launcher = hosts::HostProgram{program.module, {}, RecordLaunch};
        hosts::HostSession session(
            input, [&] { return player(Desk()); }, launcher);
        hosts::HostSession::Result result = session.Run(program);
        EXPECT_EQ(session.Launches(), static_cast<int>(s_launches.size()));
        EXPECT_EQ(player.Problem(), "");
        return result;
    }
};

TEST_F(HostSessionTest, DoubleClickOnTheEmptyDesktopAndCtrlEscStartTheLauncher) {
    auto built = Build("task calc module=CALC\n"
                       "window calc task=calc title=\"Calculator\" at=40,30,300,200\n");
    auto result = Run("click 600 20\n"
                      "click 600 20\n"        // a click, and another one later: no double click
                      "dblclick 100 100\n"    // on a window
                      "dblclick 600 20\n"     // launches
                      "key Escape Ctrl+Esc\n" // launches once
                      "click 305 43\n",       // the minimise button, handled between programs
                      {"TASKS", {}, nullptr}, true);
    EXPECT_EQ(result.end, hosts::HostSession::End::InputEnded);
    ASSERT_EQ(s_launches.size(), 2u);
    EXPECT_EQ(s_launches[0].previous, 0) << "no instance was running";
    EXPECT_TRUE(IsIconic(built.windows["calc"]));
}

TEST_F(HostSessionTest, ALaunchWhileTheProgramRunsSeesItAndTakesCtrlEscFromIt) {
    auto result = Run("type \"ab\"\nkey Ctrl+Esc\ntype \"c\"", {"EDITOR", {}, EditorMain}, true);
    EXPECT_EQ(result.end, hosts::HostSession::End::InputEnded);
    ASSERT_EQ(s_launches.size(), 1u);
    EXPECT_NE(s_launches[0].previous, 0) << "the editor is the running instance";
    EXPECT_EQ(s_typed, "abc");
    for (WPARAM key : s_keys_seen)
        EXPECT_NE(key, VK_ESCAPE);
}

TEST_F(HostSessionTest, WithoutALauncherTheRunEndsWithTheProgram) {
    auto result =
        Run("dblclick 600 20\nkey Ctrl+Esc\nkey Alt+F4", {"EDITOR", {}, EditorMain}, false);
    EXPECT_EQ(result.end, hosts::HostSession::End::ProgramEnded);
    EXPECT_EQ(result.exit_code, 7);
    EXPECT_TRUE(s_launches.empty());
}

// ---- The demo desktop and the icons of simulated applications ----

TEST(AppIconsTest, EachPictureIsItsOwn) {
    const char* names[] = {"notepad",    "clock", "cabinet", "paint",  "cards",
                           "calculator", "write", "dos",     "generic"};
    std::vector<std::vector<uint32_t>> seen;
    for (const char* name : names) {
        auto icon = desktop::AppIconPicture(name);
        ASSERT_TRUE(icon) << name;
        EXPECT_TRUE(icon->shared) << name;
        ASSERT_EQ(icon->image.Width(), 32);
        ASSERT_EQ(icon->and_mask.Height(), 32);
        int opaque = 0;
        for (uint32_t bit : icon->and_mask.Pixels())
            opaque += bit == desktop::BLACK_PIXEL;
        EXPECT_GT(opaque, 200) << name << " shows a picture";
        EXPECT_LT(opaque, 32 * 32) << name << " lets the desktop show around it";
        for (const auto& other : seen)
            EXPECT_NE(icon->image.Pixels(), other) << name;
        seen.push_back(icon->image.Pixels());
    }
    EXPECT_FALSE(desktop::AppIconPicture("Notepad"));
}

class DemoDesktopTest : public testsupport::DesktopTest {};

TEST_F(DemoDesktopTest, TheShippedDemoBuildsWithEveryKindOfWindow) {
    std::ifstream in(PLENWICK_SOURCE_DIR "/hosts/demo/demo.desktop");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    auto built = Build(text.str());
    ASSERT_GE(built.windows.size(), 12u);
    int hidden = 0, icons = 0, topmost = 0, owned = 0, dos = 0, with_icon = 0;
    for (auto& [id, hwnd] : built.windows) {
        RECT r;
        GetWindowRect(hwnd, &r);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= 480) << id;
        hidden += !IsWindowVisible(hwnd);
        icons += IsIconic(hwnd) != 0;
        topmost += (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        owned += GetWindow(hwnd, GW_OWNER) != 0;
        dos += IsWinOldApTask(GetWindowTask(hwnd)) != 0;
        with_icon += GetClassWord(hwnd, GCW_HICON) != 0;
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_GE(icons, 2);
    EXPECT_EQ(topmost, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(dos, 1);
    EXPECT_EQ(with_icon, static_cast<int>(built.windows.size()) - owned);
    EXPECT_NE(SendMessage(built.windows["cards"], WM_QUERYDRAGICON, 0, 0), 0);
    EXPECT_EQ(SendMessage(built.windows["letter"], WM_QUERYDRAGICON, 0, 0), 0);
    char title[256];
    GetWindowText(GetActiveWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Clock");
}

TEST_F(DemoDesktopTest, AnUnknownIconIsAMistakeOfTheDescription) {
    desktop::DescriptionError error{};
    auto description = desktop::ParseDesktopDescription(
        "task a\nwindow w task=a title=\"A\"\nwindow v task=a drag-icon=teapot\n", error);
    ASSERT_TRUE(description);
    EXPECT_FALSE(desktop::BuildDesktop(Desk(), *description, error));
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.message, "unknown icon 'teapot'");
}

// ---- The window host on a real X server ----

using testsupport::LineReader;

class WindowHostTest : public ::testing::Test {
  protected:
    WindowHostTest() {
        std::ofstream(m_folder / "demo.desktop")
            << "task calc module=CALC\n"
               "window calc task=calc title=\"Calculator\" at=300,50,200,200 minimized "
               "icon=calculator\n";
    }
    void StartProbe(const std::string& host, const std::string& display) {
        m_probe = testsupport::Process({PLENWICK_WINDOW_HOST_PROBE},
                                       {"PLENWICK_HOST=" + host, "DISPLAY=" + display,
                                        "PLENWICK_DESKTOP=" + (m_folder / "demo.desktop").string(),
                                        "PLENWICK_SCREENSHOT=" + Screenshot().string(),
                                        "PLENWICK_WININI=" + (m_folder / "WIN.INI").string()});
        ASSERT_TRUE(m_probe.Started());
    }
    // -2 when it did not end in time.
    int ProbeExitCode() { return m_probe.WaitFor().value_or(-2); }
    fs::path Screenshot() const { return m_folder / "end.png"; }

    testsupport::TempFolder m_folder;
    testsupport::Process m_probe;
};

TEST_F(WindowHostTest, WithoutADisplayTheWindowHostFailsAndAutoFallsBackToHeadless) {
    const std::string no_display = ":7391"; // nothing listens there
    StartProbe("window", no_display);
    std::string errors = LineReader(m_probe.Err()).All();
    EXPECT_EQ(ProbeExitCode(), 255);
    EXPECT_EQ(errors, "plenwick: cannot open the X display ':7391'\n");
    EXPECT_FALSE(fs::exists(Screenshot()));

    StartProbe("auto", no_display);
    errors = LineReader(m_probe.Err()).All();
    EXPECT_EQ(ProbeExitCode(), 0) << errors;
    EXPECT_TRUE(fs::exists(Screenshot())) << "headless writes the screen when its input ends";
}

bool IsIdle(const std::string& line) {
    return line.starts_with("idle ");
}

TEST_F(WindowHostTest, ShowsTheDesktopAndTakesMouseAndKeyboard) {
    if (std::string missing = testsupport::XSession::Missing(testsupport::WindowManager::None);
        !missing.empty())
        GTEST_SKIP() << missing;
    testsupport::XSession x;
    std::string why;
    ASSERT_TRUE(x.Start(testsupport::WindowManager::None, 800, 600, m_folder.Path(), why)) << why;
    const std::string& display = x.Display();
    StartProbe("window", display);
    LineReader out(m_probe.Out());
    ASSERT_TRUE(out.Until(IsIdle)) << LineReader(m_probe.Err()).All();

    uint32_t window = x.FindByName("Plenwick desktop");
    ASSERT_NE(window, 0u);
    const std::string id = std::to_string(window);
    constexpr uint32_t teal = 0x008080; // the probe's client area, at 104,123 - 296,246
    std::vector<uint32_t> pixels = x.Pixels(window, 0, 0, 640, 480);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(pixels[184 * 640 + 200], teal);
    EXPECT_NE(pixels[300 * 640 + 400], teal);

    // A click in the probe's window, and typing: "H" needs Shift.
    EXPECT_TRUE(x.Input({"mousemove", "--window", id, "200", "184", "click", "1", "type", "Hi"}));
    EXPECT_TRUE(out.Until([](auto& l) { return l == "char 72"; })) << out.Transcript();
    EXPECT_TRUE(out.Until([](auto& l) { return l == "char 105"; })) << out.Transcript();

    // Dragged by its caption, the window goes 100 pixels right and down.
    EXPECT_TRUE(x.Input({"mousemove", "--window", id, "200", "110", "mousedown", "1", "mousemove",
                         "--window", id, "300", "210", "mouseup", "1"}));
    EXPECT_TRUE(out.Until([](auto& l) { return l == "moved 204 223"; })) << out.Transcript();
    ASSERT_TRUE(out.Until(IsIdle));
    pixels = x.Pixels(window, 0, 0, 640, 480);
    EXPECT_EQ(pixels[284 * 640 + 300], teal);

    // A real double click on the calculator's icon restores it (the first slot from the
    // bottom left) ...
    EXPECT_TRUE(x.Input({"mousemove", "--window", id, "37", "427", "click", "--repeat", "2",
                         "--delay", "60", "1"}));
    EXPECT_TRUE(out.Until([](auto& l) { return l == "idle active=Calculator icons="; }))
        << out.Transcript();
    // ... and on the empty desktop starts the launcher, which sees the probe running; so does
    // Ctrl+Esc, whose Escape the probe never gets.
    EXPECT_TRUE(x.Input({"mousemove", "--window", id, "600", "20", "click", "--repeat", "2",
                         "--delay", "60", "1"}));
    EXPECT_TRUE(out.Until([](auto& l) { return l == "launcher previous=1"; })) << out.Transcript();
    EXPECT_TRUE(x.Input({"key", "ctrl+Escape"}));
    EXPECT_TRUE(out.Until([](auto& l) {
        EXPECT_NE(l, "char 27");
        return l == "launcher previous=1";
    })) << out.Transcript();
    ASSERT_TRUE(out.Until(IsIdle));

    // The close button ends the run; the last screen is the window's, pixel for pixel.
    pixels = x.Pixels(window, 0, 0, 640, 480);
    x.CloseWindow(window);
    std::string rest = out.All();
    EXPECT_EQ(ProbeExitCode(), 0) << rest << LineReader(m_probe.Err()).All();
    auto screen = desktop::ReadPng(Screenshot());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Pixels(), pixels);
}

// ---- The X11 desktop on a real X server, with a window manager ----

TEST(X11DesktopTest, TheTaskListIsAManagedXWindowOfItsOwnAndItsCloseCancelsIt) {
    if (std::string missing = testsupport::XSession::Missing(testsupport::WindowManager::Openbox);
        !missing.empty())
        GTEST_SKIP() << missing;
    testsupport::TempFolder folder;
    testsupport::XSession x;
    std::string why;
    ASSERT_TRUE(x.Start(testsupport::WindowManager::Openbox, 800, 600, folder.Path(), why)) << why;

    testsupport::Process plenwick({PLENWICK_EXECUTABLE},
                                  {"DISPLAY=" + x.Display(), "PLENWICK_HOST=auto",
                                   "PLENWICK_DESKTOP=", "PLENWICK_SCRIPT=",
                                   "PLENWICK_WININI=" + (folder / "WIN.INI").string()});
    uint32_t window = 0;
    bool listed = testsupport::PollUntil([&] {
        window = x.FindByName("Task list");
        return window != 0 && x.Properties(window).Has("WM_STATE");
    });
    ASSERT_TRUE(listed) << "no task list on the display; plenwick says: " << plenwick.Errors();
    testsupport::XProperties p = x.Properties(window);
    EXPECT_EQ(p.Value("_NET_WM_NAME"), "\"Task list\"");
    EXPECT_EQ(p.Value("WM_CLASS"), "\"plenwick\", \"Plenwick\"");
    EXPECT_EQ(p.Items("_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});

    // The window manager's close is the dialog's Cancel: the program ends, and with it the run.
    x.CloseWindow(window);
    EXPECT_EQ(plenwick.WaitFor(), 0);
    EXPECT_EQ(plenwick.Errors(), "");
}

} // namespace

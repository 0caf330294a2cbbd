// X11DesktopTest.cpp: Plenwick's own windows on a real X display with a real window manager
// (openbox, IceWM), driven through XTEST and checked with the X tools and against the pictures
// the headless host draws for the same input.
#include "desktop/gdi/PngFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace testsupport {
// The window manager's name in the test's output.
void PrintTo(WindowManager wm, std::ostream* out) {
    *out << ProgramOf(wm);
}
} // namespace testsupport

namespace {

namespace fs = std::filesystem;
using testsupport::WindowManager;
using testsupport::XSession;
using testsupport::XTreeWindow;
using testsupport::XWindowInfo;

constexpr int screen_width = 1024, screen_height = 768;

// Where the controls of the task list's full form are on a 1024 x 768 screen, centred there.
constexpr int list_x = 512, list_y = 260;
constexpr int options_button_x = 512, options_button_y = 590;
constexpr int arrange_box_x = 356, arrange_box_y = 497; // "Arrange only selected tasks"
constexpr const char* full_form = "ShowFullDialog=1";

// ---- What the X tools print, read right ----

TEST(XToolOutputTest, WindowTreeNamesParentsAndNegativePlaces) {
    const char* text = R"(
xwininfo: Window id: 0x50d (the root window) (has no name)

  Root window id: 0x50d (the root window) (has no name)
  Parent window id: 0x0 (none)
     3 children:
     0x20020b "Openbox": ("" (none))  1x1+-100+-100  +-100+-100
     0x200261 (has no name): ()  126x94+10+20  +10+20
        1 child:
        0x40000c "say "hi": ok": ("xterm" "XTerm")  124x69+1+20  +11+40
           1 child:
           0x400018 (has no name): ()  124x69+0+0  +11+40
     0x400020 "Task list": ()  356x466+334+151  +334+151
)";
    std::vector<XTreeWindow> tree = testsupport::ParseWindowTree(text);
    ASSERT_EQ(tree.size(), 5u);
    EXPECT_EQ(tree[0].name, "Openbox");
    EXPECT_EQ(tree[0].x, -100);
    EXPECT_EQ(tree[0].y, -100);
    EXPECT_EQ(tree[1].name, std::nullopt);
    EXPECT_EQ(tree[2].name, "say \"hi\": ok");
    EXPECT_EQ(tree[2].parent, 0x200261u);
    EXPECT_EQ(tree[2].x, 11);
    EXPECT_EQ(tree[2].width, 124);
    EXPECT_EQ(tree[3].parent, 0x40000cu);
    EXPECT_EQ(tree[4].parent, 0u) << "back at the first level";
    EXPECT_EQ(tree[4].height, 466);
}

TEST(XToolOutputTest, WindowInfoAndProperties) {
    auto info = testsupport::ParseWindowInfo(R"(
xwininfo: Window id: 0x40000c "myterm"

  Absolute upper-left X:  -11
  Absolute upper-left Y:  40
  Relative upper-left X:  1
  Width: 124
  Height: 69
  Map State: IsUnMapped
  Override Redirect State: yes
)");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->x, -11);
    EXPECT_EQ(info->height, 69);
    EXPECT_FALSE(info->viewable);
    EXPECT_TRUE(info->override_redirect);
    EXPECT_FALSE(testsupport::ParseWindowInfo("xwininfo: error: No such window\n"));

    testsupport::XProperties p(R"(WM_STATE(WM_STATE):
		window state: Normal
		icon window: 0x0
_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5
_NET_WM_STATE(ATOM) = 
_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL
WM_NAME(STRING) = "Task list"
_MOTIF_WM_HINTS:  not found.
)");
    EXPECT_EQ(p.Value("WM_STATE"), "window state: Normal\nicon window: 0x0");
    EXPECT_EQ(p.Items("_NET_FRAME_EXTENTS"), (std::vector<std::string>{"1", "1", "20", "5"}));
    EXPECT_TRUE(p.Has("_NET_WM_STATE"));
    EXPECT_TRUE(p.Items("_NET_WM_STATE").empty());
    EXPECT_EQ(p.Items("_NET_WM_WINDOW_TYPE")[1], "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(p.Value("WM_NAME"), "\"Task list\"");
    EXPECT_FALSE(p.Has("_MOTIF_WM_HINTS"));
}

// ---- Input, given once for both hosts ----

// One step of a user's input: played as an input script on the headless host and through XTEST
// (xdotool) on the X display, at the same screen points.
struct Step {
    enum class Kind { Click, RightClick, Drag, Key, Type, Wait } kind;
    std::string text; // Key: "Alt+P" as the input script spells it; Type: the text; Wait: a title
    int x = 0, y = 0, to_x = 0, to_y = 0;
};

Step Click(int x, int y) {
    return {Step::Kind::Click, "", x, y};
}
Step RightClick(int x, int y) {
    return {Step::Kind::RightClick, "", x, y};
}
Step Drag(int x, int y, int to_x, int to_y) {
    return {Step::Kind::Drag, "", x, y, to_x, to_y};
}
Step Key(std::string key) {
    return {Step::Kind::Key, std::move(key)};
}
Step Type(std::string text) {
    return {Step::Kind::Type, std::move(text)};
}
Step Wait(std::string title) {
    return {Step::Kind::Wait, std::move(title)};
}
using Steps = std::vector<Step>;

std::string ScriptOf(const Steps& steps) {
    std::ostringstream script;
    script << "wait \"Task list\"\n";
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::Kind::Click:
            script << "click " << s.x << " " << s.y << "\n";
            break;
        case Step::Kind::RightClick:
            script << "rclick " << s.x << " " << s.y << "\n";
            break;
        case Step::Kind::Drag:
            script << "drag " << s.x << " " << s.y << " " << s.to_x << " " << s.to_y << "\n";
            break;
        case Step::Kind::Key:
            script << "key " << s.text << "\n";
            break;
        case Step::Kind::Type:
            script << "type \"" << s.text << "\"\n";
            break;
        case Step::Kind::Wait:
            script << "wait \"" << s.text << "\"\n";
            break;
        }
    }
    return script.str();
}

// "Alt+P" as xdotool spells it: "alt+p" (a capital would add Shift).
std::string XdotoolKey(const std::string& key) {
    std::string out;
    std::stringstream parts(key);
    for (std::string part; std::getline(parts, part, '+');) {
        if (!out.empty())
            out += "+";
        if (part == "Enter")
            out += "Return";
        else if (part == "Esc")
            out += "Escape";
        else if (part == "Alt" || part == "Ctrl" || part == "Shift")
            out += part == "Ctrl" ? "ctrl" : part == "Alt" ? "alt" : "shift";
        else if (part.size() == 1)
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(part[0])));
        else
            out += part;
    }
    return out;
}

// Pixel pictures compared, with the first difference told.
std::string Difference(const std::vector<uint32_t>& seen, const std::vector<uint32_t>& expected,
                       int width) {
    if (seen.size() != expected.size())
        return "a picture of " + std::to_string(seen.size()) + " pixels, not " +
               std::to_string(expected.size());
    size_t differing = 0, first = 0;
    for (size_t i = seen.size(); i-- > 0;)
        if (seen[i] != expected[i])
            ++differing, first = i;
    if (differing == 0)
        return "";
    std::ostringstream out;
    out << differing << " pixels differ, the first at " << first % width << "," << first / width
        << ": " << std::hex << seen[first] << " instead of " << expected[first];
    return out.str();
}

// The part of a window's rectangle that is on the screen.
XWindowInfo OnScreen(const XWindowInfo& r) {
    XWindowInfo v = r;
    v.x = std::max(r.x, 0), v.y = std::max(r.y, 0);
    v.width = std::min(r.x + r.width, screen_width) - v.x;
    v.height = std::min(r.y + r.height, screen_height) - v.y;
    return v;
}

std::vector<uint32_t> Crop(const desktop::Framebuffer& screen, const XWindowInfo& r) {
    std::vector<uint32_t> part;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            part.push_back(screen.Pixels()[static_cast<size_t>(y) * screen.Width() + x]);
    return part;
}

bool Has(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The rectangle the headless host's picture shows a window in: where it differs from the
// empty desktop, whose colour is that of the top left corner.
XWindowInfo DrawnRect(const desktop::Framebuffer& screen) {
    const std::vector<uint32_t>& p = screen.Pixels();
    int left = screen.Width(), top = screen.Height(), right = -1, bottom = -1;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (p[static_cast<size_t>(y) * screen.Width() + x] != p[0]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    XWindowInfo r;
    r.x = left, r.y = top, r.width = right - left + 1, r.height = bottom - top + 1;
    return r;
}

std::string Rect(const XWindowInfo& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
           "+" + std::to_string(r.y);
}

// The smallest rectangle around the on-screen parts of the windows.
XWindowInfo Bounds(const std::vector<std::pair<uint32_t, XWindowInfo>>& windows) {
    int left = screen_width, top = screen_height, right = 0, bottom = 0;
    for (const auto& [id, info] : windows) {
        XWindowInfo v = OnScreen(info);
        left = std::min(left, v.x), top = std::min(top, v.y);
        right = std::max(right, v.x + v.width), bottom = std::max(bottom, v.y + v.height);
    }
    XWindowInfo r;
    r.x = left, r.y = top, r.width = right - left, r.height = bottom - top;
    return r;
}

std::string Rects(const std::vector<std::pair<uint32_t, XWindowInfo>>& windows) {
    std::string text;
    for (const auto& [id, info] : windows)
        text +=
            std::to_string(id) + " at " + Rect(info) + (info.override_redirect ? " (o-r) " : " ");
    return text;
}

// ---- Plenwick on the X display ----

class X11DesktopTest : public ::testing::TestWithParam<WindowManager> {
  protected:
    void SetUp() override {
        if (std::string missing = XSession::Missing(GetParam()); !missing.empty())
            GTEST_SKIP() << missing;
        std::string why;
        ASSERT_TRUE(m_x.Start(GetParam(), screen_width, screen_height, m_folder.Path(), why))
            << why;
    }

    // The [Plenwick] section of the WIN.INI that the following runs read.
    void Settings(const std::string& lines) { m_settings = lines; }
    fs::path WinIni() const { return m_folder / "WIN.INI"; }

    // Starts Plenwick on the display with the settings; the environment of the test's runner
    // cannot choose another host or desktop.
    testsupport::Process Start() {
        std::ofstream(WinIni()) << "[Plenwick]\n" << m_settings << "\n";
        return testsupport::Process({PLENWICK_EXECUTABLE},
                                    {"DISPLAY=" + m_x.Display(),
                                     "PLENWICK_WININI=" + WinIni().string(), "LC_ALL=C",
                                     "PLENWICK_HOST=", "PLENWICK_DESKTOP=", "PLENWICK_SCRIPT=",
                                     "PLENWICK_SCREENSHOT=", "PLENWICK_SCREEN="});
    }

    // The headless host's screen after the same input, with the same settings and screen size.
    desktop::Framebuffer Headless(const Steps& steps) {
        fs::path dir = m_folder / ("headless-" + std::to_string(++m_headless_runs));
        fs::create_directories(dir);
        std::ofstream(dir / "WIN.INI") << "[Plenwick]\n" << m_settings << "\n";
        std::ofstream(dir / "input.txt") << ScriptOf(steps);
        testsupport::Process run({PLENWICK_EXECUTABLE},
                                 {"PLENWICK_HOST=headless",
                                  "DISPLAY=", "PLENWICK_DESKTOP=", "LC_ALL=C",
                                  "PLENWICK_SCREEN=" + std::to_string(screen_width) + "x" +
                                      std::to_string(screen_height),
                                  "PLENWICK_WININI=" + (dir / "WIN.INI").string(),
                                  "PLENWICK_SCRIPT=" + (dir / "input.txt").string(),
                                  "PLENWICK_SCREENSHOT=" + (dir / "screen.png").string()});
        std::optional<int> code = run.WaitFor();
        EXPECT_EQ(code, 0) << run.Errors();
        auto screen = desktop::ReadPng(dir / "screen.png");
        EXPECT_TRUE(screen) << "the headless run drew no picture";
        return screen ? *screen : desktop::Framebuffer(screen_width, screen_height, false);
    }

    // Starts Plenwick and waits until its task list shows what the headless host shows for no
    // input: only then is it the user's turn. The task list's window, 0 when it did not come.
    uint32_t StartShown(testsupport::Process& plenwick) {
        plenwick = Start();
        uint32_t dialog = WaitForWindow("Task list");
        if (dialog == 0)
            ADD_FAILURE() << "no task list window came; Plenwick says: " << plenwick.Errors();
        else
            EXPECT_EQ(MatchesHeadless(dialog, Headless({})), "") << "before any input";
        return dialog;
    }

    // A viewable window of this name, once there is one; 0 when none came.
    uint32_t WaitForWindow(const std::string& name) {
        uint32_t found = 0;
        testsupport::PollUntil([&] {
            found = m_x.FindByName(name);
            auto info = found ? m_x.Info(found) : std::nullopt;
            return info && info->viewable;
        });
        return found;
    }

    // The viewable top-level windows of the X client that owns this window: those whose parent
    // is not the client's. Windows of one client share the high bits of their ids.
    std::vector<std::pair<uint32_t, XWindowInfo>> TopLevelsOf(uint32_t window) const {
        constexpr uint32_t client_bits = 0xFFE00000;
        std::vector<std::pair<uint32_t, XWindowInfo>> found;
        for (const XTreeWindow& w : m_x.Tree()) {
            if ((w.id & client_bits) != (window & client_bits) ||
                (w.parent & client_bits) == (window & client_bits))
                continue;
            if (auto info = m_x.Info(w.id); info && info->viewable && info->width > 1)
                found.push_back({w.id, *info});
        }
        return found;
    }

    // A new viewable top-level window of the client beside those it had before, with this
    // title when one is given; 0 when none came.
    uint32_t WaitForNewWindow(uint32_t sample,
                              const std::vector<std::pair<uint32_t, XWindowInfo>>& before,
                              const std::optional<std::string>& title) {
        uint32_t found = 0;
        testsupport::PollUntil([&] {
            for (const auto& [id, info] : TopLevelsOf(sample)) {
                bool known = false;
                for (const auto& b : before)
                    known |= b.first == id;
                if (!known && (!title || m_x.Properties(id).Value("WM_NAME") == '"' + *title + '"'))
                    found = id;
            }
            return found != 0;
        });
        return found;
    }

    bool Gone(uint32_t window) {
        return testsupport::PollUntil([&] {
            auto info = m_x.Info(window);
            return !info || !info->viewable;
        });
    }

    void Play(const Steps& steps) {
        for (const Step& s : steps) {
            std::string x = std::to_string(s.x), y = std::to_string(s.y);
            std::vector<std::vector<std::string>> calls;
            switch (s.kind) {
            case Step::Kind::Click:
                calls = {{"mousemove", x, y, "click", "1"}};
                break;
            case Step::Kind::RightClick:
                calls = {{"mousemove", x, y, "click", "3"}};
                break;
            case Step::Kind::Drag:
                calls = {
                    {"mousemove", x, y, "mousedown", "1"},
                    {"mousemove", std::to_string((s.x + s.to_x) / 2),
                     std::to_string((s.y + s.to_y) / 2)},
                    {"mousemove", std::to_string(s.to_x), std::to_string(s.to_y), "mouseup", "1"}};
                break;
            case Step::Kind::Key:
                calls = {{"key", XdotoolKey(s.text)}};
                break;
            case Step::Kind::Type:
                calls = {{"type", s.text}};
                break;
            case Step::Kind::Wait:
                ASSERT_NE(WaitForWindow(s.text), 0u) << "no window \"" << s.text << "\" came";
                break;
            }
            for (const auto& call : calls) {
                std::string errors;
                ASSERT_TRUE(m_x.Input(call, &errors)) << errors;
            }
        }
    }

    // Waits until the screen, where the client's top-level windows are, shows what the headless
    // host shows there; the last difference when the time is up. The screen, not each window:
    // the X server keeps no pixels of the parts of a window that another one covers.
    std::string MatchesHeadless(uint32_t sample, const desktop::Framebuffer& expected) {
        std::string problem;
        const std::string drawn = Rect(DrawnRect(expected));
        testsupport::PollUntil([&] {
            problem.clear();
            auto windows = TopLevelsOf(sample);
            // Together the windows cover what the headless host drew: none is missing.
            if (std::string covered = Rect(Bounds(windows)); covered != drawn)
                problem = "Plenwick's windows cover " + covered + ", the headless picture " +
                          drawn + ": " + Rects(windows) + "\n";
            for (const auto& [id, info] : windows) {
                XWindowInfo v = OnScreen(info);
                std::string d = Difference(m_x.ScreenPixels(v.x, v.y, v.width, v.height),
                                           Crop(expected, v), v.width);
                if (!d.empty())
                    problem +=
                        "window " + std::to_string(id) + " at " + Rect(info) + ": " + d + "\n";
            }
            return problem.empty();
        });
        return problem;
    }

    // Escape ends the task list; Plenwick then exits with 0.
    void EndWithEscape(testsupport::Process& plenwick) {
        ASSERT_TRUE(m_x.Input({"key", "Escape"}));
        std::optional<int> code = plenwick.WaitFor();
        EXPECT_EQ(code, 0) << plenwick.Errors();
    }

    testsupport::TempFolder m_folder;
    XSession m_x;
    std::string m_settings;
    int m_headless_runs = 0;
};

std::string WindowManagerName(const ::testing::TestParamInfo<WindowManager>& info) {
    return info.param == WindowManager::Openbox ? "Openbox" : "IceWM";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11DesktopTest,
                         ::testing::Values(WindowManager::Openbox, WindowManager::IceWM),
                         WindowManagerName);

// The task list dialog is placed by the program (saved position, or centred as if the full form
// showed), stays on top, has no frame of the window manager, and looks as on the headless host.
TEST_P(X11DesktopTest, TheTaskListIsPlacedOnTopUndecoratedAndDrawnAsHeadless) {
    struct Case {
        const char* settings;
        std::optional<int> x, y; // the place, when the case fixes it; else the headless one
    };
    const Case cases[] = {
        {"Position=100,80", 100, 80},
        {"Position=-20,300", -20, 300}, // partly off the screen, as saved
        {full_form, std::nullopt, std::nullopt},
        {"ShowIcons=0", std::nullopt, std::nullopt}, // the short form, taken as if full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings(c.settings);
        desktop::Framebuffer headless = Headless({});
        testsupport::Process plenwick = Start();
        uint32_t dialog = WaitForWindow("Task list");
        ASSERT_NE(dialog, 0u) << "no task list window came; Plenwick says: " << plenwick.Errors();
        XWindowInfo info = m_x.Info(dialog).value_or(XWindowInfo{});
        if (c.x) {
            EXPECT_EQ(info.x, *c.x);
            EXPECT_EQ(info.y, *c.y);
        } else {
            EXPECT_EQ(info.x, (screen_width - info.width) / 2);
            EXPECT_EQ(Rect(info), Rect(DrawnRect(headless)));
        }
        EXPECT_FALSE(info.override_redirect);

        testsupport::XProperties p = m_x.Properties(dialog);
        EXPECT_TRUE(Has(p.Items("_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"))
            << p.Value("_NET_WM_WINDOW_TYPE");
        EXPECT_TRUE(testsupport::PollUntil([&] {
            return Has(m_x.Properties(dialog).Items("_NET_WM_STATE"), "_NET_WM_STATE_ABOVE");
        })) << "the dialog is topmost: "
            << m_x.Properties(dialog).Value("_NET_WM_STATE");
        if (p.Has("_NET_FRAME_EXTENTS")) {
            EXPECT_EQ(p.Value("_NET_FRAME_EXTENTS"), "0, 0, 0, 0");
        }
        // The window manager's frame, if any, is no larger than the dialog.
        std::vector<XTreeWindow> tree = m_x.Tree();
        uint32_t outer = dialog;
        for (bool climbing = true; climbing;) {
            climbing = false;
            for (const XTreeWindow& w : tree)
                if (w.id == outer && w.parent != 0)
                    outer = w.parent, climbing = true;
        }
        for (const XTreeWindow& w : tree)
            if (w.id == outer) {
                EXPECT_EQ(Rect({w.x, w.y, w.width, w.height}), Rect(info)) << "a frame around it";
            }

        EXPECT_EQ(MatchesHeadless(dialog, headless), "");
        EndWithEscape(plenwick);
        if (HasFailure())
            break; // the next cases would wait out the same deadlines again
    }
}

// Options, About, a message box and the popup menu each open as a window of their own, look as
// on the headless host, and close again, leaving the task list.
TEST_P(X11DesktopTest, ItsOwnWindowsOpenAsTheirOwnAndClose) {
    struct Case {
        const char* what;
        Steps open;
        std::optional<std::string> title; // none: no caption (About) or a menu
        bool menu;
        Steps close;
    };
    const Case cases[] = {
        {"Options, by a click",
         {Click(options_button_x, options_button_y)},
         "Options",
         false,
         {Key("Escape")}},
        {"About, by its mnemonic", {Key("Alt+B")}, std::nullopt, false, {Key("Enter")}},
        {"a message box over Options",
         {Key("Alt+P"), Wait("Options"), Key("Alt+N"), Type("99"), Key("Enter")},
         "Plenwick",
         false,
         {Key("Enter"), Key("Escape")}},
        {"the list's popup menu",
         {RightClick(list_x, list_y)},
         std::nullopt,
         true,
         {Key("Escape")}},
    };
    Settings(full_form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Process plenwick;
        uint32_t dialog = StartShown(plenwick);
        ASSERT_NE(dialog, 0u);
        auto before = TopLevelsOf(dialog);
        Play(c.open);
        uint32_t opened = WaitForNewWindow(dialog, before, c.title);
        ASSERT_NE(opened, 0u) << "no window of its own opened; the client's windows: "
                              << Rects(TopLevelsOf(dialog));
        XWindowInfo info = m_x.Info(opened).value_or(XWindowInfo{});
        EXPECT_EQ(info.override_redirect, c.menu);
        if (!c.menu) {
            EXPECT_TRUE(Has(m_x.Properties(opened).Items("_NET_WM_WINDOW_TYPE"),
                            "_NET_WM_WINDOW_TYPE_DIALOG"));
        }
        if (std::string(c.what).starts_with("Options")) {
            // Centred over the task list, halves rounded toward zero.
            XWindowInfo list = m_x.Info(dialog).value_or(XWindowInfo{});
            EXPECT_EQ(info.x, list.x + (list.width - info.width) / 2);
            EXPECT_EQ(info.y, list.y + (list.height - info.height) / 2);
        }
        EXPECT_EQ(MatchesHeadless(dialog, Headless(c.open)), "");

        Play(c.close);
        EXPECT_TRUE(Gone(opened)) << "it did not close";
        std::vector<std::pair<uint32_t, XWindowInfo>> left;
        EXPECT_TRUE(testsupport::PollUntil([&] {
            left = TopLevelsOf(dialog);
            return left.size() == 1 && left[0].first == dialog;
        })) << "the task list alone is left, not "
            << Rects(left) << (plenwick.Running() ? "" : "; Plenwick has ended");
        EndWithEscape(plenwick);
        if (HasFailure())
            break; // the next cases would wait out the same deadlines again
    }
}

// A drag of the caption moves the dialog by as much as the mouse moved; it keeps its pixels.
TEST_P(X11DesktopTest, ADragOfTheCaptionMovesTheDialog) {
    Settings("Position=100,80");
    testsupport::Process plenwick;
    uint32_t dialog = StartShown(plenwick);
    ASSERT_NE(dialog, 0u);
    XWindowInfo before = m_x.Info(dialog).value_or(XWindowInfo{});
    const Steps drag = {Drag(before.x + before.width / 2, before.y + 8,
                             before.x + before.width / 2 + 150, before.y + 8 + 90)};
    Play(drag);
    std::optional<XWindowInfo> after;
    EXPECT_TRUE(testsupport::PollUntil([&] {
        after = m_x.Info(dialog);
        return after && after->x == before.x + 150 && after->y == before.y + 90;
    })) << (after ? "at " + Rect(*after) : "the window is gone")
        << ", from " << Rect(before);
    EXPECT_EQ(MatchesHeadless(dialog, Headless(drag)), "");
    EndWithEscape(plenwick);
}

// Keys and clicks sent through the X server reach the control they are meant for: seen in the
// dialog's pixels (as the headless host draws the same input) and in what Options saves.
TEST_P(X11DesktopTest, KeysAndClicksReachTheRightControl) {
    struct Case {
        const char* what;
        Steps steps;
        const char* saved; // a line WIN.INI holds afterwards, or nullptr
    };
    const Case cases[] = {
        {"Show invisible by its mnemonic", {Key("Alt+I")}, nullptr},
        {"Arrange only selected tasks by a click", {Click(arrange_box_x, arrange_box_y)}, nullptr},
        {"Show icons in Options, then Ok",
         {Key("Alt+P"), Wait("Options"), Key("Alt+S"), Key("Enter")},
         "ShowIcons=0"},
    };
    Settings(full_form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Process plenwick;
        uint32_t dialog = StartShown(plenwick);
        ASSERT_NE(dialog, 0u);
        Play(c.steps);
        EXPECT_EQ(MatchesHeadless(dialog, Headless(c.steps)), "")
            << (plenwick.Running() ? "" : "Plenwick has ended");
        if (c.saved) {
            std::string text;
            EXPECT_TRUE(testsupport::PollUntil([&] {
                std::ifstream in(WinIni());
                std::stringstream all;
                all << in.rdbuf();
                text = all.str();
                return text.find(std::string("\n") + c.saved + "\n") != std::string::npos;
            })) << text;
        }
        EndWithEscape(plenwick);
        if (HasFailure())
            break; // the next cases would wait out the same deadlines again
    }
}

// A click on another client's window activates it; the task list then cancels, as it does when
// another application becomes active, and Plenwick ends with 0.
TEST_P(X11DesktopTest, AClickOnAnotherClientCancelsTheDialog) {
    if (!testsupport::OnPath("xterm"))
        GTEST_SKIP() << "xterm is not installed";
    testsupport::Process xterm({"xterm", "-geometry", "30x8+0+0", "-T", "other client"},
                               {"DISPLAY=" + m_x.Display()});
    uint32_t other = WaitForWindow("other client");
    ASSERT_NE(other, 0u) << "xterm did not come up";
    testsupport::Process plenwick = Start();
    ASSERT_NE(WaitForWindow("Task list"), 0u) << "no task list window came";
    XWindowInfo where = m_x.Info(other).value_or(XWindowInfo{});
    ASSERT_TRUE(m_x.Input({"mousemove", std::to_string(where.x + where.width / 2),
                           std::to_string(where.y + where.height / 2), "click", "1"}));
    std::optional<int> code = plenwick.WaitFor();
    EXPECT_EQ(code, 0) << plenwick.Errors();
    EXPECT_TRUE(xterm.Running()) << "the other client is untouched";
}

// One Plenwick per display: a second start ends at once with 0, the first stays.
TEST_P(X11DesktopTest, ASecondInstanceExitsAtOnceAndTheFirstStays) {
    testsupport::Process first = Start();
    uint32_t dialog = WaitForWindow("Task list");
    ASSERT_NE(dialog, 0u) << "no task list window came";
    testsupport::Process second = Start();
    std::optional<int> code = second.WaitFor();
    EXPECT_EQ(code, 0) << second.Errors();
    EXPECT_TRUE(first.Running());
    auto info = m_x.Info(dialog);
    EXPECT_TRUE(info && info->viewable);
    EXPECT_EQ(TopLevelsOf(dialog).size(), 1u);
    EndWithEscape(first);
}

// An X server that goes away ends Plenwick with 255 and one line on standard error.
TEST_P(X11DesktopTest, AServerThatGoesAwayEndsPlenwickWith255) {
    testsupport::Process plenwick = Start();
    ASSERT_NE(WaitForWindow("Task list"), 0u) << "no task list window came";
    m_x.StopServer();
    std::optional<int> code = plenwick.WaitFor();
    EXPECT_EQ(code, 255);
    std::string errors = plenwick.Errors();
    EXPECT_TRUE(errors.starts_with("plenwick: ")) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

} // namespace

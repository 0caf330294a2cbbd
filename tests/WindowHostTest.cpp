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

#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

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

// Every wait in these tests is on a pipe or a process and ends by itself after this long.
constexpr int patience_ms = 30000;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// A started program whose standard output (and error) come back through pipes.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// Starts a program without a shell: environment overrides in extra_env ("NAME=value"); the
// program's descriptor 3 is pass_as_3 when given.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            int pass_as_3 = -1) {
    std::vector<std::string> env_strings = extra_env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e, name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& x : extra_env)
            overridden |= x.substr(0, x.find('=')) == name;
        if (!overridden)
            env_strings.push_back(entry);
    }
    std::vector<char*> args, env;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env_strings)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    if (pass_as_3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, pass_as_3, 3);
    Child child;
    if (posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), env.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    child.out = out[0];
    child.err = err[0];
    return child;
}

// Reads lines from a pipe, waiting at most patience_ms for each.
class LineReader {
  public:
    explicit LineReader(int fd) : m_fd(fd) {}
    std::optional<std::string> Next() {
        for (;;) {
            if (size_t end = m_pending.find('\n'); end != std::string::npos) {
                std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                m_transcript += line + "\n";
                return line;
            }
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, patience_ms) <= 0)
                return std::nullopt;
            char buffer[4096];
            ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            m_pending.append(buffer, static_cast<size_t>(n));
        }
    }
    // Reads until a line satisfies the condition; false at the end of the output.
    template <typename Condition> bool Until(Condition condition) {
        while (auto line = Next())
            if (condition(*line))
                return true;
        return false;
    }
    std::string All() {
        while (Next()) {
        }
        return m_transcript + m_pending;
    }
    const std::string& Transcript() const { return m_transcript; }

  private:
    int m_fd;
    std::string m_pending, m_transcript;
};

// Waits for a child to end and gives its exit code; -1 when it was killed.
int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program the test started and ends when it is done with it.
class StartedProgram {
  public:
    explicit StartedProgram(Child child) : m_child(child) {}
    ~StartedProgram() {
        if (m_child.pid > 0) {
            kill(m_child.pid, SIGTERM);
            ExitCode(m_child.pid);
        }
        for (int fd : {m_child.out, m_child.err})
            if (fd >= 0)
                close(fd);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    const Child& Get() const { return m_child; }
    // Waits for it to end by itself, its standard error read to the end meanwhile; one that
    // keeps it open for patience_ms without a word is killed. Its exit code.
    int Ended(std::string& errors) {
        for (;;) {
            pollfd p{m_child.err, POLLIN, 0};
            char buffer[4096];
            ssize_t n =
                poll(&p, 1, patience_ms) > 0 ? read(m_child.err, buffer, sizeof buffer) : -1;
            if (n == 0)
                break; // closed: it is ending
            if (n < 0) {
                kill(m_child.pid, SIGKILL);
                break;
            }
            errors.append(buffer, static_cast<size_t>(n));
        }
        int code = ExitCode(m_child.pid);
        m_child.pid = -1;
        return code;
    }

  private:
    Child m_child;
};

// An X server of the test's own, on a display number it picks itself (-displayfd).
class XvfbServer {
  public:
    bool Start(std::string& why) {
        int number[2];
        if (pipe2(number, O_CLOEXEC) != 0)
            return false;
        m_child.emplace(
            Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {},
                  number[1]));
        close(number[1]);
        LineReader reader(number[0]);
        std::optional<std::string> line = reader.Next();
        close(number[0]);
        if (m_child->Get().pid < 0 || !line) {
            why = "Xvfb did not start";
            return false;
        }
        m_display = ":" + *line;
        return true;
    }
    const std::string& Display() const { return m_display; }

  private:
    std::optional<StartedProgram> m_child;
    std::string m_display;
};

// The test's own connection to the display, to find the host's window and read its pixels.
class XClient {
  public:
    explicit XClient(const std::string& display) : m_c(xcb_connect(display.c_str(), nullptr)) {}
    ~XClient() { xcb_disconnect(m_c); }
    bool Ok() const { return !xcb_connection_has_error(m_c); }

    xcb_window_t FindWindow(const std::string& title) {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        auto* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, root), nullptr);
        xcb_window_t found = 0;
        for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
            xcb_window_t w = xcb_query_tree_children(tree)[i];
            auto* name = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256),
                nullptr);
            if (name && std::string(static_cast<const char*>(xcb_get_property_value(name)),
                                    xcb_get_property_value_length(name)) == title)
                found = w;
            std::free(name);
        }
        std::free(tree);
        return found;
    }

    // The window's pixels as 0x00RRGGBB words, rows top first.
    std::vector<uint32_t> Pixels(xcb_window_t w, int width, int height) {
        auto* image = xcb_get_image_reply(m_c,
                                          xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0,
                                                        static_cast<uint16_t>(width),
                                                        static_cast<uint16_t>(height), ~0u),
                                          nullptr);
        std::vector<uint32_t> pixels;
        if (image && xcb_get_image_data_length(image) == width * height * 4) {
            pixels.resize(static_cast<size_t>(width) * height);
            std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * 4);
            for (uint32_t& p : pixels)
                p &= 0xFFFFFF;
        }
        std::free(image);
        return pixels;
    }

    // A text property of a window (STRING, UTF8_STRING ...); empty when it has none.
    std::string Text(xcb_window_t w, const char* property) {
        auto* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::string text;
        if (reply)
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
        std::free(reply);
        return text;
    }
    // The atoms of an ATOM property, by name.
    std::vector<std::string> AtomNames(xcb_window_t w, const char* property) {
        std::vector<std::string> names;
        std::string atoms = Text(w, property);
        for (size_t i = 0; i + 4 <= atoms.size(); i += 4) {
            xcb_atom_t atom;
            std::memcpy(&atom, atoms.data() + i, 4);
            auto* name = xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, atom), nullptr);
            if (name)
                names.emplace_back(xcb_get_atom_name_name(name),
                                   xcb_get_atom_name_name_length(name));
            std::free(name);
        }
        return names;
    }

    // Waits until the window manager lists a client window of that title (WM_NAME) and gives
    // it; 0 when none came within patience_ms or the display went away.
    xcb_window_t WaitForClient(const std::string& title) {
        xcb_window_t found = 0;
        WaitForRoot([&](xcb_window_t root) {
            std::string clients = Text(root, "_NET_CLIENT_LIST");
            for (size_t i = 0; i + 4 <= clients.size() && !found; i += 4) {
                xcb_window_t client;
                std::memcpy(&client, clients.data() + i, 4);
                if (Text(client, "WM_NAME") == title)
                    found = client;
            }
            return found != 0;
        });
        return found;
    }
    // Waits until the root window has the property, empty or not.
    bool WaitForRootProperty(const char* property) {
        return WaitForRoot([&](xcb_window_t root) {
            auto* reply = xcb_get_property_reply(
                m_c,
                xcb_get_property(m_c, 0, root, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                nullptr);
            bool has = reply && reply->type != XCB_ATOM_NONE;
            std::free(reply);
            return has;
        });
    }

    // What a window manager sends when the user presses the close button.
    void Close(xcb_window_t w) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        xcb_send_event(m_c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&message));
        xcb_flush(m_c);
    }

    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

  private:
    // Waits until the condition holds of the root window, looking again whenever one of its
    // properties changes; false when it did not within patience_ms or the display went away.
    template <typename Condition> bool WaitForRoot(Condition condition) {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c, root, XCB_CW_EVENT_MASK, &events);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
        for (;;) {
            if (condition(root))
                return true;
            // Events that came while the condition read its replies are a reason to look again.
            bool arrived = false;
            while (auto* event = xcb_poll_for_event(m_c)) {
                std::free(event);
                arrived = true;
            }
            if (arrived)
                continue;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            if (!Ok() || left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
        }
    }

    xcb_connection_t* m_c;
};

class WindowHostTest : public ::testing::Test {
  protected:
    WindowHostTest() {
        std::ofstream(m_folder / "demo.desktop")
            << "task calc module=CALC\n"
               "window calc task=calc title=\"Calculator\" at=300,50,200,200 minimized "
               "icon=calculator\n";
    }
    ~WindowHostTest() override {
        if (m_probe.pid > 0) {
            kill(m_probe.pid, SIGKILL);
            ExitCode(m_probe.pid);
        }
        for (int fd : {m_probe.out, m_probe.err})
            if (fd >= 0)
                close(fd);
    }
    void StartProbe(const std::string& host, const std::string& display) {
        m_probe = Spawn({PLENWICK_WINDOW_HOST_PROBE},
                        {"PLENWICK_HOST=" + host, "DISPLAY=" + display,
                         "PLENWICK_DESKTOP=" + (m_folder / "demo.desktop").string(),
                         "PLENWICK_SCREENSHOT=" + Screenshot().string(),
                         "PLENWICK_WININI=" + (m_folder / "WIN.INI").string()});
        ASSERT_GT(m_probe.pid, 0);
    }
    // Runs xdotool with the arguments and waits for it.
    static void XdoTool(const std::string& display, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        Child tool = Spawn(arguments, {"DISPLAY=" + display});
        ASSERT_GT(tool.pid, 0);
        std::string errors = LineReader(tool.err).All();
        EXPECT_EQ(ExitCode(tool.pid), 0) << errors;
        close(tool.out);
        close(tool.err);
    }
    int ProbeExitCode() {
        int code = ExitCode(m_probe.pid);
        close(m_probe.out);
        close(m_probe.err);
        m_probe = {};
        return code;
    }
    fs::path Screenshot() const { return m_folder / "end.png"; }

    testsupport::TempFolder m_folder;
    Child m_probe;
};

TEST_F(WindowHostTest, WithoutADisplayTheWindowHostFailsAndAutoFallsBackToHeadless) {
    const std::string no_display = ":7391"; // nothing listens there
    StartProbe("window", no_display);
    std::string errors = LineReader(m_probe.err).All();
    EXPECT_EQ(ProbeExitCode(), 255);
    EXPECT_EQ(errors, "plenwick: cannot open the X display ':7391'\n");
    EXPECT_FALSE(fs::exists(Screenshot()));

    StartProbe("auto", no_display);
    errors = LineReader(m_probe.err).All();
    EXPECT_EQ(ProbeExitCode(), 0) << errors;
    EXPECT_TRUE(fs::exists(Screenshot())) << "headless writes the screen when its input ends";
}

bool IsIdle(const std::string& line) {
    return line.starts_with("idle ");
}

TEST_F(WindowHostTest, ShowsTheDesktopAndTakesMouseAndKeyboard) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server;
    std::string why;
    ASSERT_TRUE(server.Start(why)) << why;
    const std::string& display = server.Display();
    StartProbe("window", display);
    LineReader out(m_probe.out);
    ASSERT_TRUE(out.Until(IsIdle)) << LineReader(m_probe.err).All();

    XClient x(display);
    ASSERT_TRUE(x.Ok());
    xcb_window_t window = x.FindWindow("Plenwick desktop");
    ASSERT_NE(window, 0u);
    const std::string id = std::to_string(window);
    constexpr uint32_t teal = 0x008080; // the probe's client area, at 104,123 - 296,246
    std::vector<uint32_t> pixels = x.Pixels(window, 640, 480);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(pixels[184 * 640 + 200], teal);
    EXPECT_NE(pixels[300 * 640 + 400], teal);

    // A click in the probe's window, and typing: "H" needs Shift.
    XdoTool(display, {"mousemove", "--window", id, "200", "184", "click", "1", "type", "Hi"});
    EXPECT_TRUE(out.Until([](auto& l) { return l == "char 72"; })) << out.Transcript();
    EXPECT_TRUE(out.Until([](auto& l) { return l == "char 105"; })) << out.Transcript();

    // Dragged by its caption, the window goes 100 pixels right and down.
    XdoTool(display, {"mousemove", "--window", id, "200", "110", "mousedown", "1", "mousemove",
                      "--window", id, "300", "210", "mouseup", "1"});
    EXPECT_TRUE(out.Until([](auto& l) { return l == "moved 204 223"; })) << out.Transcript();
    ASSERT_TRUE(out.Until(IsIdle));
    pixels = x.Pixels(window, 640, 480);
    EXPECT_EQ(pixels[284 * 640 + 300], teal);

    // A real double click on the calculator's icon restores it (the first slot from the
    // bottom left) ...
    XdoTool(display, {"mousemove", "--window", id, "37", "427", "click", "--repeat", "2", "--delay",
                      "60", "1"});
    EXPECT_TRUE(out.Until([](auto& l) { return l == "idle active=Calculator icons="; }))
        << out.Transcript();
    // ... and on the empty desktop starts the launcher, which sees the probe running; so does
    // Ctrl+Esc, whose Escape the probe never gets.
    XdoTool(display, {"mousemove", "--window", id, "600", "20", "click", "--repeat", "2", "--delay",
                      "60", "1"});
    EXPECT_TRUE(out.Until([](auto& l) { return l == "launcher previous=1"; })) << out.Transcript();
    XdoTool(display, {"key", "ctrl+Escape"});
    EXPECT_TRUE(out.Until([](auto& l) {
        EXPECT_NE(l, "char 27");
        return l == "launcher previous=1";
    })) << out.Transcript();
    ASSERT_TRUE(out.Until(IsIdle));

    // The close button ends the run; the last screen is the window's, pixel for pixel.
    pixels = x.Pixels(window, 640, 480);
    x.Close(window);
    std::string rest = out.All();
    EXPECT_EQ(ProbeExitCode(), 0) << rest << LineReader(m_probe.err).All();
    auto screen = desktop::ReadPng(Screenshot());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Pixels(), pixels);
}

// ---- The X11 desktop on a real X server, with a window manager ----

TEST(X11DesktopTest, TheTaskListIsAManagedXWindowOfItsOwnAndItsCloseCancelsIt) {
    if (!OnPath("Xvfb") || !OnPath("openbox"))
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    XvfbServer server;
    std::string why;
    ASSERT_TRUE(server.Start(why)) << why;
    const std::string& display = server.Display();
    testsupport::TempFolder folder;
    StartedProgram wm(
        Spawn({"openbox", "--sm-disable", "--config-file", (folder / "none.xml").string()},
              {"DISPLAY=" + display}));
    XClient x(display);
    ASSERT_TRUE(x.Ok());
    // Openbox writes its (empty) client list once it has taken over the windows already there;
    // a window mapped earlier, even after the window manager's check window appeared, can be
    // left unmanaged.
    ASSERT_TRUE(x.WaitForRootProperty("_NET_CLIENT_LIST")) << "openbox did not start";

    StartedProgram plenwick(
        Spawn({PLENWICK_EXECUTABLE},
              {"DISPLAY=" + display, "PLENWICK_HOST=auto", "PLENWICK_DESKTOP=", "PLENWICK_SCRIPT=",
               "PLENWICK_WININI=" + (folder / "WIN.INI").string()}));
    xcb_window_t window = x.WaitForClient("Task list");
    if (window == 0) {
        kill(plenwick.Get().pid, SIGTERM);
        std::string errors;
        int code = plenwick.Ended(errors);
        FAIL() << "no task list on the display; plenwick ended with " << code << ": " << errors;
    }
    EXPECT_EQ(x.Text(window, "_NET_WM_NAME"), "Task list");
    EXPECT_EQ(x.Text(window, "WM_CLASS"), std::string("plenwick\0Plenwick\0", 18));
    EXPECT_EQ(x.AtomNames(window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});

    // The window manager's close is the dialog's Cancel: the program ends, and with it the run.
    x.Close(window);
    std::string errors;
    EXPECT_EQ(plenwick.Ended(errors), 0) << errors;
    EXPECT_EQ(errors, "");
}

} // namespace

// XSession.h: a real X display for tests: an Xvfb and a window manager of the test's own, the
// programs it starts, the answers of the X tools parsed, and waits for a state with a deadline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// Every wait on a display, a pipe or a process ends by itself after this long.
constexpr int x_patience_ms = 10000;

bool OnPath(const std::string& program);

// A started program whose standard output and error come back through pipes.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// Starts a program without a shell: environment overrides in extra_env ("NAME=value"); the
// program's descriptor 3 is pass_as_3 when given.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            int pass_as_3 = -1);

// Waits for a child to end and gives its exit code; -1 when a signal ended it.
int ExitCode(pid_t pid);

// Polls the condition until it holds or the time is up, with a short pause between polls.
bool PollUntil(const std::function<bool()>& condition, int ms = x_patience_ms);

// Reads lines from a pipe, waiting at most x_patience_ms for each.
class LineReader {
  public:
    explicit LineReader(int fd) : m_fd(fd) {}
    std::optional<std::string> Next();
    // Reads until a line satisfies the condition; false at the end of the output.
    template <typename Condition> bool Until(Condition condition) {
        while (auto line = Next())
            if (condition(*line))
                return true;
        return false;
    }
    std::string All();
    const std::string& Transcript() const { return m_transcript; }

  private:
    int m_fd;
    std::string m_pending, m_transcript;
};

// A program the test started and owns: killed and waited for when dropped while it runs.
class Process {
  public:
    Process() = default;
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            int pass_as_3 = -1);
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool Started() const { return m_child.pid > 0; }
    int Out() const { return m_child.out; }
    int Err() const { return m_child.err; }
    // The exit code (-1 for a signal) once the program has ended within ms; none while it runs.
    std::optional<int> WaitFor(int ms = x_patience_ms);
    bool Running() { return Started() && !WaitFor(0); }
    // Ends the program now (SIGKILL, by its id) and waits for it.
    void Kill();
    // Everything it wrote on standard error; a program that still runs is ended first.
    std::string Errors();
    // Everything it wrote on standard output, in the same way.
    std::string Output();

  private:
    void Release();
    Child m_child;
    std::optional<int> m_exit;
};

// The windows the test client (client-windows) made, in its order, from the "ready" line it
// prints once they are all shown; empty when it ends without one.
std::vector<uint32_t> ReadyWindows(const Process& client);

// What a tool printed and how it ended.
struct ToolOutput {
    int exit_code = -1;
    std::string out, err;
};

// Runs a program to its end (killed after x_patience_ms), with environment overrides.
ToolOutput RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env);

// What `xwininfo -id W` says of one window.
struct XWindowInfo {
    int x = 0, y = 0; // absolute, on the root window
    int width = 0, height = 0;
    bool viewable = false;
    bool override_redirect = false;
};
std::optional<XWindowInfo> ParseWindowInfo(std::string_view text);

// One window of `xwininfo -root -tree`, in its order, with its parent found by indentation.
struct XTreeWindow {
    uint32_t id = 0, parent = 0;
    std::optional<std::string> name; // none: "(has no name)"
    int width = 0, height = 0;
    int x = 0, y = 0; // absolute
};
std::vector<XTreeWindow> ParseWindowTree(std::string_view text);

// The properties `xprop` prints, by name: single-line values after " = ", multi-line ones
// (WM_HINTS ...) as their indented lines joined with '\n'.
class XProperties {
  public:
    explicit XProperties(std::string_view text);
    bool Has(const std::string& name) const { return m_values.count(name) != 0; }
    std::string Value(const std::string& name) const;
    // A list value ("A, B" or "1, 2, 3") as its items; strings keep their quotes.
    std::vector<std::string> Items(const std::string& name) const;

  private:
    std::map<std::string, std::string> m_values;
};

// An X server of the test's own, on a display number it picks itself (-displayfd).
class XvfbServer {
  public:
    bool Start(std::string& why, int width = 800, int height = 600);
    // Ends the server while its clients still run, as a display that goes away.
    void Stop() { m_server.Kill(); }
    const std::string& Display() const { return m_display; }

  private:
    Process m_server;
    std::string m_display;
};

// The window managers the tests run under; each reads only the configuration given here.
enum class WindowManager { None, Openbox, IceWM };
std::string ProgramOf(WindowManager wm);

// An Xvfb, a window manager on it (ready: it has set _NET_SUPPORTING_WM_CHECK), and the tools.
class XSession {
  public:
    // What is missing on this machine for a session with this window manager ("" when nothing).
    static std::string Missing(WindowManager wm);
    // Starts the server of the size and the window manager, which keeps its files in folder.
    bool Start(WindowManager wm, int width, int height, const std::filesystem::path& folder,
               std::string& why);
    const std::string& Display() const { return m_server.Display(); }
    void StopServer() { m_server.Stop(); }

    // Starts a window manager on the running server once it manages new windows: where none
    // runs, or, with replace, taking over from the one that runs (which then ends).
    bool StartWindowManager(WindowManager wm, std::string& why, bool replace = false);
    // Ends the window manager at once (SIGKILL), as one that crashed; returns once the server
    // has seen its end (its check window is gone).
    void KillWindowManager();
    // openbox --restart: returns once the running openbox has ended and its new start manages
    // new windows.
    bool RestartOpenbox(std::string& why);
    // The window that the running window manager's check names (itself too); 0: none runs.
    uint32_t CheckWindow() const;

    // A program run to its end on this display.
    ToolOutput Tool(std::vector<std::string> argv) const;
    // Input through XTEST: xdotool with these arguments; false (with its errors) when it failed.
    bool Input(const std::vector<std::string>& arguments, std::string* errors = nullptr) const;
    std::optional<XWindowInfo> Info(uint32_t window) const;
    std::vector<XTreeWindow> Tree() const;
    XProperties Properties(uint32_t window) const;
    XProperties RootProperties() const;
    // The first window of the tree with this name (WM_NAME), 0 when there is none.
    uint32_t FindByName(const std::string& name) const;
    // A rectangle of the window's pixels (x, y in the window) as 0x00RRGGBB words, rows top
    // first, from the X server; empty when the window is gone, not viewable, or the rectangle
    // leaves the window or the screen.
    std::vector<uint32_t> Pixels(uint32_t window, int x, int y, int width, int height) const;
    // A rectangle of the screen as it shows now, windows over windows, in the same words.
    std::vector<uint32_t> ScreenPixels(int x, int y, int width, int height) const;
    // What a window manager sends when the user presses a window's close button.
    void CloseWindow(uint32_t window) const;

  private:
    bool ManagesNewWindows() const;
    std::vector<std::string> WindowManagerEnvironment(WindowManager wm) const;
    XvfbServer m_server;
    Process m_window_manager;
    std::filesystem::path m_folder;
};

} // namespace testsupport

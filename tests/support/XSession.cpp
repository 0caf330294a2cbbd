// XSession.cpp: starting and ending the test's own X server, window manager and tools, and
// reading what the tools print.
#include "tests/support/XSession.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

// Runs programs as child processes and drives a private X display with them. Spawn starts a child
// with both outputs on pipes, Process owns that child until it is reaped, and RunTool collects
// what a short-lived tool printed, which the parsers turn into values for XSession's queries.
// XSession starts the server first, then the window manager on the display number the server
// reported. Requests that no tool covers go over short xcb connections through WithConnection.
// Nearly every wait goes through PollUntil or poll with a deadline, so a stuck program makes a
// call fail instead of hang.
extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

// An empty PATH entry is skipped, not taken as the current directory, and an unset PATH finds
// nothing.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            int pass_as_3) {
    // The overrides go in first, and an inherited entry is copied only when no override has the
    // same name. With DISPLAY=:5 in extra_env, an inherited DISPLAY=:0 is left out, so the child
    // sees one value for the name.
    std::vector<std::string> env_strings = extra_env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e, name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& x : extra_env)
            overridden |= x.substr(0, x.find('=')) == name;
        if (!overridden)
            env_strings.push_back(entry);
    }
    // The pointers are taken only once env_strings is complete, because a later push_back could
    // move the strings and leave them dangling. Both arrays end with a null pointer, as exec
    // requires.
    std::vector<char*> args, env;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env_strings)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    // Close-on-exec keeps these descriptors out of every spawned program; the child gets only the
    // copies that dup2 makes on 1 and 2. A write end leaked into another child would hold the pipe
    // open, and the reader would not see the end of the output.
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {};
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    if (pass_as_3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, pass_as_3, 3);
    Child child;
    // A failed start is marked by pid -1 alone: the read ends are still handed back, so the owner
    // of the Child has to close them in that case too.
    if (posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), env.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write ends, or its own copies would keep reads from ever reaching
    // the end of the output.
    close(out[1]);
    close(err[1]);
    child.out = out[0];
    child.err = err[0];
    return child;
}

int ExitCode(pid_t pid) {
    int status = 0;
    // Blocks without a deadline, so it suits a child that is sure to end, such as one just sent
    // SIGKILL. A failed waitpid also gives -1.
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The condition is tested before the clock, so it runs at least once even with ms at 0. The
// deadline is looked at only between tests, so a slow condition can overrun it.
bool PollUntil(const std::function<bool()>& condition, int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
}

// Serves a line from m_pending before touching the descriptor, since one read may bring several
// lines. If "a\nb" arrives, "a" is returned and "b" stays pending until its newline comes.
// Timeout, end of output and a read error all give none, and the patience starts anew with each
// read.
std::optional<std::string> LineReader::Next() {
    for (;;) {
        if (size_t end = m_pending.find('\n'); end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            m_transcript += line + "\n";
            return line;
        }
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, x_patience_ms) <= 0)
            return std::nullopt;
        char buffer[4096];
        ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<size_t>(n));
    }
}

// Next moves complete lines into the transcript, so adding m_pending keeps a last line that had no
// newline. Lines already taken through Next are part of the result as well.
std::string LineReader::All() {
    while (Next()) {
    }
    return m_transcript + m_pending;
}

std::vector<uint32_t> ReadyWindows(const Process& client) {
    std::vector<uint32_t> ids;
    // The reader is a temporary: bytes it buffered after the "ready" line are dropped with it, and
    // a later reader on the same pipe starts behind them.
    LineReader(client.Out()).Until([&](const std::string& line) {
        if (!line.starts_with("ready"))
            return false;
        // Skips the five letters of "ready" and reads the rest as hexadecimal ids, so "ready
        // 0x1a00003 0x1a00004" gives two. A word that isn't a number makes stoul throw.
        std::istringstream words(line.substr(5));
        for (std::string id; words >> id;)
            ids.push_back(static_cast<uint32_t>(std::stoul(id, nullptr, 16)));
        return true;
    });
    return ids;
}

// ---- Process ----

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                 int pass_as_3)
    : m_child(Spawn(argv, extra_env, pass_as_3)) {}

// The source is emptied so that its destructor neither kills the child nor closes the pipes that
// now belong here.
Process::Process(Process&& other) noexcept : m_child(other.m_child), m_exit(other.m_exit) {
    other.m_child = {};
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // The process held so far is killed and its pipes closed before the new one is taken over;
        // assigning therefore ends a running program.
        Release();
        m_child = other.m_child;
        m_exit = other.m_exit;
        other.m_child = {};
    }
    return *this;
}

Process::~Process() {
    Release();
}

void Process::Release() {
    // Kill comes first because it needs the pid, which the reset of m_child below erases. It also
    // reaps the child, so no zombie stays behind.
    Kill();
    for (int fd : {m_child.out, m_child.err})
        if (fd >= 0)
            close(fd);
    m_child = {};
    m_exit.reset();
}

std::optional<int> Process::WaitFor(int ms) {
    // A child can be reaped only once, so the first result is kept in m_exit and later calls
    // answer from it. A process that never started gives none, the same answer as one that still
    // runs; Started tells them apart.
    if (m_exit || !Started())
        return m_exit;
    auto ended = [&] {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs, which counts as not ended yet.
        if (waitpid(m_child.pid, &status, WNOHANG) != m_child.pid)
            return false;
        m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    };
    if (ms == 0)
        ended();
    else
        PollUntil(ended, ms);
    return m_exit;
}

void Process::Kill() {
    // Once the child is reaped its pid may go to an unrelated process, so no signal is sent after
    // m_exit is set.
    if (!Started() || m_exit)
        return;
    kill(m_child.pid, SIGKILL);
    m_exit = ExitCode(m_child.pid);
}

std::string Process::Errors() {
    // The program must have ended before the pipe is read, or All would wait for output from a
    // program that is still running. Reading drains the pipe, so a second call doesn't return the
    // same text again.
    if (!WaitFor(0))
        Kill();
    return m_child.err >= 0 ? LineReader(m_child.err).All() : "";
}

std::string Process::Output() {
    if (!WaitFor(0))
        Kill();
    return m_child.out >= 0 ? LineReader(m_child.out).All() : "";
}

// ---- Tools ----

ToolOutput RunTool(const std::vector<std::string>& argv,
                   const std::vector<std::string>& extra_env) {
    Process tool(argv, extra_env);
    ToolOutput result;
    if (!tool.Started())
        return result;
    // Both pipes are drained together, so that a tool that fills one never waits on us.
    std::string* into[2] = {&result.out, &result.err};
    // poll ignores an entry whose descriptor is negative, so setting fd to -1 marks a pipe as
    // finished and the loop ends when both are. The deadline covers the whole run, not each read,
    // so a tool that keeps printing is cut off too.
    pollfd fds[2] = {{tool.Out(), POLLIN, 0}, {tool.Err(), POLLIN, 0}};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(x_patience_ms);
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0 || poll(fds, 2, static_cast<int>(left)) <= 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A hang-up is handled by reading as well: output may still be buffered after the tool
            // has gone, and only a read of 0 shows that it has all been taken.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0)
                fds[i].fd = -1; // the descriptor itself is closed with the process
            else
                into[i]->append(buffer, static_cast<size_t>(n));
        }
    }
    // With both pipes at their end the tool is about to exit and is given time for it. After a
    // timeout it gets a single check; if it still runs, exit_code stays -1 and the destructor of
    // tool kills it on return.
    if (auto code = tool.WaitFor(fds[0].fd < 0 && fds[1].fd < 0 ? x_patience_ms : 0))
        result.exit_code = *code;
    return result;
}

// ---- What the tools print ----

static std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
    return b == std::string_view::npos ? "" : std::string(s.substr(b, e - b + 1));
}

// Each of the six wanted fields raises seen, and anything but six gives none, so a caller never
// gets a half-filled result. Lines are split at the first colon: "  Width: 200" gives key "Width"
// and value "200".
std::optional<XWindowInfo> ParseWindowInfo(std::string_view text) {
    XWindowInfo info;
    int seen = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = Trim(std::string_view(line).substr(0, colon));
        std::string value = Trim(std::string_view(line).substr(colon + 1));
        auto number = [&](int& field) {
            field = std::atoi(value.c_str());
            ++seen;
        };
        if (key == "Absolute upper-left X")
            number(info.x);
        else if (key == "Absolute upper-left Y")
            number(info.y);
        else if (key == "Width")
            number(info.width);
        else if (key == "Height")
            number(info.height);
        else if (key == "Map State")
            info.viewable = value == "IsViewable", ++seen;
        else if (key == "Override Redirect State")
            info.override_redirect = value == "yes", ++seen;
    }
    if (seen != 6)
        return std::nullopt;
    return info;
}

// "+X+Y" where a negative number shows as "+-5".
static bool ParseCorner(std::string_view s, int& x, int& y) {
    if (s.empty() || s[0] != '+')
        return false;
    // The search for the second '+' starts behind the sign of a negative x. "+-5+30" splits at
    // index 3 into "-5" and "30"; "+10+-5" also splits at index 3, into "10" and "-5".
    size_t second = s.find('+', s[1] == '-' ? 2 : 1);
    if (second == std::string_view::npos)
        return false;
    x = std::atoi(std::string(s.substr(1, second - 1)).c_str());
    y = std::atoi(std::string(s.substr(second + 1)).c_str());
    return true;
}

std::vector<XTreeWindow> ParseWindowTree(std::string_view text) {
    std::vector<XTreeWindow> windows;
    // Holds the path from a top-level window down to the last one read, with indentation growing
    // towards the back.
    std::vector<std::pair<size_t, uint32_t>> open; // indentation and window of the ancestors
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        size_t indent = line.find_first_not_of(' ');
        // Only lines that begin with an id are windows. The heading lines of the output start with
        // words, so the root isn't listed and its direct children get parent 0.
        if (indent == std::string::npos || line.compare(indent, 2, "0x") != 0)
            continue;
        XTreeWindow w;
        w.id = static_cast<uint32_t>(std::strtoul(line.c_str() + indent, nullptr, 16));
        size_t after_id = line.find(' ', indent);
        if (after_id == std::string::npos)
            continue;
        if (line.compare(after_id + 1, 1, "\"") == 0) {
            // The name runs to the last '": (' of the line, so that quotes inside it stay.
            size_t end = line.rfind("\": (");
            if (end == std::string::npos || end <= after_id + 1)
                continue;
            w.name = line.substr(after_id + 2, end - after_id - 2);
        }
        // The line ends with "WxH+X+Y  +AX+AY".
        std::istringstream tail(line.substr(line.rfind(')') + 1));
        std::string geometry, absolute;
        tail >> geometry >> absolute;
        // In "200x100+0+0  +50+60" the first word supplies only the size, 200 by 100; its corner
        // is relative to the parent, so the position comes from the second word, 50 and 60.
        size_t x = geometry.find('x'), plus = geometry.find('+');
        if (x == std::string::npos || plus == std::string::npos || !ParseCorner(absolute, w.x, w.y))
            continue;
        w.width = std::atoi(geometry.substr(0, x).c_str());
        w.height = std::atoi(geometry.substr(x + 1, plus - x - 1).c_str());
        // Windows indented as far as this one or further can't be its ancestors. With A at
        // indentation 5, then B and C at 8, B gets parent A; on C's line B is popped and C gets A
        // as well.
        while (!open.empty() && open.back().first >= indent)
            open.pop_back();
        w.parent = open.empty() ? 0 : open.back().second;
        open.push_back({indent, w.id});
        windows.push_back(std::move(w));
    }
    return windows;
}

XProperties::XProperties(std::string_view text) {
    std::istringstream in{std::string(text)};
    // The property that following indented lines belong to. "WM_STATE(WM_STATE):" followed by the
    // indented lines "window state: Normal" and "icon window: 0x0" is stored under WM_STATE as
    // those two lines joined by a newline.
    std::string last;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        if ((line[0] == '\t' || line[0] == ' ') && !last.empty()) {
            std::string& value = m_values[last];
            value += (value.empty() ? "" : "\n") + Trim(line);
            continue;
        }
        size_t paren = line.find('(');
        size_t equals = line.find(" = ");
        size_t colon = line.find("):");
        if (paren == std::string::npos)
            continue;
        last = line.substr(0, paren);
        // Whichever separator comes first decides the form, so a "):" inside a single-line value
        // doesn't turn it into a multi-line one.
        if (equals != std::string::npos && (colon == std::string::npos || equals < colon))
            m_values[last] = Trim(std::string_view(line).substr(equals + 3));
        else if (line.ends_with(" = "))
            m_values[last] = "";
        else if (colon != std::string::npos)
            m_values[last] = Trim(std::string_view(line).substr(colon + 2));
        else // "NAME:  not found." and the like: no value
            last.clear();
    }
}

// A missing property and an empty one both give ""; Has tells them apart.
std::string XProperties::Value(const std::string& name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? "" : it->second;
}

std::vector<std::string> XProperties::Items(const std::string& name) const {
    std::vector<std::string> items;
    std::string value = Value(name);
    size_t start = 0;
    while (start < value.size()) {
        // "0, 24, 800, 576" gives four items: each round cuts up to the next ", " and goes on two
        // characters later, and the last item runs to the end. An empty value gives no items.
        size_t comma = value.find(", ", start);
        items.push_back(Trim(std::string_view(value).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 2;
    }
    return items;
}

// Runs the requests on a connection of its own, which ends once the server has done them.
template <typename Requests>
static void WithConnection(const std::string& display, Requests requests) {
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the disconnect runs in both cases. On failure the requests are skipped without notice, and
    // callers keep the defaults they set beforehand.
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (!xcb_connection_has_error(c)) {
        requests(c);
        // A round trip: the server has done every request before the connection closes.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    xcb_disconnect(c);
}

static xcb_atom_t AtomOf(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the atom if it doesn't exist yet, so an atom of 0 here means
    // that the request itself failed.
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// ---- The server and the window manager ----

// The server picks its display number and tells it on descriptor 3 once it accepts connections
// (-displayfd). It never resets: a reset, when its last client leaves, refuses the connections
// that come meanwhile and clears the root window's properties.
bool XvfbServer::Start(std::string& why, int width, int height) {
    int number[2];
    if (pipe2(number, O_CLOEXEC) != 0)
        return false;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_server =
        Process({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                {}, number[1]);
    // The server now holds the only write end. If it dies before reporting a number, the read ends
    // at once instead of waiting out the patience.
    close(number[1]);
    std::optional<std::string> line = LineReader(number[0]).Next();
    close(number[0]);
    if (!m_server.Started() || !line) {
        why = "Xvfb did not start: " + m_server.Errors();
        return false;
    }
    // The server writes only the number, so "5" becomes the display name ":5".
    m_display = ":" + *line;
    return true;
}

std::string ProgramOf(WindowManager wm) {
    switch (wm) {
    case WindowManager::None:
        return "";
    case WindowManager::Openbox:
        return "openbox";
    case WindowManager::IceWM:
        return "icewm";
    }
    return "";
}

std::string XSession::Missing(WindowManager wm) {
    std::vector<std::string> needed = {"Xvfb", "xprop", "xwininfo", "xdotool"};
    if (wm != WindowManager::None)
        needed.push_back(ProgramOf(wm));
    for (const std::string& program : needed)
        if (!OnPath(program))
            return program + " is not installed";
    return "";
}

bool XSession::Start(WindowManager wm, int width, int height, const fs::path& folder,
                     std::string& why) {
    // Has to be set before the window manager starts, because its environment and configuration
    // paths are built from this folder.
    m_folder = folder;
    if (!m_server.Start(why, width, height))
        return false;
    return wm == WindowManager::None || StartWindowManager(wm, why);
}

// Neither window manager may read the configuration of the user who runs the tests.
std::vector<std::string> XSession::WindowManagerEnvironment(WindowManager wm) const {
    fs::path home = m_folder / "wm-home";
    fs::create_directories(home / ".config");
    std::vector<std::string> env = {"DISPLAY=" + Display(), "HOME=" + home.string(),
                                    "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                    "XDG_CACHE_HOME=" + (home / ".cache").string(),
                                    "XDG_DATA_HOME=" + (home / ".local").string()};
    if (wm == WindowManager::IceWM) {
        fs::path config = home / "icewm";
        fs::create_directories(config);
        std::ofstream(config / "preferences") << "# The tests' own: defaults otherwise.\n"
                                                 "TaskBarShowClock=0\n"
                                                 "TaskBarShowMailboxStatus=0\n";
        env.push_back("ICEWM_PRIVCFG=" + config.string());
    }
    return env;
}

bool XSession::StartWindowManager(WindowManager wm, std::string& why, bool replace) {
    std::vector<std::string> env = WindowManagerEnvironment(wm);
    std::vector<std::string> argv;
    if (wm == WindowManager::Openbox)
        argv = {"openbox", "--sm-disable"};
    else
        argv = {"icewm", "--config=" + (m_folder / "wm-home" / "icewm" / "preferences").string()};
    if (replace)
        argv.push_back("--replace");
    // Keeps the earlier window manager alive while the new one takes over, since assigning
    // straight to m_window_manager would kill it. Whatever still runs in it is killed when this
    // function returns.
    Process before = std::move(m_window_manager);
    // Read before the new process starts, so that a takeover can be recognised by a different
    // check window.
    uint32_t check_before = CheckWindow();
    m_window_manager = Process(argv, env);
    // A window manager that takes over: the one before has ended and the new one set its check.
    bool ready =
        m_window_manager.Started() && PollUntil([&] {
            // A process that has ended stops the wait early; the test after the loop then reports
            // it as a failure with its exit code.
            if (!m_window_manager.Running())
                return true;
            uint32_t check = CheckWindow();
            return check != 0 && (!replace || (check != check_before && !before.Running()));
        });
    if (!ready || !m_window_manager.Running()) {
        std::optional<int> code = m_window_manager.WaitFor(0);
        why = ProgramOf(wm) + " did not become ready: " +
              (code ? "it ended with " + std::to_string(*code) + ": " + m_window_manager.Errors() +
                          m_window_manager.Output()
                    : std::string("timed out"));
        return false;
    }
    if (!ManagesNewWindows()) {
        why = ProgramOf(wm) + " set its check window but manages no window";
        return false;
    }
    return true;
}

void XSession::KillWindowManager() {
    m_window_manager.Kill();
    // The server destroys a client's windows when its connection closes, shortly after the process
    // is gone, so the check window can outlive the kill for a moment.
    PollUntil([&] { return CheckWindow() == 0; });
}

// A window manager sets its check window early in its start, and manages new windows only once
// it has taken over those that exist: a window mapped meanwhile can stay unmapped for good
// (openbox). A window of the session's own that it manages (gives WM_STATE) shows that it has
// got that far; one it left alone is dropped and another one tried.
bool XSession::ManagesNewWindows() const {
    bool managed = false;
    WithConnection(Display(), [&](xcb_connection_t* c) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_atom_t wm_state = AtomOf(c, "WM_STATE");
        // Each round maps a fresh 10 by 10 window and gives it 500 ms to receive WM_STATE, and
        // rounds repeat until one does or the patience is up. The property request also flushes
        // the create and map requests queued before it.
        managed = PollUntil([&] {
            xcb_window_t w = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 10, 10, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            xcb_map_window(c, w);
            bool has = PollUntil(
                [&] {
                    auto* reply = xcb_get_property_reply(
                        c, xcb_get_property(c, 0, w, wm_state, XCB_GET_PROPERTY_TYPE_ANY, 0, 2),
                        nullptr);
                    bool set = reply && xcb_get_property_value_length(reply) > 0;
                    std::free(reply);
                    return set;
                },
                500);
            xcb_destroy_window(c, w);
            return has;
        });
    });
    return managed;
}

ToolOutput XSession::Tool(std::vector<std::string> argv) const {
    return RunTool(argv, {"DISPLAY=" + Display()});
}

// The tool's error text is stored on success too, so a filled string alone doesn't mean failure.
bool XSession::Input(const std::vector<std::string>& arguments, std::string* errors) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ToolOutput result = Tool(argv);
    if (errors)
        *errors = result.err;
    return result.exit_code == 0;
}

// None covers both a failed xwininfo, as for a window that is gone, and output without all six
// fields.
std::optional<XWindowInfo> XSession::Info(uint32_t window) const {
    ToolOutput result = Tool({"xwininfo", "-id", std::to_string(window)});
    if (result.exit_code != 0)
        return std::nullopt;
    return ParseWindowInfo(result.out);
}

std::vector<XTreeWindow> XSession::Tree() const {
    return ParseWindowTree(Tool({"xwininfo", "-root", "-tree"}).out);
}

XProperties XSession::Properties(uint32_t window) const {
    return XProperties(Tool({"xprop", "-id", std::to_string(window)}).out);
}

XProperties XSession::RootProperties() const {
    return XProperties(Tool({"xprop", "-root"}).out);
}

uint32_t XSession::FindByName(const std::string& name) const {
    for (const XTreeWindow& w : Tree())
        if (w.name == name)
            return w.id;
    return 0;
}

std::vector<uint32_t> XSession::ScreenPixels(int x, int y, int width, int height) const {
    uint32_t root = 0;
    WithConnection(Display(), [&](xcb_connection_t* c) {
        // Only the root's id is fetched here; Pixels then opens a connection of its own. If this
        // one fails, root stays 0 and the result is empty.
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    });
    return root ? Pixels(root, x, y, width, height) : std::vector<uint32_t>{};
}

void XSession::CloseWindow(uint32_t window) const {
    WithConnection(Display(), [&](xcb_connection_t* c) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = AtomOf(c, "WM_PROTOCOLS");
        message.data.data32[0] = AtomOf(c, "WM_DELETE_WINDOW");
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events it selected. The client decides what to do, so the window may
        // still exist on return.
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&message));
        xcb_flush(c);
    });
}

std::vector<uint32_t> XSession::Pixels(uint32_t window, int x, int y, int width, int height) const {
    std::vector<uint32_t> pixels;
    WithConnection(Display(), [&](xcb_connection_t* c) {
        auto* image = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(width),
                          static_cast<uint16_t>(height), ~0u),
            nullptr);
        // Expects four bytes for each pixel and no row padding: 10 by 5 pixels must be 200 bytes.
        // A failed request gives no image, and either case leaves the result empty.
        if (image && xcb_get_image_data_length(image) == width * height * 4) {
            pixels.resize(static_cast<size_t>(width) * height);
            std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * 4);
            for (uint32_t& p : pixels)
                p &= 0xFFFFFF;
        }
        std::free(image);
    });
    return pixels;
}

uint32_t XSession::CheckWindow() const {
    uint32_t confirmed = 0;
    WithConnection(Display(), [&](xcb_connection_t* c) {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_atom_t check = AtomOf(c, "_NET_SUPPORTING_WM_CHECK");
        auto named = [&](xcb_window_t w) -> uint32_t {
            auto* reply = xcb_get_property_reply(
                c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
            uint32_t value = reply && xcb_get_property_value_length(reply) == 4
                                 ? *static_cast<uint32_t*>(xcb_get_property_value(reply))
                                 : 0;
            std::free(reply);
            return value;
        };
        uint32_t w = named(root);
        // The root's property can outlast the window manager that set it. Asking the named window
        // for the same property settles it: if the window is destroyed the request fails, named
        // gives 0, and no check window is reported.
        if (w && named(w) == w)
            confirmed = w;
    });
    return confirmed;
}

// The restarted openbox may get the ids of the one before, its check window's too: its end is
// seen as that window's DestroyNotify.
bool XSession::RestartOpenbox(std::string& why) {
    uint32_t check = CheckWindow();
    xcb_connection_t* c = xcb_connect(Display().c_str(), nullptr);
    uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, check, XCB_CW_EVENT_MASK, &events);
    // The round trip makes sure the server has registered the event selection before the restart
    // is asked for; otherwise the window could go unseen.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    ToolOutput asked =
        RunTool({"openbox", "--restart"}, WindowManagerEnvironment(WindowManager::Openbox));
    bool ended = asked.exit_code == 0 && PollUntil([&] {
                     bool destroyed = false;
                     while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                         // The mask removes the bit that marks events sent by other clients. The
                         // queue is emptied on each poll, and one DestroyNotify among the events
                         // is enough.
                         destroyed = destroyed || (e->response_type & 0x7F) == XCB_DESTROY_NOTIFY;
                         std::free(e);
                     }
                     return destroyed;
                 });
    xcb_disconnect(c);
    if (!ended) {
        why = "openbox did not restart: " + asked.err;
        return false;
    }
    // The old check window is known to be gone by now, so a check window found here belongs to the
    // new start, even if it has the same id.
    if (!PollUntil([&] { return CheckWindow() != 0; }) || !ManagesNewWindows()) {
        why = "the restarted openbox manages no window";
        return false;
    }
    return true;
}

} // namespace testsupport

// HostScriptTest.cpp: an input script played by either host: the run ends with the script, the
// screenshot shows the screen as it was when the script ended (the program's windows still
// open), and the window host shows every step on the X display (Xvfb) before the next one.
#include "desktop/gdi/PngFile.h"
#include "hosts/HostRun.h"
#include "platform/Windows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProgram.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t navy = 0x000080; // the active caption
constexpr uint32_t teal = 0x008080; // the probe's client area
constexpr int patience_ms = 30000;  // the longest wait for Xvfb to name its display
std::string s_typed;                // WM_CHARs that reached the probe

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 128));
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CHAR:
        s_typed.push_back(static_cast<char>(wParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A program with one active window, teal inside, at 20,20 - 220,170; it runs until it is closed.
int ProbeMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    testsupport::RunWindowProgram(instance, "Probe", ProbeProc, {20, 20, 220, 170});
    return 7;
}

// Pixels of a 640 x 480 screen, 0x00RRGGBB, rows top first.
uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
}

// Navy pixels on one row of a caption: the calculator's (the window at 300,50 - 500,200), or
// the probe's (at 20,20 - 220,170).
int NavyInCaption(const std::vector<uint32_t>& pixels, int left, int top) {
    int navy_pixels = 0;
    for (int x = left + 30; x < left + 170; ++x)
        navy_pixels += At(pixels, x, top + 10) == navy;
    return navy_pixels;
}
int NavyInCalculatorCaption(const std::vector<uint32_t>& pixels) {
    return NavyInCaption(pixels, 300, 50);
}

class HostScriptTest : public ::testing::Test {
  protected:
    HostScriptTest() {
        s_typed.clear();
        setenv("PLENWICK_WININI", (m_folder / "WIN.INI").c_str(), 1);
        std::ofstream(m_folder / "calc.desktop")
            << "task calc module=CALC\n"
               "window calc task=calc title=\"Calculator\" at=300,50,200,150\n";
        m_options.description = m_folder / "calc.desktop";
        m_options.script = m_folder / "script.txt";
        m_options.screenshot = m_folder / "end.png";
    }
    ~HostScriptTest() override { unsetenv("PLENWICK_WININI"); }
    int Run(const std::string& host, const std::string& script) {
        std::ofstream(m_options.script) << script;
        m_options.host = host;
        return hosts::RunOnHost(m_options, "PROBE", {}, ProbeMain);
    }
    std::vector<uint32_t> EndPicture() const {
        auto png = desktop::ReadPng(m_options.screenshot);
        return png ? png->Pixels() : std::vector<uint32_t>{};
    }

    testsupport::TempFolder m_folder;
    hosts::HostOptions m_options;
};

TEST_F(HostScriptTest, HeadlessPictureShowsTheScreenWhenTheScriptEnded) {
    EXPECT_EQ(Run("headless", "wait \"Probe\"\ntype \"ok\"\n"), 0);
    EXPECT_EQ(s_typed, "ok");
    std::vector<uint32_t> pixels = EndPicture();
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(At(pixels, 120, 100), teal);
    // The probe was still active: going away later must not have made the calculator active.
    EXPECT_GT(NavyInCaption(pixels, 20, 20), 50);
    EXPECT_EQ(NavyInCalculatorCaption(pixels), 0);
}

TEST_F(HostScriptTest, AWaitForSeveralTitlesGoesOnOnceOneOfThemExists) {
    EXPECT_EQ(Run("headless", "wait \"Sonde\" \"Probe\"\ntype \"ok\"\n"), 0);
    EXPECT_EQ(s_typed, "ok");
}

TEST_F(HostScriptTest, AScriptThatWaitsInVainEndsTheRunWithOne) {
    EXPECT_EQ(Run("headless", "wait \"Nothing\"\ntype \"x\"\n"), 1);
    EXPECT_EQ(s_typed, "") << "nothing after the failed wait is played";
    EXPECT_TRUE(fs::exists(m_options.screenshot));
}

// An X server of the test's own, on a display number it picks itself (-displayfd).
class Xvfb {
  public:
    Xvfb() {
        int number[2];
        if (pipe2(number, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, number[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb",       "-displayfd", "3",   "-screen", "0",
                              "800x600x24", "-nolisten",  "tcp", nullptr};
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ))
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(number[1]);
        std::string digits;
        pollfd p{number[0], POLLIN, 0};
        char c;
        while (m_pid > 0 && poll(&p, 1, patience_ms) > 0 && read(number[0], &c, 1) == 1 &&
               c != '\n')
            digits += c;
        close(number[0]);
        if (!digits.empty())
            m_display = ":" + digits;
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display; // empty when the server did not start
};

// The pixels of the host's window ("Plenwick desktop"), read through a connection of our own.
std::vector<uint32_t> WindowPixels(xcb_connection_t* c) {
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    std::vector<uint32_t> pixels;
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
        xcb_window_t w = xcb_query_tree_children(tree)[i];
        auto* name = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr);
        bool ours = name && std::string(static_cast<const char*>(xcb_get_property_value(name)),
                                        xcb_get_property_value_length(name)) == "Plenwick desktop";
        std::free(name);
        if (!ours)
            continue;
        auto* image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, 640, 480, ~0u), nullptr);
        if (image && xcb_get_image_data_length(image) == 640 * 480 * 4) {
            pixels.resize(640 * 480);
            std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * 4);
            for (uint32_t& p : pixels)
                p &= 0xFFFFFF;
        }
        std::free(image);
    }
    std::free(tree);
    return pixels;
}

TEST_F(HostScriptTest, TheWindowHostShowsEachStepAndEndsWithTheScript) {
    Xvfb server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", server.Display().c_str(), 1);
    xcb_connection_t* x = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(x));
    // What the display shows each time the host has pushed the screen and plays the next step.
    std::vector<std::vector<uint32_t>> shown;
    m_options.on_idle = [&] { shown.push_back(WindowPixels(x)); };
    EXPECT_EQ(Run("window", "wait \"Probe\"\ntype \"ok\"\nclick 400 150\n"), 0);
    xcb_disconnect(x);
    unsetenv("DISPLAY");
    EXPECT_EQ(s_typed, "ok");
    // Before the first step, before each later one and at the end.
    ASSERT_GE(shown.size(), 4u);
    ASSERT_EQ(shown.front().size(), 640u * 480u);
    EXPECT_EQ(At(shown.front(), 120, 100), teal) << "the probe was on the display at once";
    EXPECT_EQ(NavyInCalculatorCaption(shown.front()), 0);
    // The last step, a click on the calculator, activated it; the display showed that before
    // the run ended, and the screenshot is that screen.
    EXPECT_GT(NavyInCalculatorCaption(shown.back()), 50);
    EXPECT_EQ(EndPicture(), shown.back());
}

} // namespace

// WindowHostProbe.cpp: a program that the window host test runs on the host, as the executables
// run theirs. It shows a window of its own, painted in one colour, and reports on standard
// output what reaches it and what the desktop looks like whenever the host is idle:
//   char 104              a WM_CHAR, by code
//   moved 140 150         its client origin after WM_MOVE
//   launcher previous=1   the launcher started, with or without a running instance
//   idle active=Probe icons=Calculator,Clock   the host has shown the screen and waits
// The host options come from the environment (PLENWICK_HOST, PLENWICK_DESKTOP ...).
#include "hosts/HostRun.h"
#include "platform/Windows.h"
#include "tests/support/WindowProgram.h"

#include <cstdio>
#include <string>

namespace {

// The colour of the probe's client area, for the test to find on the display.
constexpr COLORREF probe_colour = RGB(0, 128, 128);

void Report(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string TitleOf(HWND hwnd) {
    char title[256];
    GetWindowText(hwnd, title, sizeof title);
    return title;
}

void ReportIdle() {
    std::string icons;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w) && IsIconic(w))
            icons.append(icons.empty() ? "" : ",").append(TitleOf(w));
    Report("idle active=" + TitleOf(GetActiveWindow()) + " icons=" + icons);
}

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(probe_colour);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CHAR:
        Report("char " + std::to_string(wParam));
        return 0;
    case WM_MOVE:
        Report("moved " + std::to_string(static_cast<int16_t>(LOWORD(lParam))) + " " +
               std::to_string(static_cast<int16_t>(HIWORD(lParam))));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return static_cast<int>(testsupport::RunWindowProgram(instance, "Probe", ProbeProc,
                                                          {100, 100, 300, 250}, CS_DBLCLKS));
}

int ProbeLauncher(HINSTANCE, HINSTANCE previous, LPSTR, int) {
    Report(std::string("launcher previous=") + (previous ? "1" : "0"));
    return 0;
}

} // namespace

int main() {
    std::string error;
    hosts::HostOptions options = hosts::ReadHostOptions(error);
    if (!error.empty()) {
        std::fprintf(stderr, "probe: %s\n", error.c_str());
        return 2;
    }
    options.on_idle = ReportIdle;
    return hosts::RunOnHost(options, "PROBE", {}, ProbeMain, ProbeLauncher);
}

// StartupBench.cpp: Plenwick's start on a crowded desktop: from RunProgram of its entry to the
// first complete paint of the task list dialog, in the icon and the text form. The desktop is
// fresh for each run, its 100 application windows built and painted before the clock starts.
//
// The end is seen through the desktop's input source: a modal loop asks for input only when it
// has handled every message and painted everything invalid, so the first call comes when the
// dialog's loop goes idle for the first time with the dialog fully painted. The source then
// says no input will come, which unwinds the program (not timed).
#include "desktop/Desktop.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Messaging.h"
#include "desktop/scenery/SimulatedApps.h"
#include "platform/Kernel.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The 100 application windows that scripts/measure uses too.
std::string HundredWindows() {
    std::ifstream in(fs::path(PLENWICK_BENCH_DIR) / "hundred-windows.desktop");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for WIN.INI, removed at the end.
class ProfileFolder {
  public:
    ProfileFolder() {
        std::string pattern = (fs::temp_directory_path() / "plenwick-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ProfileFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path WinIni(bool show_icons) const {
        fs::path ini = m_path / "WIN.INI";
        std::ofstream(ini) << "[Plenwick]\nShowIcons=" << (show_icons ? 1 : 0) << "\n";
        return ini;
    }

  private:
    fs::path m_path;
};

// The dialog that waits is the task list, shown and active.
bool TaskListShown() {
    HWND active = GetActiveWindow();
    char title[64] = "";
    GetWindowText(active, title, sizeof title);
    return active && IsWindowVisible(active) && std::string(title) == "Task list";
}

void StartToFirstPaint(benchmark::State& state) {
    const bool show_icons = state.range(0) != 0;
    desktop::DescriptionError error{};
    auto description = desktop::ParseDesktopDescription(HundredWindows(), error);
    if (!description || description->windows.size() != 100) {
        state.SkipWithError("bench/hundred-windows.desktop is missing or wrong");
        return;
    }
    ProfileFolder folder;
    std::span<const uint8_t> resources(PlenwickResourceData, PlenwickResourceSize);
    for (auto _ : state) {
        desktop::DesktopConfig config;
        config.win_ini = folder.WinIni(show_icons);
        desktop::DesktopScope scope(config);
        desktop::Desktop& d = scope.GetDesktop();
        desktop::BuildDesktop(d, *description, error);
        // The applications have painted their windows before Plenwick starts, as on a desktop
        // that has been in use.
        desktop::RunOtherTasks(d);
        std::optional<Clock::time_point> painted; // the first wait only: unwinding may wait too
        bool shown = false;
        d.SetInputSource([&](desktop::Desktop&) {
            if (!painted) {
                painted = Clock::now();
                shown = TaskListShown();
            }
            return false;
        });
        Clock::time_point start = Clock::now();
        try {
            desktop::RunProgram(d, "PLENWICK", resources, WinMain);
        } catch (const desktop::InputExhausted&) {
        }
        if (!shown) {
            state.SkipWithError("the task list dialog was not what waited for input");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*painted - start).count());
    }
}

BENCHMARK(StartToFirstPaint)
    ->ArgName("icons")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

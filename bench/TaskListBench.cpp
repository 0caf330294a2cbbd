// TaskListBench.cpp: building and sorting the task list of a crowded desktop.
#include "desktop/Desktop.h"
#include "desktop/scenery/SimulatedApps.h"
#include "model/TaskList.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A desktop with n application windows whose titles are in no particular order.
std::string CrowdedDesktop(int n) {
    std::string text = "task t module=T\n";
    unsigned seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += "window w" + std::to_string(i) + " task=t title=\"Document " +
                std::to_string(seed % 100000) + " - Editor\" at=0,0,100,100\n";
    }
    return text;
}

void BuildAndSort(benchmark::State& state) {
    desktop::DesktopScope scope;
    desktop::DescriptionError error{};
    auto description =
        desktop::ParseDesktopDescription(CrowdedDesktop(static_cast<int>(state.range(0))), error);
    desktop::BuildDesktop(scope.GetDesktop(), *description, error);
    Settings.SortTasks = 1;
    Settings.PlaceInvisible = 2;
    for (auto _ : state) {
        BuildTaskList(0);
        ApplyTaskOrder();
        benchmark::DoNotOptimize(TaskList);
        ReleaseTaskList();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BuildAndSort)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

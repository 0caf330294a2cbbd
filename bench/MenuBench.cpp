// MenuBench.cpp: laying out and painting the program's popup menu, and painting window frames.
#include "desktop/Desktop.h"
#include "desktop/menus/PopupLayout.h"
#include "desktop/menus/PopupPainter.h"
#include "desktop/nonclient/NonClientPainter.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"

#include <benchmark/benchmark.h>

namespace {

// The popup of menu 1, as the task list box shows it.
HMENU ProgramPopup(desktop::Desktop& desktop) {
    HINSTANCE instance = desktop.Handles().Allocate(desktop::HandleKind::Module);
    desktop.Modules().Add(instance, "PLENWICK",
                          std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
    return GetSubMenu(LoadMenu(instance, MAKEINTRESOURCE(1)), 0);
}

// Done at every change of the highlight and at every paint of a level.
void LayOutProgramPopup(benchmark::State& state) {
    desktop::DesktopScope scope;
    desktop::Desktop& desktop = scope.GetDesktop();
    const desktop::Menu& menu = *desktop.Menus().Find(ProgramPopup(desktop));
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop::LayOutPopup(menu));
}
BENCHMARK(LayOutProgramPopup);

void PaintProgramPopup(benchmark::State& state) {
    desktop::DesktopScope scope;
    desktop::Desktop& desktop = scope.GetDesktop();
    const desktop::Menu& menu = *desktop.Menus().Find(ProgramPopup(desktop));
    desktop::PopupLayout layout = desktop::LayOutPopup(menu);
    HDC dc = GetDC(0);
    for (auto _ : state)
        desktop::PaintPopup(desktop, dc, menu, layout, 3);
    ReleaseDC(0, dc);
}
BENCHMARK(PaintProgramPopup);

// Frame, caption and boxes of an overlapped window, as WM_NCPAINT and WM_NCACTIVATE draw them.
void PaintWindowFrame(benchmark::State& state) {
    desktop::DesktopScope scope;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Framed";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("Framed", "Letter.txt - Notepad", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                             30, 400, 300, 0, 0, 0, nullptr);
    bool active = false;
    for (auto _ : state)
        desktop::PaintNonClient(scope.GetDesktop(), hwnd, active = !active);
}
BENCHMARK(PaintWindowFrame);

} // namespace

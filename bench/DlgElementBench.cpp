// DlgElementBench.cpp: the cost of repainting a dialog's background element, which fills its
// area with the pattern and leaves out the dialog's controls.
#include "appearance/DlgElement.h"
#include "appearance/ProgramInstance.h"
#include "desktop/Desktop.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr int16_t width = 348, height = 380; // a dialog's client area

// A dialog as the program's look makes it: a background element (0xC) over the whole client
// area and thirty visible controls in three columns of ten, some overlapping, on it.
class Scene {
  public:
    Scene() : m_scope(Config()) {
        desktop::Desktop& desk = m_scope.GetDesktop();
        HInstance = desk.Modules().Add(
            desk.Handles().Allocate(desktop::HandleKind::Module), "PLENWICK",
            std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
        HPrevInst = 0;
        desk.Tasks().SetCurrent(desk.Tasks().Create(desk, "PLENWICK", HInstance));
        LoadFrameBrushes();
        RegisterDlgElementClass();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = HInstance;
        wc.lpszClassName = "BenchControl";
        RegisterClass(&wc);
        m_dialog = CreateWindow("BenchControl", "", WS_POPUP | WS_VISIBLE, 101, 37, width, height,
                                0, 0, HInstance, nullptr);
        m_background = CreateWindow("DlgElement", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | 0xC, 0,
                                    0, width, height, m_dialog, 1000, HInstance, nullptr);
        for (int16_t column = 0; column < 3; ++column)
            for (int16_t row = 0; row < 10; ++row) {
                int16_t left = static_cast<int16_t>(8 + column * 112 + (row % 3) * 4);
                int16_t top = static_cast<int16_t>(10 + row * 36);
                CreateWindow("BenchControl", "", WS_CHILD | WS_VISIBLE, left, top, 104, 30,
                             m_dialog, static_cast<HMENU>(100 + column * 10 + row), HInstance,
                             nullptr);
            }
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    HWND Background() const { return m_background; }

  private:
    static desktop::DesktopConfig Config() {
        desktop::DesktopConfig config;
        config.win_ini = std::filesystem::temp_directory_path() / "plenwick-bench-WIN.INI";
        return config;
    }

    desktop::DesktopScope m_scope;
    HWND m_dialog = 0;
    HWND m_background = 0;
};

// The whole element invalidated and repainted through WM_PAINT: BeginPaint, the region walk
// over the siblings, the pattern fill, EndPaint.
void BM_BackgroundElementFullRepaint(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        InvalidateRect(scene.Background(), nullptr, FALSE);
        UpdateWindow(scene.Background());
    }
}
BENCHMARK(BM_BackgroundElementFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

// GdiBench.cpp: the cost of the dialog background: a pattern brush filling a dialog-sized region
// from which the areas of its controls were cut, and cutting them.
#include "desktop/Desktop.h"
#include "platform/Windows.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <vector>

namespace {

constexpr int16_t width = 348, height = 380; // a dialog's client area

// Thirty control rectangles: buttons and boxes in three columns of ten, a few overlapping.
std::vector<RECT> Controls() {
    std::vector<RECT> rects;
    for (int16_t column = 0; column < 3; ++column)
        for (int16_t row = 0; row < 10; ++row) {
            int16_t left = static_cast<int16_t>(8 + column * 112 + (row % 3) * 4);
            int16_t top = static_cast<int16_t>(10 + row * 36);
            rects.push_back(
                {left, top, static_cast<int16_t>(left + 104), static_cast<int16_t>(top + 30)});
        }
    return rects;
}

class Scene {
  public:
    Scene() : m_scope(Config()) {
        const uint8_t rows[16] = {0xFF, 0, 0x55, 0, 0xFF, 0, 0x55, 0,
                                  0xFF, 0, 0x55, 0, 0xFF, 0, 0x55, 0};
        m_pattern = CreateBitmap(8, 8, 1, 1, rows);
        m_brush = CreatePatternBrush(m_pattern);
        m_dc = GetDC(0);
        SetBrushOrg(m_dc, 13, 21);
    }
    ~Scene() {
        ReleaseDC(0, m_dc);
        DeleteObject(m_brush);
        DeleteObject(m_pattern);
    }
    HDC Dc() const { return m_dc; }
    HBRUSH Brush() const { return m_brush; }

    // The region as the dialog background makes it: each control taken out where it meets what
    // is left.
    static HRGN CutRegion(const std::vector<RECT>& controls) {
        HRGN region = CreateRectRgn(0, 0, width, height);
        for (const RECT& r : controls) {
            if (!RectInRegion(region, &r))
                continue;
            HRGN cut = CreateRectRgnIndirect(&r);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
        return region;
    }

  private:
    static desktop::DesktopConfig Config() {
        desktop::DesktopConfig config;
        config.win_ini = std::filesystem::temp_directory_path() / "plenwick-bench-WIN.INI";
        return config;
    }

    desktop::DesktopScope m_scope;
    HBITMAP m_pattern = 0;
    HBRUSH m_brush = 0;
    HDC m_dc = 0;
};

void BM_FillRgnPatternWithThirtyHoles(benchmark::State& state) {
    Scene scene;
    HRGN region = Scene::CutRegion(Controls());
    for (auto _ : state)
        FillRgn(scene.Dc(), region, scene.Brush());
    DeleteObject(region);
}
BENCHMARK(BM_FillRgnPatternWithThirtyHoles);

void BM_CutThirtyControlsFromRegion(benchmark::State& state) {
    Scene scene;
    std::vector<RECT> controls = Controls();
    for (auto _ : state) {
        HRGN region = Scene::CutRegion(controls);
        benchmark::DoNotOptimize(region);
        DeleteObject(region);
    }
}
BENCHMARK(BM_CutThirtyControlsFromRegion);

void BM_FillRectPatternWholeDialog(benchmark::State& state) {
    Scene scene;
    RECT all{0, 0, width, height};
    for (auto _ : state)
        FillRect(scene.Dc(), &all, scene.Brush());
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_FillRectPatternWholeDialog);

} // namespace

// FontBench.cpp: the cost of measuring text and of opening fonts, cached and from the files.
#include "desktop/gdi/Font.h"
#include "desktop/gdi/FontCache.h"
#include "desktop/gdi/FontCatalog.h"
#include "desktop/gdi/FontMapper.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const desktop::FontRequest DIALOG_FONT{"Helv", -11};

// A window title of typical length, as the task list measures for every row.
void BM_TextWidthOfTitle(benchmark::State& state) {
    std::shared_ptr<desktop::Font> font = desktop::Font::Open(DIALOG_FONT);
    std::string title = "Program Manager - [Main]  Gr\xFC\xDF"
                        "e";
    for (auto _ : state)
        benchmark::DoNotOptimize(font->TextWidth(title));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * title.size()));
}
BENCHMARK(BM_TextWidthOfTitle);

// What every CreateFont after the first costs: a lookup in the process's cache.
void BM_OpenCachedFont(benchmark::State& state) {
    desktop::Font::Open(DIALOG_FONT);
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop::Font::Open(DIALOG_FONT));
}
BENCHMARK(BM_OpenCachedFont);

// The first open in a process: the folders scanned, the strike chosen, read and rendered.
void BM_OpenDialogFontFromFiles(benchmark::State& state) {
    for (auto _ : state) {
        desktop::FontCache cache(desktop::FontFolders::Installed());
        benchmark::DoNotOptimize(cache.Open(DIALOG_FONT));
    }
}
BENCHMARK(BM_OpenDialogFontFromFiles)->Unit(benchmark::kMillisecond);

// The same by reading every regular Helvetica strike to pick one, as the mapper once did.
void BM_OpenDialogFontByFullScan(benchmark::State& state) {
    for (auto _ : state) {
        desktop::FontMapper mapper(desktop::FontFolders::Installed());
        benchmark::DoNotOptimize(mapper.Map(DIALOG_FONT, desktop::StrikeSearch::FullScan));
    }
}
BENCHMARK(BM_OpenDialogFontByFullScan)->Unit(benchmark::kMillisecond);

// The fonts a start of the program opens: the system font (a cell height, so strikes are read
// to measure their cells), the dialog font and the default-sized Helv.
void BM_OpenStartUpFontsFromFiles(benchmark::State& state) {
    for (auto _ : state) {
        desktop::FontCache cache(desktop::FontFolders::Installed());
        for (const desktop::FontRequest& request :
             {desktop::FontRequest{"System", 0, 700}, DIALOG_FONT, desktop::FontRequest{"Helv"}})
            benchmark::DoNotOptimize(cache.Open(request));
    }
}
BENCHMARK(BM_OpenStartUpFontsFromFiles)->Unit(benchmark::kMillisecond);

// The same by reading every strike of each family and style, as the mapper once did.
void BM_OpenStartUpFontsByFullScan(benchmark::State& state) {
    for (auto _ : state) {
        desktop::FontMapper mapper(desktop::FontFolders::Installed());
        for (const desktop::FontRequest& request :
             {desktop::FontRequest{"System", 0, 700}, DIALOG_FONT, desktop::FontRequest{"Helv"}})
            benchmark::DoNotOptimize(mapper.Map(request, desktop::StrikeSearch::FullScan));
    }
}
BENCHMARK(BM_OpenStartUpFontsByFullScan)->Unit(benchmark::kMillisecond);

// Listing the font folders, their fonts.dir files included: paid once by every process.
void BM_ScanFontFolders(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop::FontCatalog(desktop::FontFolders::Installed()));
}
BENCHMARK(BM_ScanFontFolders)->Unit(benchmark::kMicrosecond);

// A size no strike has: the scalable face rendered at it.
void BM_OpenScalableFallbackFromFiles(benchmark::State& state) {
    desktop::FontFolders folders = desktop::FontFolders::Installed();
    folders.bitmap.clear();
    for (auto _ : state) {
        desktop::FontCache cache(folders);
        benchmark::DoNotOptimize(cache.Open(desktop::FontRequest{"Helv", -40}));
    }
}
BENCHMARK(BM_OpenScalableFallbackFromFiles)->Unit(benchmark::kMillisecond);

} // namespace

// PaintCheck.cpp: comparing the screen painted step by step with a fresh paint, over the
// documentation's input scripts.
#include "tests/support/PaintCheck.h"

#include "desktop/gdi/PngFile.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/ComposedScreen.h"
#include "desktop/windows/Invalidation.h"
#include "hosts/HostRun.h"
#include "platform/Kernel.h"
#include "resources/ModuleResources.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Each shown top-level window repainted whole on its surface; the surfaces left as they were.
ScreenPair PaintSurfacesAfresh(desktop::Desktop& desktop) {
    desktop::SurfaceTable& surfaces = desktop.Gdi().Surfaces();
    desktop::WindowManager& wm = desktop.Windows();
    // The list is fixed before painting, so that its indexes keep matching the saved pictures in
    // stepwise.
    std::vector<HWND> tops;
    for (HWND top : wm.Get(wm.DesktopWindow()).children)
        if (surfaces.Find(top) && wm.Get(top).VisibleFlag())
            tops.push_back(top);
    // These copies serve twice: to compare with the fresh paint and to put the surfaces back
    // afterwards.
    std::vector<desktop::Framebuffer> stepwise;
    for (HWND top : tops)
        stepwise.push_back(surfaces.Find(top)->pixels);
    // Composed before anything is invalidated; taken later, it would already show the fresh paint.
    ScreenPair screens{desktop::ComposedScreen(desktop), {}};
    for (HWND top : tops)
        desktop::InvalidateWindowTree(desktop, top);
    desktop::PaintEveryTask(desktop);
    screens.fresh = desktop::ComposedScreen(desktop);
    int all_differing = 0;
    for (size_t i = 0; i < tops.size(); ++i) {
        desktop::Surface* surface = surfaces.Find(tops[i]);
        // Surfaces are looked up again because painting may have changed them. One that is gone or
        // has another size can't be compared pixel by pixel, so its whole old picture counts as
        // differing: 100 × 50 adds 5000. It is not restored either.
        if (!surface || surface->pixels.Pixels().size() != stepwise[i].Pixels().size()) {
            all_differing += static_cast<int>(stepwise[i].Pixels().size());
            continue;
        }
        for (size_t p = 0; p < stepwise[i].Pixels().size(); ++p)
            all_differing += surface->pixels.Pixels()[p] != stepwise[i].Pixels()[p];
        // The old pixels go back, so the steps that follow build on the stepwise picture and later
        // checks can still find its mistakes.
        surface->pixels = std::move(stepwise[i]);
    }
    screens.unseen_differing = 0;
    // Differences that show on the composed screen are counted again by DifferingPixels, so they
    // are taken off here. With 12 differing on the surfaces and 5 of those seen, 7 remain unseen,
    // and DifferingPixels comes back to 12.
    int seen = 0;
    for (size_t i = 0; i < screens.stepwise.Pixels().size(); ++i)
        seen += screens.stepwise.Pixels()[i] != screens.fresh.Pixels()[i];
    // The count stays at 0 if the composed screens differ in more places than the surfaces do.
    screens.unseen_differing = std::max(all_differing - seen, 0);
    return screens;
}

} // namespace

ScreenPair PaintAfresh(desktop::Desktop& desktop) {
    // Rootless windows have surfaces of their own, where parts covered by other windows can be
    // compared too.
    if (desktop.Config().rootless)
        return PaintSurfacesAfresh(desktop);
    desktop::GdiState& gdi = desktop.Gdi();
    // The copy must come before the repaint, which draws over the same screen.
    ScreenPair screens{gdi.Screen(), {}};
    desktop::InvalidateScreenArea(desktop, desktop::Region(gdi.Screen().Bounds()));
    desktop::PaintEveryTask(desktop);
    screens.fresh = gdi.Screen();
    // Puts the stepwise picture back, so that checking does not repair the screen for later steps.
    gdi.Screen() = screens.stepwise;
    return screens;
}

int DifferingPixels(const ScreenPair& screens) {
    const std::vector<uint32_t>& a = screens.stepwise.Pixels();
    const std::vector<uint32_t>& b = screens.fresh.Pixels();
    // Pictures of different sizes never count as equal: the result is the larger pixel count,
    // which is above 0.
    if (a.size() != b.size())
        return static_cast<int>(std::max(a.size(), b.size()));
    int differing = screens.unseen_differing;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

namespace {

const fs::path source_folder = PLENWICK_SOURCE_DIR;

// A file that can't be opened reads as empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Gathers what follows the marker on each line that begins with it, one setting to a line: "#
// settings: ShowIcons=0" gives "ShowIcons=0". CheckStepwisePainting writes the result under
// [Plenwick].
std::string Settings(const std::string& script) {
    constexpr std::string_view marker = "# settings: ";
    std::istringstream in(script);
    std::string line, settings;
    while (std::getline(in, line))
        if (line.starts_with(marker))
            settings += line.substr(marker.size()) + "\n";
    return settings;
}

void AddScripts(const fs::path& folder, std::vector<DocumentedScript>& scripts) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // A directory is listed in no particular order; sorting gives the same order on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        scripts.push_back({file.stem().string(), file, Settings(ReadText(file))});
}

// The difference: unchanged pixels faded, differing ones red.
desktop::Framebuffer Difference(const ScreenPair& screens) {
    desktop::Framebuffer difference = screens.stepwise;
    for (int y = 0; y < difference.Height(); ++y)
        for (int x = 0; x < difference.Width(); ++x) {
            uint32_t p = screens.stepwise.Raw(x, y);
            if (p != screens.fresh.Raw(x, y)) {
                difference.SetRaw(x, y, 0xFF0000);
                continue;
            }
            uint32_t faded = 0;
            // Each channel moves three quarters of the way to white: 0x00 becomes 765 / 4 = 191,
            // and 0xFF stays 0xFF.
            for (int shift = 0; shift < 24; shift += 8)
                faded |= ((((p >> shift) & 0xFF) + 3 * 0xFF) / 4) << shift;
            difference.SetRaw(x, y, faded);
        }
    return difference;
}

// Compares the screens whenever the script's next step is due; keeps the first difference.
class StepChecker {
  public:
    StepChecker(std::string name, fs::path folder)
        : m_name(std::move(name)), m_folder(std::move(folder)) {}

    void operator()(int next_line) {
        // After the first difference nothing more is compared, which also keeps its three pictures
        // from being overwritten.
        if (!m_failure.empty())
            return;
        desktop::Desktop& desktop = desktop::Desktop::The();
        ScreenPair screens = PaintAfresh(desktop);
        int differing = DifferingPixels(screens);
        if (differing == 0) {
            m_previous_line = next_line;
            return;
        }
        fs::create_directories(m_folder);
        std::string step =
            m_previous_line ? "the step on line " + std::to_string(m_previous_line) : "the start";
        desktop::WritePng(screens.stepwise, m_folder / "stepwise.png");
        desktop::WritePng(screens.fresh, m_folder / "fresh.png");
        desktop::WritePng(Difference(screens), m_folder / "difference.png");
        m_failure = m_name + ": after " + step + ", " + std::to_string(differing) +
                    " pixels differ from a fresh paint; see stepwise.png, fresh.png and "
                    "difference.png in " +
                    m_folder.string();
    }
    const std::string& Failure() const { return m_failure; }

  private:
    std::string m_name;
    fs::path m_folder;
    int m_previous_line = 0; // the line of the step just played; 0 before the first
    std::string m_failure;
};

} // namespace

// GoogleTest finds this overload by the argument's type and uses it to show a test's parameter as
// a path.
void PrintTo(const DocumentedScript& script, std::ostream* out) {
    *out << script.file.string();
}

// The pictures come before the trials, each group sorted by path.
std::vector<DocumentedScript> DocumentedScripts() {
    std::vector<DocumentedScript> scripts;
    AddScripts(source_folder / "scripts/input/pictures", scripts);
    AddScripts(source_folder / "scripts/input/trials", scripts);
    return scripts;
}

std::string CheckStepwisePainting(const DocumentedScript& script, const fs::path& pictures,
                                  bool rootless) {
    TempFolder work;
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // run reads it.
    std::ofstream(work / "WIN.INI") << "[Plenwick]\n" << script.settings;
    // "@" stands for the prefix of the pictures a trial's steps take: here the work folder.
    std::string text = ReadText(script.file), prefix = (work / "shot").string();
    // The search resumes behind the inserted prefix; an '@' in the folder's own path would
    // otherwise be replaced without end.
    for (size_t at = text.find('@'); at != std::string::npos;
         at = text.find('@', at + prefix.size()))
        text.replace(at, 1, prefix);
    std::ofstream(work / "script.txt") << text;
    // Clears what an earlier run left, so pictures found here afterwards come from this run.
    fs::remove_all(pictures / script.name);
    StepChecker checker(script.name, pictures / script.name);
    hosts::HostOptions options;
    options.host = "headless";
    options.description = source_folder / "hosts/demo/demo.desktop";
    options.script = work / "script.txt";
    options.screenshot = work / "end.png";
    // The checker is held by reference, so its failure can be read once the run is over.
    options.on_step = [&checker](int line) { checker(line); };
    options.rootless = rootless;
    std::string ini = (work / "WIN.INI").string();
    ScopedEnv profile("PLENWICK_WININI", ini.c_str());
    // Our Ctl3d.dll, found as beside the editions: a script that leaves UseCtl3D on plays with
    // the 3D look, whose painting is checked as well.
    ScopedEnv library("PLENWICK_LIBRARY_PATH", PLENWICK_BUILD_DIR);
    std::span<const uint8_t> resources(PlenwickResourceData, PlenwickResourceSize);
    int code = hosts::RunOnHost(options, "PLENWICK", resources, WinMain, WinMain);
    // A paint difference is reported ahead of a bad exit code, since it names the step and the
    // pictures.
    if (!checker.Failure().empty())
        return checker.Failure();
    if (code != 0)
        return script.name + ": the run ended with " + std::to_string(code);
    // Empty text means that no step differed and the run ended with 0.
    return "";
}

} // namespace testsupport

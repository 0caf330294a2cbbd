// OutsideIconsTest.cpp: the icons of outside windows on the built-in desktop: asked of their
// system only for the lines the task list draws, once for each window, drawn there with their
// transparency (the system's icon for a window without one), and destroyed with their windows
// or when their system says they changed.
#include "desktop/Desktop.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/outside/OutsideWindows.h"
#include "platform/Windows.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using desktop::OutsideIconPixels;
using desktop::OutsideWindow;
using testsupport::FreshDesktop;

constexpr uint32_t first_id = 0x400001;
constexpr uint32_t without_icon = first_id + 2; // the third window has no icon

// An outside window's own colour, so that the pixels tell which icon was drawn.
uint32_t ColourOf(uint32_t id) {
    return 0x102030u + (id - first_id) * 0x050301u;
}

// Many windows of programs of their own, one above the other.
std::vector<OutsideWindow> ManyWindows(int count) {
    std::vector<OutsideWindow> windows;
    for (int i = count - 1; i >= 0; --i) { // the bottom of the stacking order first
        OutsideWindow w;
        w.id = first_id + static_cast<uint32_t>(i);
        w.title = "Window " + std::to_string(i);
        w.class_name = "Client";
        w.rect = {10 + i, 10 + i, 300 + i, 200 + i};
        w.process = 1000 + static_cast<uint64_t>(i);
        w.module = "CLIENT";
        windows.push_back(w);
    }
    return windows;
}

// An icon of a colour, transparent on its left quarter.
std::optional<OutsideIconPixels> IconWithClearQuarter(uint32_t rgb) {
    OutsideIconPixels icon(32 * 32, 0xFF000000u | rgb);
    for (size_t row = 0; row < 32; ++row)
        for (size_t x = 0; x < 8; ++x)
            icon[row * 32 + x] = 0x00FFFFFFu;
    return icon;
}

// Gives each window an icon of its colour and counts the asks.
class CountingSource {
  public:
    explicit CountingSource(desktop::Desktop& d) {
        d.Outside().Icons().SetSource([this](uint32_t id) -> std::optional<OutsideIconPixels> {
            ++m_asked[id];
            if (id == without_icon)
                return std::nullopt;
            return IconWithClearQuarter(ColourOf(id));
        });
    }
    const std::map<uint32_t, int>& Asked() const { return m_asked; }

  private:
    std::map<uint32_t, int> m_asked;
};

uint32_t IdOfLine(desktop::Desktop& d, HWND box, int line) {
    return d.Outside().IdOf(testsupport::LineWindow(box, line));
}

// The lines the list box shows now, by their windows' ids.
std::map<uint32_t, int> ShownOnce(desktop::Desktop& d, HWND box) {
    std::map<uint32_t, int> shown;
    auto top = static_cast<int>(SendMessage(box, LB_GETTOPINDEX, 0, 0));
    for (int line = top; line < top + testsupport::VisibleLines(box); ++line)
        shown[IdOfLine(d, box, line)] = 1;
    return shown;
}

TEST(OutsideIconsTest, OnlyTheLinesDrawnAskForTheirIconsOnceForEachWindow) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    CountingSource source(d);
    desktop::MirrorOutsideWindows(d, ManyWindows(40), 0);
    EXPECT_TRUE(source.Asked().empty()) << "nothing is asked before a line shows it";

    testsupport::WriteIni("[Plenwick]\nShowIcons=1\nTasksInListbox1=4\n");
    testsupport::InputScript script(d);
    std::map<uint32_t, int> first_page;
    script.Then([&] {
        HWND box = testsupport::TaskListBox();
        first_page = ShownOnce(d, box);
        EXPECT_EQ(first_page.size(), 4u);
        EXPECT_EQ(source.Asked(), first_page) << "the lines shown, each once";
        ASSERT_TRUE(first_page.count(without_icon)) << "the top lines are the first windows";

        // The icon at its place, its clear quarter showing the line's background; the system's
        // icon where a window has none.
        for (int line = 0; line < 4; ++line) {
            uint32_t id = IdOfLine(d, box, line);
            testsupport::IconPixels expected = testsupport::SystemIconPixels();
            if (id != without_icon)
                expected = *IconWithClearQuarter(ColourOf(id));
            EXPECT_EQ(testsupport::LineIconDifference(box, line, expected), "") << line;
            if (id != without_icon) {
                EXPECT_EQ(testsupport::LinePixel(box, line, 3 + 4, 1 + 16),
                          testsupport::LinePixel(box, line, 1, 1))
                    << "the line's background in the icon's clear quarter";
            }
        }
    });
    script.Then([&] {
        HWND box = testsupport::TaskListBox();
        SendMessage(box, LB_SETTOPINDEX, 20, 0); // scrolled on, into the middle
        UpdateWindow(box);
        std::map<uint32_t, int> expected = first_page;
        for (auto [id, once] : ShownOnce(d, box))
            expected[id] = once;
        EXPECT_GT(expected.size(), first_page.size()) << "scrolled on";
        // Drawn again, as a whole: nothing is asked again.
        InvalidateRect(box, nullptr, TRUE);
        UpdateWindow(box);
        EXPECT_EQ(source.Asked(), expected) << "the lines shown so far, each once";
        EXPECT_LT(source.Asked().size(), 40u);
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
}

TEST(OutsideIconsTest, AnIconLivesWithItsWindowUntilItsSystemChangesIt) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    CountingSource source(d);
    std::vector<OutsideWindow> windows = ManyWindows(3);
    desktop::MirrorOutsideWindows(d, windows, 0);
    HWND first = d.Outside().WindowOf(first_id);
    auto IconOf = [](HWND hwnd) {
        return static_cast<HICON>(SendMessage(hwnd, WM_QUERYDRAGICON, 0, 0));
    };
    auto Exists = [&](HICON icon) { return d.Gdi().Icons().Find(icon) != nullptr; };

    HICON icon = IconOf(first);
    ASSERT_NE(icon, 0);
    EXPECT_EQ(IconOf(first), icon);
    EXPECT_EQ(IconOf(d.Outside().WindowOf(without_icon)), 0) << "none: the system's is drawn";
    EXPECT_EQ(IconOf(d.Outside().WindowOf(without_icon)), 0);
    EXPECT_EQ(source.Asked(), (std::map<uint32_t, int>{{first_id, 1}, {without_icon, 1}}));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(Exists(icon)) << "the window's, not the program's to destroy";
    EXPECT_EQ(d.Gdi().LiveIconCount(), 0u) << "no icon a program made is left over";

    // Its system says it changed: destroyed, and asked for again when next shown.
    d.Outside().Icons().Drop(d, first_id);
    EXPECT_FALSE(Exists(icon));
    HICON again = IconOf(first);
    EXPECT_NE(again, 0);
    EXPECT_EQ(source.Asked().at(first_id), 2);

    // The window gone, by its system or by a kill: its icon goes with it.
    windows.erase(windows.end() - 1); // the first window, at the top
    desktop::MirrorOutsideWindows(d, windows, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(Exists(again));
    HWND second = d.Outside().WindowOf(first_id + 1);
    HICON second_icon = IconOf(second);
    ASSERT_NE(second_icon, 0);
    TerminateApp(GetWindowTask(second), NO_UAE_BOX);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(Exists(second_icon));
}

} // namespace

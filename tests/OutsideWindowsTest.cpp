// OutsideWindowsTest.cpp: the windows of programs outside the desktop (X clients) in the window
// tree: made, described, kept in order and taken away as their system shows them, never painted,
// listed by the whole program with its code unchanged, and what only their programs can do
// (close, be killed) handed on as requests.
#include "desktop/outside/OutsideWindows.h"

#include "desktop/messages/Messaging.h"
#include "desktop/windows/WindowGeometry.h"
#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace desktop {
void PrintTo(const OutsideWindow& w, std::ostream* out) {
    *out << std::hex << "0x" << w.id << std::dec << " \"" << w.title << "\" " << w.class_name << " "
         << w.rect.left << "," << w.rect.top << "," << w.rect.right << "," << w.rect.bottom
         << (w.minimized ? " minimized" : "") << (w.hidden ? " hidden" : "")
         << (w.topmost ? " topmost" : "") << " owner=" << w.owner << " process=" << w.process << " "
         << w.module;
}
} // namespace desktop

namespace {

using desktop::OutsideRequest;
using desktop::OutsideWindow;
using testsupport::FreshDesktop;

std::string TitleOf(HWND hwnd) {
    char title[256] = "";
    GetWindowText(hwnd, title, sizeof title);
    return title;
}

std::string ClassOf(HWND hwnd) {
    char name[64] = "";
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// The middle of the task list's line that shows this title.
POINT LineOf(const std::string& title) {
    std::vector<std::string> lines = testsupport::ListTexts(testsupport::TaskListBox());
    auto at = std::find(lines.begin(), lines.end(), title);
    EXPECT_NE(at, lines.end()) << title;
    return testsupport::LinePoint(testsupport::TaskListBox(), static_cast<int>(at - lines.begin()));
}

std::vector<std::string> TitlesFrontToBack() {
    std::vector<std::string> titles;
    for (HWND top : testsupport::TopLevelOrder())
        titles.push_back(TitleOf(top));
    return titles;
}

// An editor with its dialog, a terminal on top of everything, a hidden and a minimised window.
std::vector<OutsideWindow> Clients() {
    return {
        {0x400001,
         "Letter - Editor",
         "Editor",
         {20, 30, 420, 330},
         false,
         false,
         false,
         0,
         101,
         "EDITOR"},
        {0x400002,
         "Find",
         "Editor",
         {100, 100, 300, 200},
         false,
         false,
         false,
         0x400001,
         101,
         "EDITOR"},
        {0x600001, "Terminal", "XTerm", {300, 50, 600, 300}, false, false, true, 0, 202, "XTERM"},
        {0x800001, "Hidden tool", "Tool", {0, 0, 100, 100}, false, true, false, 0, 303, "TOOL"},
        {0x900001, "Sleeping", "Sleeper", {50, 50, 250, 150}, true, false, false, 0, 0, ""},
    };
}

TEST(OutsideWindowsTest, TheyStandInTheTreeAsTheirSystemShowsThem) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    desktop::MirrorOutsideWindows(d, Clients(), 0x400002);
    desktop::OutsideWindowTable& table = d.Outside();
    HWND letter = table.WindowOf(0x400001), find = table.WindowOf(0x400002),
         terminal = table.WindowOf(0x600001), hidden = table.WindowOf(0x800001),
         sleeping = table.WindowOf(0x900001);
    ASSERT_TRUE(letter && find && terminal && hidden && sleeping);

    // The topmost band first, then the rest from the top of the stacking order down.
    EXPECT_EQ(TitlesFrontToBack(), (std::vector<std::string>{"Terminal", "Sleeping", "Hidden tool",
                                                             "Find", "Letter - Editor"}));
    EXPECT_EQ(ClassOf(letter), "Editor");
    EXPECT_EQ(ClassOf(terminal), "XTerm");
    EXPECT_TRUE(GetWindowLong(terminal, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_TRUE(IsIconic(sleeping));
    EXPECT_EQ(GetWindow(find, GW_OWNER), letter);
    EXPECT_EQ(GetWindowTask(find), GetWindowTask(letter)) << "one task for each program";
    EXPECT_NE(GetWindowTask(terminal), GetWindowTask(letter));
    EXPECT_NE(GetWindowTask(sleeping), 0);
    EXPECT_EQ(GetActiveWindow(), find);
    RECT rect;
    GetWindowRect(letter, &rect);
    EXPECT_EQ(desktop::Box::From(rect), (desktop::Box{20, 30, 420, 330}));

    // Painting everything paints none of them: they have no surface.
    InvalidateRect(0, nullptr, TRUE);
    UpdateWindow(letter);
    UpdateWindow(terminal);
    EXPECT_EQ(d.Gdi().Surfaces().Count(), 0u);

    // Again: renamed, moved, restacked, one gone; the same windows stay.
    std::vector<OutsideWindow> again = Clients();
    again[0].title = "Letter (2) - Editor";
    again[0].rect = {40, 40, 440, 340};
    std::swap(again[0], again[4]);  // the editor's window on top now
    again.erase(again.begin() + 1); // the Find dialog closed
    HTASK editor = GetWindowTask(letter);
    desktop::MirrorOutsideWindows(d, again, 0);
    EXPECT_EQ(table.WindowOf(0x400001), letter);
    EXPECT_FALSE(IsWindow(find));
    EXPECT_EQ(TitlesFrontToBack(), (std::vector<std::string>{"Terminal", "Letter (2) - Editor",
                                                             "Hidden tool", "Sleeping"}));
    GetWindowRect(letter, &rect);
    EXPECT_EQ(desktop::Box::From(rect), (desktop::Box{40, 40, 440, 340}));
    EXPECT_EQ(GetWindowTask(letter), editor);

    // Read back as the tree has them: what was mirrored, unless a program changed it.
    // again is Sleeping, Terminal, Hidden tool, Letter: the topmost terminal goes above the rest,
    // and the window of no known program has a module of its own.
    std::vector<OutsideWindow> expected{again[0], again[2], again[3], again[1]};
    expected[0].module = "UNKNOWN";
    EXPECT_EQ(desktop::OutsideWindowsNow(d), expected);
    ShowWindow(letter, SW_MINIMIZE);
    std::vector<OutsideWindow> now = desktop::OutsideWindowsNow(d);
    ASSERT_FALSE(now.empty());
    EXPECT_TRUE(now[2].minimized);
    EXPECT_EQ(now[2].rect, (desktop::Box{40, 40, 440, 340})) << "where it comes back to";

    // All gone: their tasks end with them.
    desktop::MirrorOutsideWindows(d, {}, 0);
    EXPECT_TRUE(testsupport::TopLevelOrder().empty());
    EXPECT_EQ(d.Tasks().Find(editor), nullptr);
}

TEST(OutsideWindowsTest, TheTaskListListsThemAndHandsOnWhatOnlyTheirProgramsCanDo) {
    FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    desktop::MirrorOutsideWindows(d, Clients(), 0x600001);
    HWND letter = d.Outside().WindowOf(0x400001);
    testsupport::WriteIni("[Plenwick]\nShowFullDialog=1\nShowIcons=0\n");
    testsupport::InputScript script(d);
    script.Then([] {
        EXPECT_EQ(testsupport::ListTexts(testsupport::TaskListBox()),
                  (std::vector<std::string>{"Terminal", "Sleeping", "Letter - Editor"}))
            << "in Z order; neither the hidden window nor the editor's dialog";
    });
    script.Click([] { return LineOf("Letter - Editor"); }).ClickItem(CMD_ENDTASK);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
    desktop::RunOtherTasks(d); // the posted WM_CLOSE reaches the window
    EXPECT_TRUE(IsWindow(letter)) << "its program decides whether it closes";
    EXPECT_EQ(d.Outside().TakeRequests(),
              (std::vector<OutsideRequest>{{OutsideRequest::Kind::Close, 0x400001, 0}}));

    testsupport::InputScript kill(d);
    kill.Click([] { return LineOf("Terminal"); }).ClickItem(CMD_KILL).Key(VK_RETURN); // Yes
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
    EXPECT_EQ(d.Outside().TakeRequests(),
              (std::vector<OutsideRequest>{{OutsideRequest::Kind::Kill, 0x600001, 202}}));
    EXPECT_EQ(d.Outside().WindowOf(0x600001), 0) << "gone from the tree at once";
}

} // namespace

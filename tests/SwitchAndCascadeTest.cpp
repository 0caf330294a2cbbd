// SwitchAndCascadeTest.cpp: the program's Switch to, End task and Cascade as a user sees them:
// an application minimised with its dialog comes back as it was left, and a cascade keeps every
// caption in sight while the windows fit, also when only the selected windows are arranged.
#include "desktop/messages/Messaging.h"
#include "tests/support/InputScript.h"
#include "tests/support/Printing.h"
#include "tests/support/ProgramRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// Alpha's Find dialog was its last active window; Bravo is in front. Alpha refuses to close,
// so that what End task switches to can still be seen afterwards.
constexpr const char* alpha_with_find = R"(
task a module=APPA
task b module=APPB
window wa task=a title="Alpha" class=A at=10,10,300,200 close=refuse
window wp task=a title="Find" class=F owner=wa popup at=50,50,200,80
window wb task=b title="Bravo" class=B at=300,200,300,200
)";

// Command buttons and the check box that limits arranging to the selected windows.
constexpr int switch_to = 1, end_task = 110, minimize = 111, cascade = 114, tile_vertical = 115;
constexpr int only_selected = 121;

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

std::string Title(HWND w) {
    char text[256];
    GetWindowText(w, text, sizeof text);
    return text;
}

// The line of the text-form list that shows this title.
int LineOf(const std::string& title) {
    std::vector<std::string> texts = ListTexts(TaskListBox());
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == title)
            return static_cast<int>(i);
    ADD_FAILURE() << title << " is not listed";
    return 0;
}

// One run of the program: a click on the line of this title, then on these controls.
void ChooseAndRun(const std::string& title, const std::vector<int>& controls) {
    InputScript script(desktop::Desktop::The());
    script.Click([title] { return LinePoint(TaskListBox(), LineOf(title)); });
    for (int id : controls)
        script.ClickItem(id);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
}

// Alpha is minimised from the list (its Find dialog hides with it), then chosen again from a
// fresh list: it comes back as the user left it, Find shown and active above it, whichever
// command brings it back.
TEST(SwitchAndCascadeTest, AnApplicationMinimisedWithItsDialogComesBackAsItWasLeft) {
    struct Case {
        const char* name;
        std::vector<int> controls;
        bool arranged; // Alpha is laid out afresh; else it is back where it was
    };
    const Case cases[] = {
        {"Switch to", {switch_to}, false},
        {"End task, refused", {end_task}, false},
        {"Cascade, only selected", {only_selected, cascade}, true},
        {"Tile vertical, only selected", {only_selected, tile_vertical}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDesktop fresh;
        auto built = BuildApps(alpha_with_find);
        HWND alpha = built.windows["wa"], find = built.windows["wp"], bravo = built.windows["wb"];
        WriteIni("[Plenwick]\nShowIcons=0\n");
        ChooseAndRun("Alpha", {minimize});
        ASSERT_TRUE(IsIconic(alpha));
        ASSERT_FALSE(IsWindowVisible(find));

        ChooseAndRun("Alpha", c.controls);
        desktop::RunOtherTasks(fresh.Desk()); // End task's close request, refused
        ASSERT_TRUE(IsWindow(alpha));
        EXPECT_FALSE(IsIconic(alpha));
        EXPECT_TRUE(IsWindowVisible(find));
        EXPECT_EQ(GetActiveWindow(), find);
        std::vector<HWND> order = TopLevelOrder();
        EXPECT_EQ(std::vector<HWND>(order.begin(), order.begin() + 2), (std::vector{find, alpha}));
        if (!c.arranged) {
            EXPECT_EQ(WindowRect(alpha), (RECT{10, 10, 310, 210}));
        }
        EXPECT_EQ(WindowRect(find), (RECT{50, 50, 250, 130}));
        EXPECT_EQ(WindowRect(bravo), (RECT{300, 200, 600, 400})); // never arranged here
        EXPECT_TRUE(IsWindowVisible(bravo));
    }
}

// Win1 … WinN, each of a task of its own, after the windows of another description; WinN is in
// front, so the list shows WinN … Win1 first.
std::string NumberedWindows(std::string before, int n) {
    for (int i = 1; i <= n; ++i) {
        std::string k = std::to_string(i);
        before += "task t" + k + " module=APP" + k + "\nwindow w" + k + " task=t" + k +
                  " title=\"Win" + k + "\" class=C" + k + " at=10,10,200,150\n";
    }
    return before;
}

// The user sees this window at a point: it is the window there, or one of its own dialogs,
// which stay above it.
bool ShowsItself(HWND w, POINT p) {
    HWND there = WindowFromPoint(p);
    return there == w || GetWindow(there, GW_OWNER) == w;
}

std::string DemoDesktop() {
    std::ifstream in(PLENWICK_SOURCE_DIR "/hosts/demo/demo.desktop");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Cascade through the program: every window cascaded lies on the screen, above the row of icons
// when there are icons, and shows the user the left end of its caption and its left border;
// the icons stay in sight and the windows not selected stay as they were.
TEST(SwitchAndCascadeTest, CascadeKeepsEveryCaptionAndLeftBorderInSight) {
    struct Case {
        const char* name;
        std::string desktop;
        int selected; // only the first lines of the list, when above 0
        std::vector<const char*> cascaded;
        std::vector<const char*> left_alone;
    };
    const std::vector<Case> cases = {
        {"eight windows",
         NumberedWindows("", 8),
         0,
         {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"},
         {}},
        {"eight of ten, only selected",
         NumberedWindows("task o module=OTHER\n"
                         "window o1 task=o title=\"Other one\" at=300,250,200,150\n"
                         "window o2 task=o title=\"Other two\" at=320,270,200,150\n",
                         8),
         8,
         {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"},
         {"o1", "o2"}},
        {"the demo desktop",
         DemoDesktop(),
         0,
         {"files", "report", "game", "dos", "charmap", "calc", "modem", "letter", "clock"},
         {"find"}},
        {"the demo desktop, its first eight lines selected, two icons among them",
         DemoDesktop(),
         8,
         {"clock", "cards", "paint", "letter", "modem", "calc", "charmap", "dos"},
         {"game", "report", "files", "find"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDesktop fresh;
        auto built = BuildApps(c.desktop);
        WriteIni("[Plenwick]\nShowIcons=0\n");
        std::vector<RECT> before;
        for (const char* id : c.left_alone)
            before.push_back(WindowRect(built.windows[id]));

        InputScript script(fresh.Desk());
        if (c.selected > 0) {
            script.Key(VK_HOME);
            for (int i = 1; i < c.selected; ++i)
                script.Shift(VK_DOWN);
            script.Then([&] {
                std::vector<std::string> texts = ListTexts(TaskListBox());
                std::vector<int> lines = SelectedLines(TaskListBox());
                ASSERT_EQ(lines.size(), c.cascaded.size());
                for (int line : lines) { // the lines selected are the windows to cascade
                    bool expected = false;
                    for (const char* id : c.cascaded)
                        expected |= Title(built.windows[id]) == texts[static_cast<size_t>(line)];
                    EXPECT_TRUE(expected) << texts[static_cast<size_t>(line)];
                }
            });
            script.ClickItem(only_selected);
        }
        script.ClickItem(cascade);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);

        std::vector<HWND> icons;
        for (HWND w : TopLevelOrder())
            if (IsIconic(w) && IsWindowVisible(w))
                icons.push_back(w);
        int bottom = icons.empty() ? 480 : 480 - 75; // the row of icons stays free
        for (const char* id : c.cascaded) {
            HWND w = built.windows[id];
            RECT r = WindowRect(w);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= bottom)
                << id << " " << r;
            POINT caption{static_cast<int16_t>(r.left + 12), static_cast<int16_t>(r.top + 12)};
            POINT border{static_cast<int16_t>(r.left + 2),
                         static_cast<int16_t>((r.top + r.bottom) / 2)};
            EXPECT_TRUE(ShowsItself(w, caption)) << id << "'s caption is covered";
            EXPECT_TRUE(ShowsItself(w, border)) << id << "'s left border is covered";
        }
        for (HWND icon : icons) {
            EXPECT_EQ(WindowFromPoint(CentreOf(icon)), icon) << Title(icon);
        }
        for (size_t i = 0; i < c.left_alone.size(); ++i) {
            HWND w = built.windows[c.left_alone[i]];
            EXPECT_EQ(WindowRect(w), before[i]) << c.left_alone[i];
            EXPECT_TRUE(IsWindowVisible(w)) << c.left_alone[i];
        }
    }
}

} // namespace

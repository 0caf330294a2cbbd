// TaskListDialogTest.cpp: the whole program with scripted input: how the task list dialog ends,
// what each ending does to the desktop, when the list comes back, its two forms and its height.
#include "appearance/DlgElement.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "desktop/messages/Messaging.h"
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/Printing.h"
#include "tests/support/ProgramRun.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// Z order after building: Gamma (active), Beta, Alpha; so are the lines of the list.
constexpr const char* three_apps = R"(
task ta module=ALPHA
task tb module=BETA
task tc module=GAMMA
window a task=ta title="Alpha" at=10,10,200,150
window b task=tb title="Beta" at=40,40,200,150
window c task=tc title="Gamma" at=70,70,200,150
)";

// A hidden window and a visible one.
constexpr const char* hidden_and_alpha = R"(
task th module=HIDDEN
task ta module=ALPHA
window h task=th title="Hidden" hidden
window a task=ta title="Alpha"
)";

// The lower section's buttons, Exit Windows (136) among them.
constexpr int lower_buttons[] = {CMD_INVISIBLE,   CMD_VISIBLE, CMD_ONTOP,
                                 CMD_NOTONTOP,    CMD_KILL,    CMD_RUN,
                                 CMD_EXITWINDOWS, IDC_OPTIONS, IDC_ABOUT};

RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

int TopOfItem(HWND dialog, int id) {
    return WindowRect(GetDlgItem(dialog, id)).top;
}

// The height of the dialog's full form, whichever form it is in: down to static 129.
int FullFormHeight(HWND dialog) {
    return TopOfItem(dialog, IDC_FULLMARK) - WindowRect(dialog).top + 1;
}

int Height(HWND w) {
    RECT r = WindowRect(w);
    return r.bottom - r.top;
}

void ClickLine(InputScript& script, int line) {
    script.Click([line] { return LinePoint(TaskListBox(), line); });
}

// A click on a line that adds it to the selection.
void CtrlClickLine(InputScript& script, int line) {
    script.KeyDown(VK_CONTROL);
    ClickLine(script, line);
    script.KeyUp(VK_CONTROL);
}

std::vector<HWND> Windows(desktop::BuiltDesktop& built, const std::vector<const char*>& ids) {
    std::vector<HWND> windows;
    for (const char* id : ids)
        windows.push_back(built.windows[id]);
    return windows;
}

// Two of three windows selected, "arrange only selected" ticked, Tile vertical: the two are
// tiled over the screen and switched to, the third stays where it was, the position is saved.
TEST(TaskListDialogTest, TilingTheTwoSelectedOfThreeWindows) {
    FreshDesktop fresh;
    auto built = BuildApps(three_apps);
    WriteIni("[Plenwick]\nSavePosition=1\n");
    RECT dialog_rect{};
    InputScript script(fresh.Desk());
    script.Then([&] {
        HWND dialog = OpenTaskList();
        ASSERT_NE(dialog, 0);
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(SendMessage(TaskListBox(), LB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SelectedLines(TaskListBox()), std::vector<int>{0}); // Gamma, the active one
        dialog_rect = WindowRect(dialog);
    });
    CtrlClickLine(script, 2); // and Alpha
    script.ClickItem(IDC_ARRANGESELECTED).ClickItem(CMD_TILEVERTICAL);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(OpenTaskList(), 0);

    EXPECT_EQ(WindowRect(built.windows["b"]), (RECT{40, 40, 240, 190})); // not arranged
    EXPECT_TRUE(IsWindowVisible(built.windows["b"]));
    std::set<std::pair<int, int>> columns; // left and right of each tiled window
    for (const char* id : {"a", "c"}) {
        RECT r = WindowRect(built.windows[id]);
        EXPECT_EQ(r.top, 0) << id;
        EXPECT_EQ(r.bottom, 480) << id;
        columns.insert({r.left, r.right});
    }
    EXPECT_EQ(columns, (std::set<std::pair<int, int>>{{0, 320}, {320, 640}}));
    EXPECT_EQ(GetActiveWindow(), built.windows["c"]); // the first selected is switched to last
    EXPECT_EQ(TopLevelOrder(), Windows(built, {"c", "a", "b"}));
    // The tick was this run's state only; the position is where the dialog was.
    EXPECT_EQ(IniValue("ArrangeOnlySelected"), std::nullopt);
    EXPECT_EQ(IniValue("Position"),
              std::to_string(dialog_rect.left) + "," + std::to_string(dialog_rect.top));
}

// The same with the keyboard alone: Shift+Down extends the selection, and while the list has the
// focus a plain letter is the list's (no title begins with c: nothing happens) and Alt+letter
// the buttons'.
TEST(TaskListDialogTest, KeyboardAloneTilesTheSelectedWindows) {
    FreshDesktop fresh;
    auto built = BuildApps(three_apps);
    InputScript script(fresh.Desk());
    script.Shift(VK_DOWN).Key('C', 'c');
    script.Then([] {
        ASSERT_NE(OpenTaskList(), 0); // not cascaded
        EXPECT_EQ(GetFocus(), TaskListBox());
        EXPECT_EQ(SelectedLines(TaskListBox()), (std::vector<int>{0, 1}));
    });
    script.AltLetter('n').AltLetter('r'); // Arrange o&nly selected tasks, Tile ve&rtical
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 1u); // the release of Alt, after the program ended
    EXPECT_EQ(WindowRect(built.windows["a"]), (RECT{10, 10, 210, 160}));
    EXPECT_EQ(WindowRect(built.windows["c"]).bottom, 480);
    EXPECT_EQ(WindowRect(built.windows["b"]).bottom, 480);
    EXPECT_EQ(GetActiveWindow(), built.windows["c"]);
}

// Ways the dialog ends without a command button, with CloseOnlyIfSwitchingTasks set: a double
// click switches to the line it leaves selected; a click on another application's window, Alt+F4
// and Close from the system menu cancel. Either way the program ends after one showing.
TEST(TaskListDialogTest, DoubleClickSwitchesAndTheOtherEndingsCancel) {
    struct Case {
        const char* name;
        std::function<void(InputScript&)> act;
        bool switched;      // to Alpha, the others minimised (MinimizeOthers)
        const char* active; // afterwards
        std::vector<const char*> order;
    };
    const Case cases[] = {
        {"double click",
         [](InputScript& s) { s.DoubleClick([] { return LinePoint(TaskListBox(), 2); }); },
         true,
         "a",
         {"a", "c", "b"}},
        {"another application",
         [](InputScript& s) {
             s.Click(POINT{20, 100});
         }, // Alpha, left of the centred dialog
         false,
         "a",
         {"a", "c", "b"}},
        {"Alt+F4", [](InputScript& s) { s.Alt(VK_F4); }, false, "c", {"c", "b", "a"}},
        {"system menu",
         [](InputScript& s) { s.Alt(VK_SPACE, ' ').Key('C', 'c'); },
         false,
         "c",
         {"c", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDesktop fresh;
        auto built = BuildApps(three_apps);
        WriteIni("[Plenwick]\nCloseOnlyIfSwitchingTasks=1\nMinimizeOthers=1\n");
        InputScript script(fresh.Desk());
        c.act(script);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_LE(script.Remaining(), 1u); // at most the release of Alt
        EXPECT_EQ(OpenTaskList(), 0);
        EXPECT_EQ(GetActiveWindow(), built.windows[c.active]);
        EXPECT_EQ(IsIconic(built.windows["c"]) != 0, c.switched);
        EXPECT_EQ(IsIconic(built.windows["b"]) != 0, c.switched);
        if (!c.switched) {
            EXPECT_EQ(TopLevelOrder(), Windows(built, c.order));
        }
    }
}

// CloseOnlyIfSwitchingTasks: the list is built and shown again after most commands, and the
// program ends after Switch to, Cancel and End task(s).
TEST(TaskListDialogTest, CloseOnlyIfSwitchingTasksShowsTheListAgain) {
    struct Case {
        int button;
        bool shown_again;
        int lines_then; // in the second showing
    };
    const Case cases[] = {
        {111, true, 3},  // Gamma minimised, still listed
        {114, true, 3},  // cascade
        {130, true, 2},  // Gamma hidden: not listed while invisible windows are not shown
        {1, false, 0},   // Switch to
        {2, false, 0},   // Cancel
        {110, false, 0}, // End task(s): Gamma closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        FreshDesktop fresh;
        auto built = BuildApps(three_apps);
        WriteIni("[Plenwick]\nCloseOnlyIfSwitchingTasks=1\nShowFullDialog=1\nShowIcons=0\n");
        HWND first = 0;
        bool second_seen = false;
        InputScript script(fresh.Desk());
        script.Then([&] { first = OpenTaskList(); }).ClickItem(c.button).Then([&] {
            second_seen = true;
            HWND again = OpenTaskList();
            ASSERT_NE(again, 0);
            EXPECT_NE(again, first); // a fresh dialog
            EXPECT_EQ(ListTexts(TaskListBox()).size(), static_cast<size_t>(c.lines_then));
        });
        script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(second_seen, c.shown_again);
        EXPECT_EQ(script.Remaining(), c.shown_again ? 0u : 2u);
        EXPECT_EQ(OpenTaskList(), 0);
        if (c.button == 110) {
            desktop::RunOtherTasks(fresh.Desk()); // Gamma reads its posted close request
            EXPECT_FALSE(IsWindow(built.windows["c"]));
        }
    }
}

// A dialog dragged partly off the screen is shown again where it was left, and its position is
// saved in signed numbers.
TEST(TaskListDialogTest, AMovedDialogComesBackWhereItWasAndIsSavedSigned) {
    FreshDesktop fresh;
    BuildApps(three_apps);
    WriteIni("[Plenwick]\nCloseOnlyIfSwitchingTasks=1\nSavePosition=1\n");
    desktop::Desktop& desk = fresh.Desk();
    POINT grip{};
    RECT moved{};
    InputScript script(desk);
    script.Then([&] {
        RECT r = WindowRect(OpenTaskList());
        grip = {static_cast<int16_t>(r.left + 40), static_cast<int16_t>(r.top + 8)}; // caption
        desktop::InputMouseMove(desk, grip);
        desktop::InputMouseButton(desk, desktop::MouseButton::Left, true, grip);
    });
    script.Then([&] {
        POINT to{static_cast<int16_t>(grip.x - 300), static_cast<int16_t>(grip.y + 30)};
        desktop::InputMouseMove(desk, to);
    });
    script.Then([&] {
        POINT to{static_cast<int16_t>(grip.x - 300), static_cast<int16_t>(grip.y + 30)};
        desktop::InputMouseButton(desk, desktop::MouseButton::Left, false, to);
    });
    script.Then([&] {
        moved = WindowRect(OpenTaskList());
        EXPECT_LT(moved.left, 0);
    });
    script.ClickItem(CMD_CASCADE); // Cascade: the list comes back
    script.Then([&] {
        RECT again = WindowRect(OpenTaskList());
        EXPECT_EQ(again.left, moved.left);
        EXPECT_EQ(again.top, moved.top);
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(IniValue("Position"), std::to_string(moved.left) + "," + std::to_string(moved.top));
    EXPECT_EQ(IniValue("Position")->front(), '-');
}

// The check boxes and the form are this run's states: a second showing starts from them, while
// the profile keeps its defaults.
TEST(TaskListDialogTest, CurrentStatesHoldFromOneShowingToTheNext) {
    FreshDesktop fresh;
    BuildApps(R"(
task th module=HIDDEN
task ta module=ALPHA
task tb module=BETA
window h task=th title="Hidden" hidden
window a task=ta title="Alpha"
window b task=tb title="Beta"
)");
    WriteIni("[Plenwick]\nCloseOnlyIfSwitchingTasks=1\nShowIcons=0\n");
    InputScript script(fresh.Desk());
    script.Then([] {
        EXPECT_EQ(ListTexts(TaskListBox()), (std::vector<std::string>{"Beta", "Alpha"}));
        EXPECT_EQ(IsDlgButtonChecked(OpenTaskList(), IDC_SHOWINVISIBLE), 0u);
    });
    script.ClickItem(IDC_SHOWINVISIBLE).ClickItem(IDC_ARRANGESELECTED).ClickItem(IDC_FULLFORM);
    script.Then([] { EXPECT_EQ(ListTexts(TaskListBox()).size(), 3u); });
    script.ClickItem(CMD_VISIBLE); // Task(s) visible, on Beta: a command that shows the list again
    script.Then([] {
        HWND dialog = OpenTaskList();
        ASSERT_NE(dialog, 0);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHOWINVISIBLE), 1u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ARRANGESELECTED), 1u);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CMD_INVISIBLE))); // the full form
        EXPECT_EQ(Height(dialog), FullFormHeight(dialog));
        EXPECT_EQ(ListTexts(TaskListBox()),
                  (std::vector<std::string>{" \tBeta", " \tAlpha", "\xA4\tHidden"}));
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    for (const char* key : {"ShowInvisible", "ArrangeOnlySelected", "ShowFullDialog"})
        EXPECT_EQ(IniValue(key), std::nullopt) << key;
}

// Toggling ShowIcons or UsePatternInDialogs from the menu closes the dialog as Cancel and shows
// it again, with the other template or without the pattern; the change is saved at once.
TEST(TaskListDialogTest, ToggledTemplateOrPatternComesBackInAFreshDialog) {
    struct Case {
        char option_mnemonic; // in the Options popup
        const char* key;
    };
    for (Case c : {Case{'s', "ShowIcons"}, Case{'a', "UsePatternInDialogs"}}) {
        SCOPED_TRACE(c.key);
        FreshDesktop fresh;
        auto built = BuildApps(three_apps);
        HWND first = 0;
        InputScript script(fresh.Desk());
        script.Then([&] {
            first = OpenTaskList();
            EXPECT_TRUE(GetWindowLong(TaskListBox(), GWL_STYLE) & LBS_OWNERDRAWFIXED);
            EXPECT_STREQ(PatternName, "DlgPattern");
        });
        script.Click([] { return LinePoint(TaskListBox(), 1); }, desktop::MouseButton::Right);
        script.Key('P', 'p').Key(static_cast<WORD>(std::toupper(c.option_mnemonic)),
                                 static_cast<uint8_t>(c.option_mnemonic));
        script.Then([&] {
            HWND again = OpenTaskList();
            ASSERT_NE(again, 0);
            EXPECT_NE(again, first);
            EXPECT_EQ(IniValue(c.key), "0");
            bool icons_toggled = c.key == std::string("ShowIcons");
            bool owner_drawn = GetWindowLong(TaskListBox(), GWL_STYLE) & LBS_OWNERDRAWFIXED;
            EXPECT_EQ(owner_drawn, !icons_toggled);
            if (icons_toggled) {
                EXPECT_EQ(ListTexts(TaskListBox()),
                          (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
            }
            EXPECT_STREQ(PatternName, icons_toggled ? "DlgPattern" : "");
        });
        script.Key(VK_ESCAPE);
        std::vector<HWND> order = TopLevelOrder();
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(TopLevelOrder(), order); // the reshow's Cancel did nothing to the windows
    }
}

// The short form cuts off the lower section and disables its nine buttons, Exit Windows too;
// the "v" button switches between the forms.
TEST(TaskListDialogTest, ShortAndFullForm) {
    FreshDesktop fresh;
    BuildApps(three_apps);
    int short_height = 0;
    auto expect_form = [&](bool full) {
        HWND dialog = OpenTaskList();
        ASSERT_NE(dialog, 0);
        int bottom_mark = full ? 129 : 128;
        EXPECT_EQ(Height(dialog), TopOfItem(dialog, bottom_mark) - WindowRect(dialog).top + 1);
        for (int id : lower_buttons)
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != 0, full) << id;
        for (int id : {1, 2, 110, 111, 112, 113, 114, 115, 116, 117, 120, 121, 127})
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
        if (!full)
            short_height = Height(dialog);
        else
            EXPECT_GT(Height(dialog), short_height);
    };
    InputScript script(fresh.Desk());
    script.Then([&] { expect_form(false); });
    script.AltLetter('x'); // Exit Windows' mnemonic: its button is disabled, nothing happens
    script.Shift(VK_TAB);  // back from the list: past the lower section to Arrange icons
    script.Then([&] {
        expect_form(false);
        EXPECT_EQ(GetFocus(), GetDlgItem(OpenTaskList(), CMD_ARRANGEICONS));
    });
    script.ClickItem(IDC_FULLFORM);
    script.Then([&] { expect_form(true); }).AltLetter('v');
    script.Then([&] { expect_form(false); }).ClickItem(IDC_FULLFORM);
    script.AltLetter('x'); // in the full form it ends Windows
    EXPECT_THROW(RunPlenwick(), desktop::SessionEnded);
    EXPECT_EQ(script.Remaining(), 1u); // the release of Alt, which nothing waits for any more
    EXPECT_TRUE(fresh.Desk().SessionEnded());
}

// With the focus on a button of the lower section, going to the short form gives the focus to
// the list and the default back to Switch to, so Enter switches to the selected line.
TEST(TaskListDialogTest, ShortFormTakesTheFocusFromTheLowerSection) {
    FreshDesktop fresh;
    auto built = BuildApps(three_apps);
    WriteIni("[Plenwick]\nShowFullDialog=1\n");
    auto style_of = [](int id) {
        return GetWindowLong(GetDlgItem(OpenTaskList(), id), GWL_STYLE) & 0x0F;
    };
    InputScript script(fresh.Desk());
    ClickLine(script, 2); // Alpha alone
    script.Shift(VK_TAB); // back from the list to the last tab stop, About
    script.Then([&] {
        EXPECT_EQ(GetFocus(), GetDlgItem(OpenTaskList(), IDC_ABOUT));
        EXPECT_EQ(style_of(IDC_ABOUT), BS_DEFPUSHBUTTON);
        EXPECT_EQ(style_of(1), BS_PUSHBUTTON);
    });
    script.AltLetter('v');
    script.Then([&] {
        EXPECT_EQ(GetFocus(), TaskListBox());
        EXPECT_EQ(style_of(1), BS_DEFPUSHBUTTON);
        EXPECT_EQ(style_of(IDC_ABOUT), BS_PUSHBUTTON);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(OpenTaskList(), IDC_ABOUT)));
    });
    script.Key(VK_RETURN, '\r');
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(GetActiveWindow(), built.windows["a"]);
    EXPECT_EQ(IniValue("ShowFullDialog"), "1"); // the form was this run's
}

// The list shows the configured number of lines, reduced to whole lines when the full form
// would not fit the screen, and never fewer than one, whatever the profile holds.
TEST(TaskListDialogTest, ListHeightInWholeLinesThatFitTheScreen) {
    struct Case {
        int16_t screen_height;
        bool icons;
        const char* count; // TasksInListbox1 with icons, else TasksInListbox2
        int lines;         // expected; 0: as many as fit
    };
    const Case cases[] = {
        {480, false, "3", 3},  {480, true, "2", 2},   {480, false, "12", 12}, {480, false, "0", 1},
        {480, false, "-4", 1}, {480, false, "30", 0}, {480, true, "30", 0},   {240, true, "5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen_height) + (c.icons ? " icons " : " text ") + c.count);
        FreshDesktop fresh(c.screen_height);
        BuildApps(three_apps);
        std::string key = c.icons ? "TasksInListbox1" : "TasksInListbox2";
        WriteIni(std::string("[Plenwick]\nShowIcons=") + (c.icons ? "1" : "0") + "\n" + key + "=" +
                 c.count + "\n");
        InputScript script(fresh.Desk());
        script.Then([&] {
            HWND dialog = OpenTaskList();
            HWND box = TaskListBox();
            ASSERT_NE(dialog, 0);
            int item = static_cast<int>(SendMessage(box, LB_GETITEMHEIGHT, 0, 0));
            RECT client{};
            GetClientRect(box, &client);
            EXPECT_EQ(client.bottom % item, 0); // whole lines
            int lines = VisibleLines(box);
            if (c.lines > 0) {
                EXPECT_EQ(lines, c.lines);
            } else {
                EXPECT_LT(lines, std::atoi(c.count));
                EXPECT_LE(FullFormHeight(dialog), c.screen_height);
                EXPECT_GT(FullFormHeight(dialog) + item, c.screen_height); // no line more fits
            }
            // The layout below the list moved with it: the buttons sit under the list.
            EXPECT_GT(TopOfItem(dialog, 1), WindowRect(box).bottom);
        });
        // Any option change saves all settings: the count is kept as the profile had it.
        script.Click([] { return LinePoint(TaskListBox(), 0); }, desktop::MouseButton::Right);
        script.Key('P', 'p').Key('M', 'm'); // Minimize other tasks when 'Switch to'
        script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(IniValue(key), c.count);
        EXPECT_EQ(IniValue("MinimizeOthers"), "1");
    }
}

// A default changed from the menu also changes the run's state at once: the list and check box
// 120, check box 121, the form.
TEST(TaskListDialogTest, DefaultsChangedFromTheMenuApplyAtOnce) {
    struct Case {
        char mnemonic; // in the Options popup
        const char* key;
        bool show_invisible, arrange_selected, full;
    };
    const Case cases[] = {
        {'i', "ShowInvisible", true, false, false},
        {'o', "ArrangeOnlySelected", false, true, false},
        {'f', "ShowFullDialog", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FreshDesktop fresh;
        BuildApps(hidden_and_alpha);
        WriteIni("[Plenwick]\nShowIcons=0\n");
        InputScript script(fresh.Desk());
        script.Click([] { return LinePoint(TaskListBox(), 0); }, desktop::MouseButton::Right);
        script.Key('P', 'p').Key(static_cast<WORD>(std::toupper(c.mnemonic)),
                                 static_cast<uint8_t>(c.mnemonic));
        script.Then([&] {
            HWND dialog = OpenTaskList();
            EXPECT_EQ(IniValue(c.key), "1");
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHOWINVISIBLE), c.show_invisible ? 1u : 0u);
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ARRANGESELECTED),
                      c.arrange_selected ? 1u : 0u);
            std::vector<std::string> lines{"Alpha"};
            if (c.show_invisible)
                lines = {" \tAlpha", "\xA4\tHidden"};
            EXPECT_EQ(ListTexts(TaskListBox()), lines);
            EXPECT_EQ(Height(dialog) == FullFormHeight(dialog), c.full);
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, CMD_INVISIBLE)) != 0, c.full);
        });
        script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

// A new line count from the Options dialog resizes the list at once and centres the dialog,
// although a saved position placed it; that is where it is saved at the end.
TEST(TaskListDialogTest, NewLineCountResizesTheListAndCentresTheDialog) {
    FreshDesktop fresh;
    BuildApps(three_apps);
    WriteIni("[Plenwick]\nShowFullDialog=1\nSavePosition=1\nPosition=10,12\n");
    RECT centred{};
    InputScript script(fresh.Desk());
    script.Then([] {
        RECT r = WindowRect(OpenTaskList());
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 12);
        EXPECT_EQ(VisibleLines(TaskListBox()), 5);
    });
    script.ClickItem(IDC_OPTIONS);
    script.ClickItem(IDC_OPT_LINESWITHICONS)
        .Key(VK_END)
        .Key(VK_BACK, '\b')
        .Type("2")
        .ClickItem(IDOK);
    script.Then([&] {
        HWND dialog = OpenTaskList();
        ASSERT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(VisibleLines(TaskListBox()), 2);
        EXPECT_EQ(Height(dialog), FullFormHeight(dialog));
        centred = WindowRect(dialog);
        EXPECT_EQ(centred.left, (640 - (centred.right - centred.left)) / 2);
        EXPECT_EQ(centred.top, (480 - (centred.bottom - centred.top)) / 2);
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(IniValue("TasksInListbox1"), "2");
    EXPECT_EQ(IniValue("Position"),
              std::to_string(centred.left) + "," + std::to_string(centred.top));
}

// When the Options dialog changes ShowIcons together with other defaults, the dialog comes back
// in the other form, and the other defaults are saved but not carried into the run's states.
TEST(TaskListDialogTest, OptionsChangingTheFormLeaveTheCurrentStates) {
    FreshDesktop fresh;
    BuildApps(hidden_and_alpha);
    WriteIni("[Plenwick]\nShowFullDialog=1\n");
    HWND first = 0;
    InputScript script(fresh.Desk());
    script.Then([&] { first = OpenTaskList(); });
    script.ClickItem(IDC_OPTIONS)
        .ClickItem(IDC_OPT_SHOWICONS)
        .ClickItem(IDC_OPT_SHOWINVISIBLE)
        .ClickItem(IDC_OPT_ARRANGESELECTED)
        .ClickItem(IDOK);
    script.Then([&] {
        HWND dialog = OpenTaskList();
        ASSERT_NE(dialog, 0);
        EXPECT_NE(dialog, first);
        EXPECT_FALSE(GetWindowLong(TaskListBox(), GWL_STYLE) & LBS_OWNERDRAWFIXED);
        EXPECT_EQ(ListTexts(TaskListBox()), std::vector<std::string>{"Alpha"});
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHOWINVISIBLE), 0u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ARRANGESELECTED), 0u);
        EXPECT_EQ(IniValue("ShowIcons"), "0");
        EXPECT_EQ(IniValue("ShowInvisible"), "1");
        EXPECT_EQ(IniValue("ArrangeOnlySelected"), "1");
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
}

// A window that goes away while the list is open keeps its line, drawn and usable, until the
// list is built again; a command on it does nothing to the other windows.
TEST(TaskListDialogTest, AWindowThatGoesAwayKeepsItsLine) {
    struct Case {
        int button;
        bool icons;
    };
    for (Case c : {Case{1, true}, Case{1, false}, Case{111, true}, Case{110, false}}) {
        SCOPED_TRACE(std::to_string(c.button) + (c.icons ? " icons" : " text"));
        FreshDesktop fresh;
        auto built = BuildApps(three_apps);
        WriteIni(std::string("[Plenwick]\nShowIcons=") + (c.icons ? "1\n" : "0\n"));
        InputScript script(fresh.Desk());
        script.Then([&] {
            DestroyWindow(built.windows["b"]);            // Beta's application closes it
            InvalidateRect(TaskListBox(), nullptr, TRUE); // its lines are drawn again
        });
        script.Then([] { EXPECT_EQ(SendMessage(TaskListBox(), LB_GETCOUNT, 0, 0), 3); });
        script.Click([] { return LinePoint(TaskListBox(), 1); }).ClickItem(c.button);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(TopLevelOrder(), Windows(built, {"c", "a"}));
        EXPECT_FALSE(IsIconic(built.windows["c"]));
        EXPECT_FALSE(IsIconic(built.windows["a"]));
    }
}

// Lowering HistoryLength from 8 to 3 in the Options dialog deletes Command4 to Command8 at once,
// while the task list is still open.
TEST(TaskListDialogTest, ShorterHistoryDeletesTheCommandsBeyondIt) {
    FreshDesktop fresh;
    BuildApps(three_apps);
    std::string ini = "[Plenwick]\nShowFullDialog=1\nHistoryLength=8\n";
    for (int n = 1; n <= 8; ++n)
        ini += "Command" + std::to_string(n) + "=prog" + std::to_string(n) + ".exe\n";
    const std::string other = "[Other]\nCommand4=kept\nCommand9=kept\n"; // not ours: kept
    WriteIni(ini + other);
    InputScript script(fresh.Desk());
    script.ClickItem(IDC_OPTIONS);
    script.ClickItem(IDC_OPT_HISTORYLENGTH)
        .Key(VK_END)
        .Key(VK_BACK, '\b')
        .Type("3")
        .ClickItem(IDOK);
    script.Then([&] {
        ASSERT_EQ(GetActiveWindow(), OpenTaskList()); // back in the task list
        EXPECT_EQ(IniValue("HistoryLength"), "3");
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(IniValue("Command" + std::to_string(n)).has_value(), n <= 3) << n;
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(ReadIni().ends_with(other));
}

} // namespace

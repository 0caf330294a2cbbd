// TaskActionsTest.cpp: what each command does to the windows of the Selection and the desktop.
#include "model/TaskActions.h"

#include "desktop/messages/Messaging.h"
#include "model/TaskList.h"
#include "resources/EditionTexts.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"
#include "tests/support/Printing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TopLevelOrder;

// Runs single commands against a desktop built from a text description and checks what became of
// its windows: Z order, activation, visibility, position and existence. A test builds the desktop,
// sets the global options, has the task list built and lines of it selected, and then calls
// ExecuteCommand. The options have to come before the list, because showing hidden windows changes
// which lines exist. Commands act on the global Selection and release it, so each further command
// gets a new list and selection. Options, list and Selection outlive a test, which is why the
// fixture resets the first and releases the others.
class TaskActionsTest : public testsupport::DesktopTest {
  protected:
    TaskActionsTest() {
        // These are globals, so a value set by an earlier test would otherwise still apply here.
        Settings = DefaultSettings();
        CurrentShowInvisible = false;
        CurrentArrangeOnlySelected = false;
        // The program's own task: the kill question's box runs its loop there.
        Desk().Tasks().SetCurrent(Desk().Tasks().Create(Desk(), "PLENWICK", 0));
    }
    // Runs before the base class destructor, so list and Selection are gone before the desktop
    // they refer to is taken down.
    ~TaskActionsTest() override {
        ReleaseSelection();
        ReleaseTaskList();
    }
    // Builds the list as the main loop does and selects these lines.
    void ListAndSelect(std::vector<int16_t> lines) {
        // Drops the list of an earlier call, so a test can list again after each command and see
        // the new Z order.
        ReleaseTaskList();
        BuildTaskList(0);
        ApplyTaskOrder();
        Selection.count = static_cast<int16_t>(lines.size());
        // An empty selection is a null pointer with count 0, the same state a released Selection
        // has. Otherwise the array is handed over to the Selection, whose release frees it.
        Selection.values = lines.empty() ? nullptr : new int16_t[lines.size()];
        for (size_t i = 0; i < lines.size(); ++i)
            Selection.values[i] = lines[i];
    }
    // Finds a window by the id it has in the description, not by its title.
    HWND W(const char* id) { return built.windows[id]; }
    desktop::BuiltDesktop built;
};

// Z order after building: d, c, b, a (the last created is in front).
constexpr const char* four_apps = R"(
task ta module=A
task tb module=B
task tc module=C
task td module=D
window a task=ta title="Alpha" at=10,10,200,150
window b task=tb title="Beta" at=40,40,200,150
window c task=tc title="Gamma" at=70,70,200,150
window d task=td title="Delta" at=100,100,200,150
)";

// The lines follow the Z order d, c, b, a, so 1 is Gamma and 3 is Alpha. Working from the last
// line to the first brings Alpha forward, then Gamma in front of it: c, a, d, b.
TEST_F(TaskActionsTest, SwitchToActivatesTheFirstSelectedLast) {
    built = Build(four_apps);
    ListAndSelect({1, 3}); // Gamma and Alpha
    ExecuteCommand(CMD_SWITCHTO);
    EXPECT_EQ(GetActiveWindow(), W("c"));
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{W("c"), W("a"), W("d"), W("b")}));
    EXPECT_EQ(Selection.count, 0); // released
}

TEST_F(TaskActionsTest, SwitchToAHiddenWindowShowsItFirst) {
    built = Build(four_apps);
    ShowWindow(W("b"), SW_HIDE);
    CurrentShowInvisible = true;
    ListAndSelect({2}); // d, c, [b] ...
    ExecuteCommand(CMD_SWITCHTO);
    EXPECT_TRUE(IsWindowVisible(W("b")));
    EXPECT_EQ(GetActiveWindow(), W("b"));
}

TEST_F(TaskActionsTest, SwitchToNothingWithMinimizeOthersMinimisesEveryShownVisibleWindow) {
    built = Build(four_apps);
    ShowWindow(W("b"), SW_HIDE);
    CurrentShowInvisible = true; // b is shown in the list, but its visible flag is clear
    Settings.MinimizeOthers = true;
    // With nothing selected there is no window to switch to, and every visible listed window
    // counts as one of the others.
    ListAndSelect({});
    ExecuteCommand(CMD_SWITCHTO);
    for (const char* id : {"a", "c", "d"})
        EXPECT_TRUE(IsIconic(W(id))) << id;
    EXPECT_FALSE(IsIconic(W("b")));
    EXPECT_FALSE(IsWindowVisible(W("b")));
}

// Being listed is not enough to be minimised: Beta has a line here but is hidden, and both
// commands have to pass over it.
TEST_F(TaskActionsTest, MinimizeOthersAndAllLeaveInvisibleEntriesAlone) {
    built = Build(four_apps);
    ShowWindow(W("b"), SW_HIDE);
    CurrentShowInvisible = true;
    ListAndSelect({0}); // Delta
    ExecuteCommand(CMD_MINIMIZEOTHERS);
    EXPECT_FALSE(IsIconic(W("d")));
    EXPECT_TRUE(IsIconic(W("c")));
    EXPECT_TRUE(IsIconic(W("a")));
    EXPECT_FALSE(IsIconic(W("b")));
    ListAndSelect({0});
    // Now Delta goes too, which the command before had spared as the selected window.
    ExecuteCommand(CMD_MINIMIZEALL);
    EXPECT_TRUE(IsIconic(W("d")));
    EXPECT_FALSE(IsIconic(W("b")));
}

TEST_F(TaskActionsTest, TileOnlySelectedHidesTheOthersForTheCall) {
    built = Build(four_apps);
    ShowWindow(W("a"), SW_MINIMIZE); // selected and minimised: restored without activation
    CurrentArrangeOnlySelected = true;
    // Switched on to show that arranging does not minimise the windows left out, and that the
    // setting itself still has its value afterwards.
    Settings.MinimizeOthers = true;
    HWND focus_before = GetFocus();
    ListAndSelect({1, 3}); // Gamma and Alpha
    ExecuteCommand(CMD_TILEVERTICAL);
    RECT c, a, d;
    GetWindowRect(W("c"), &c);
    GetWindowRect(W("a"), &a);
    GetWindowRect(W("d"), &d);
    EXPECT_FALSE(IsIconic(W("a")));
    // The screen is 640 by 480. Two windows side by side get 640 / 2 = 320 each in width and the
    // full 480 in height.
    EXPECT_EQ(c.bottom - c.top, 480); // two columns over the whole height
    EXPECT_EQ(a.right - a.left, 320);
    // Delta was built at 100,100 with a size of 200 by 150, which makes this rectangle.
    EXPECT_EQ(d, (RECT{100, 100, 300, 250})); // not arranged, and shown again
    EXPECT_TRUE(IsWindowVisible(W("d")));
    EXPECT_TRUE(IsWindowVisible(W("b")));
    EXPECT_FALSE(IsIconic(W("d"))); // no minimising of the others, whatever the setting says
    EXPECT_TRUE(Settings.MinimizeOthers);
    EXPECT_EQ(GetActiveWindow(), W("c"));
    (void)focus_before;
}

// The windows hidden for the arrangement are shown again, but not one the user had hidden,
// whether the list shows hidden windows or not.
TEST_F(TaskActionsTest, ArrangeOnlySelectedLeavesAWindowHiddenBeforeHidden) {
    built = Build(four_apps);
    ListAndSelect({2}); // Beta
    // Hides Beta as the user would, through the command, before anything is arranged.
    ExecuteCommand(CMD_INVISIBLE);
    ASSERT_FALSE(IsWindowVisible(W("b")));
    // The second pass lists Beta as well, so there the command meets a window that is already
    // hidden among those it has to hide.
    for (bool show_invisible : {false, true}) {
        SCOPED_TRACE(show_invisible);
        CurrentShowInvisible = show_invisible;
        CurrentArrangeOnlySelected = true;
        // Only builds the list, so that the loop below can ask which window is on which line. The
        // lines differ between the passes, since tiling changes the Z order and Beta may be
        // listed.
        ListAndSelect({});
        std::vector<int16_t> lines; // Delta and Alpha, wherever the Z order has put them
        // A null window marks the end of the list. The line numbers found stay valid for the
        // second listing because nothing changes the Z order in between.
        for (int16_t i = 0; HWND w = WindowAtShownIndex(i); ++i)
            if (w == W("d") || w == W("a"))
                lines.push_back(i);
        ListAndSelect(lines);
        ExecuteCommand(CMD_TILEVERTICAL);
        EXPECT_FALSE(IsWindowVisible(W("b")));
        for (const char* id : {"a", "c", "d"})
            EXPECT_TRUE(IsWindowVisible(W(id))) << id;
        RECT a;
        GetWindowRect(W("a"), &a);
        // Half of 640 means two columns; with Gamma tiled too, each would be only about 213 wide.
        EXPECT_EQ(a.right - a.left, 320); // arranged with Delta only
    }
}

// With nothing selected, every window is one left out. None may move, and none may stay hidden
// after the command.
TEST_F(TaskActionsTest, ArrangeOnlySelectedWithAnEmptySelectionArrangesNothing) {
    built = Build(four_apps);
    CurrentArrangeOnlySelected = true;
    std::vector<RECT> before;
    for (const char* id : {"a", "b", "c", "d"}) {
        RECT r;
        GetWindowRect(W(id), &r);
        before.push_back(r);
    }
    ListAndSelect({});
    ExecuteCommand(CMD_CASCADE);
    int i = 0;
    for (const char* id : {"a", "b", "c", "d"}) {
        RECT r;
        GetWindowRect(W(id), &r);
        // Both loops go through the ids in the same order, so the counter pairs each window with
        // its own earlier rectangle.
        EXPECT_EQ(r, before[i++]) << id;
        EXPECT_TRUE(IsWindowVisible(W(id))) << id;
    }
}

TEST_F(TaskActionsTest, ArrangingRestoresTheFocusWhenTheActiveWindowWasSelected) {
    built = Build(four_apps);
    CurrentArrangeOnlySelected = true;
    // Beta and Alpha are the ones hidden here. The window that had the focus takes part in the
    // arrangement and has to have it again at the end.
    ListAndSelect({0, 1}); // Delta (active) and Gamma
    ExecuteCommand(CMD_TILEHORIZONTAL);
    EXPECT_EQ(GetFocus(), W("d"));
    EXPECT_EQ(GetActiveWindow(), W("d"));
}

TEST_F(TaskActionsTest, KillAsksLastToFirstAndNoSparesOnlyThatWindow) {
    built = Build(four_apps);
    ListAndSelect({0, 1, 2}); // Delta, Gamma, Beta
    std::vector<std::string> asked;
    // The answers are queued beforehand because ExecuteCommand returns only after all the boxes
    // are closed; each box runs its own message loop, in which the script plays.
    testsupport::InputScript script(Desk());
    // Queues two steps for one box: first note its question, then press the key. Adding 32 turns
    // the capital letter into its lower-case character, 'Y' (89) into 'y' (121).
    auto answer = [&](char key) {
        script
            .Then([&asked] {
                char text[256];
                // 0xFFFF is the id of the static control that holds the message box's text.
                GetDlgItemText(GetActiveWindow(), 0xFFFF, text, sizeof text);
                HWND box = GetActiveWindow();
                char caption[64];
                GetWindowText(box, caption, sizeof caption);
                EXPECT_STREQ(caption, "Plenwick");
                asked.push_back(text);
            })
            .Key(static_cast<WORD>(key), static_cast<uint8_t>(key + 32));
    };
    // The questions come from the last line to the first, so these answer for Beta, Gamma and
    // Delta in turn.
    answer('Y');
    answer('N');
    answer('Y');
    ExecuteCommand(CMD_KILL);
    // Stops the test here if a question is missing, since the lines below index into the vector.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::string(TxtKillPrefix) + "Beta" + TxtKillSuffix);
    EXPECT_EQ(asked[2], std::string(TxtKillPrefix) + "Delta" + TxtKillSuffix);
    EXPECT_FALSE(IsWindow(W("b")));
    // No spares Gamma alone: Delta, asked about after it, is still ended.
    EXPECT_TRUE(IsWindow(W("c")));
    EXPECT_FALSE(IsWindow(W("d")));
    EXPECT_EQ(Desk().Beeps().size(), 3u + 3u); // our beep before each box, and the box's own
}

TEST_F(TaskActionsTest, KillQuestionKeepsPrefixAndSuffixWhole) {
    // This title alone would fill the buffer of 256 with its terminating zero, so prefix and
    // suffix fit only if the title is shortened.
    std::string title(255, 'T');
    char question[256];
    BuildKillQuestion(title.c_str(), question, sizeof question);
    std::string q = question;
    // The buffer is used to the full: 255 characters and the terminating zero.
    EXPECT_EQ(q.size(), 255u);
    EXPECT_EQ(q.substr(0, lstrlen(TxtKillPrefix)), TxtKillPrefix);
    EXPECT_EQ(q.substr(q.size() - lstrlen(TxtKillSuffix)), TxtKillSuffix);
}

TEST_F(TaskActionsTest, CancelDoesNothingAndReleasesTheSelection) {
    built = Build(four_apps);
    std::vector<HWND> order = TopLevelOrder();
    ListAndSelect({0, 2});
    ExecuteCommand(CMD_CANCEL);
    EXPECT_EQ(TopLevelOrder(), order);
    EXPECT_EQ(Selection.count, 0);
    // The pointer is cleared together with the count, so releasing the Selection again in the
    // destructor finds nothing to free.
    EXPECT_EQ(Selection.values, nullptr);
}

TEST_F(TaskActionsTest, NotOnTopSendsToTheBottomAndActivatesTheTopWindow) {
    built = Build(four_apps);
    // Sending Delta to the bottom turns d, c, b, a into c, b, a, d, and Gamma, now on top, becomes
    // active.
    ListAndSelect({0}); // Delta, never topmost
    ExecuteCommand(CMD_NOTONTOP);
    EXPECT_EQ(TopLevelOrder().back(), W("d"));
    EXPECT_EQ(GetActiveWindow(), W("c"));
    ListAndSelect({1}); // now c, [d last]: line 1 is Beta
    ExecuteCommand(CMD_ONTOP);
    // The extended style bit is checked as well as the position, since a window can be in front
    // without being topmost.
    EXPECT_TRUE(GetWindowLong(W("b"), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(TopLevelOrder().front(), W("b"));
}

TEST_F(TaskActionsTest, EndTaskOnADosProgramPostsCloseWithoutSwitching) {
    built = Build(R"(
task dos module=COMMAND dos
task ed module=NOTEPAD
window dos task=dos title="MS-DOS Prompt"
window ed task=ed title="Letter"
)");
    ListAndSelect({1}); // the DOS prompt
    ExecuteCommand(CMD_ENDTASK);
    EXPECT_EQ(GetActiveWindow(), W("ed")); // not switched to
    EXPECT_TRUE(IsWindow(W("dos")));       // posted: closes when it runs
    // Gives the DOS program's task its turn to handle the posted close message; until then its
    // window still exists.
    desktop::RunOtherTasks(Desk());
    EXPECT_FALSE(IsWindow(W("dos")));
    ListAndSelect({0});
    ExecuteCommand(CMD_ENDTASK);
    EXPECT_EQ(GetActiveWindow(), W("ed"));
}

TEST_F(TaskActionsTest, InvisibleVisibleAndMinimize) {
    built = Build(four_apps);
    ListAndSelect({0, 1});
    ExecuteCommand(CMD_INVISIBLE);
    EXPECT_FALSE(IsWindowVisible(W("d")));
    EXPECT_FALSE(IsWindowVisible(W("c")));
    CurrentShowInvisible = true;
    ListAndSelect({0, 1});
    ExecuteCommand(CMD_VISIBLE);
    EXPECT_TRUE(IsWindowVisible(W("d")));
    ListAndSelect({2});
    ExecuteCommand(CMD_MINIMIZE);
    EXPECT_TRUE(IsIconic(W("b")));
}

} // namespace

// The demo desktop: the letter with its Find dialog open, among a dozen applications.
constexpr const char* demo_desktop = R"desktop(
task winfile   module=WINFILE
task notepad   module=NOTEPAD
task write     module=WRITE refuses-end-session
task sol       module=SOL
task calc      module=CALC
task clock     module=CLOCK
task terminal  module=TERMINAL
task dosprompt module=COMMAND dos
task pbrush    module=PBRUSH
task cardfile  module=CARDFILE
task charmap   module=CHARMAP
task printman  module=PRINTMAN
window files   task=winfile  title="File Manager - [C:\WINDOWS\*.*]" class=WFS_Frame icon=cabinet at=0,0,470,330
window report  task=write    title="Write - REPORT.WRI" class=MSWRITE_MENU icon=write at=150,60,470,320
window game    task=sol      title="Solitaire" class=Solitaire icon=cards at=40,110,420,300
window dos     task=dosprompt title="MS-DOS Prompt" class=tty icon=dos at=200,170,420,250
window charmap task=charmap  title="Character Map" class=MyDlgClass icon=generic at=330,20,300,190
window calc    task=calc     title="Calculator" class=SciCalc icon=calculator at=430,190,200,210
window modem   task=terminal title="Terminal - MODEM.TRM" class=Terminal icon=generic at=20,200,380,200 close=refuse
window letter  task=notepad  title="Letter to Mom.txt - Notepad" class=Notepad icon=notepad at=60,40,400,280
window find    task=notepad  title="Find" class=NotepadFind owner=letter popup at=170,210,280,90
window clock   task=clock    title="Clock" class=Clock icon=clock at=520,0,120,130 topmost
window paint   task=pbrush   title="Paintbrush - (Untitled)" class=pbParent icon=paint minimized
window cards   task=cardfile title="Cardfile - ADDRESS.CRD" class=Cardfile icon=generic drag-icon=generic minimized
window spooler task=printman title="Print Manager" class=PrintManager icon=generic at=100,100,360,200 hidden
)desktop";

TEST_F(TaskActionsTest, ArrangeOnlySelectedWithAnOwnedDialogOpenLeavesTheOthersAlone) {
    built = Build(demo_desktop);
    CurrentArrangeOnlySelected = true;
    // The list starts with the topmost Clock, then Cardfile and Paintbrush. The Find dialog has an
    // owner and gets no line, which puts the Letter on 3.
    ListAndSelect({3, 4}); // Letter and Terminal
    // Checks the line numbers first, so that a change in the order of the list is not mistaken for
    // an arranging error.
    ASSERT_EQ(WindowAtShownIndex(3), W("letter"));
    ASSERT_EQ(WindowAtShownIndex(4), W("modem"));
    ExecuteCommand(CMD_TILEVERTICAL);
    RECT letter, modem, files;
    GetWindowRect(W("letter"), &letter);
    GetWindowRect(W("modem"), &modem);
    GetWindowRect(W("files"), &files);
    // The bottom is 480 less 75 for the icons, which gives 405; the width is again half of 640.
    EXPECT_EQ(letter, (RECT{0, 0, 320, 405})); // above the row of icons
    EXPECT_EQ(modem, (RECT{320, 0, 640, 405}));
    EXPECT_EQ(files, (RECT{0, 0, 470, 330})) << "not selected: not arranged";
    // The letter's Find dialog is switched to last: the letter comes along to the front, out
    // from under the File Manager that was hidden and shown again.
    EXPECT_EQ(GetActiveWindow(), W("find"));
    std::vector<HWND> order = TopLevelOrder();
    // Returns a position from the front, so a smaller one means nearer the user. A window not in
    // the order gives end(), which is less than no other position and fails as the left side of a
    // check.
    auto at = [&](const char* id) { return std::find(order.begin(), order.end(), W(id)); };
    EXPECT_LT(at("find"), at("letter"));
    EXPECT_LT(at("letter"), at("files"));
    EXPECT_LT(at("modem"), at("files"));
}

// WindowManagerTest.cpp: Z order, activation, showing and hiding, owners and tasks.
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Messaging.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/Printing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testsupport::TopLevelOrder;

namespace {

// Adds nothing to DesktopTest beyond a suite name for the tests below. GoogleTest makes a new
// fixture object for every test, so handles from one test mean nothing in the next.
class WindowManagerTest : public testsupport::DesktopTest {};

// Each window has its own task, so activating another one also changes the active task. The tests
// rely on the order of the lines (the last window ends up in front) and on the positions and the
// 200 by 150 size.
constexpr const char* three_apps = R"(
task editor module=NOTEPAD
task paint  module=PBRUSH
task clock  module=CLOCK
window a task=editor title="Alpha" at=10,10,200,150
window b task=paint  title="Beta"  at=40,40,200,150
window c task=clock  title="Gamma" at=70,70,200,150
)";

TEST_F(WindowManagerTest, LastShownWindowIsInFrontAndActive) {
    auto built = Build(three_apps);
    HWND a = built.windows["a"], b = built.windows["b"], c = built.windows["c"];
    // The windows are shown in the order they are described, each one going above those before it,
    // so the order reads backwards: c, b, a.
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{c, b, a}));
    EXPECT_EQ(GetActiveWindow(), c);
    EXPECT_EQ(GetFocus(), c);
    EXPECT_EQ(GetTopWindow(0), c);
    // An unowned top-level window reports no parent. An owned popup reports its owner and a child
    // window its real parent; both cases are tested further down.
    EXPECT_EQ(GetParent(a), 0);
}

TEST_F(WindowManagerTest, TopmostBandStaysAboveActivatedWindows) {
    auto built = Build(three_apps);
    HWND a = built.windows["a"], b = built.windows["b"], c = built.windows["c"];
    // SWP_NOACTIVATE keeps the two effects apart: a jumps from last to first in Z order while c
    // stays active.
    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{a, c, b}));
    EXPECT_EQ(GetActiveWindow(), c);
    // Activation lifts b only to the top of the ordinary windows. It passes c but stops below the
    // topmost a, giving a, b, c.
    SetActiveWindow(b);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{a, b, c}));
    // HWND_BOTTOM ends the topmost state and sends the window to the very bottom.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{b, c, a}));
    SetActiveWindow(a);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{a, b, c}));
}

TEST_F(WindowManagerTest, SetWindowPosActivatesUnlessAsked) {
    auto built = Build(three_apps);
    HWND a = built.windows["a"], c = built.windows["c"];
    // Being first in Z order and being active are separate states: a goes to the front here and c
    // keeps the activation.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder().front(), a);
    EXPECT_EQ(GetActiveWindow(), c);
    // The same call without SWP_NOACTIVATE also activates. SWP_NOMOVE is gone too, so 5, 6 takes
    // effect, while the zero width and height are ignored because of SWP_NOSIZE.
    SetWindowPos(a, HWND_TOP, 5, 6, 0, 0, SWP_NOSIZE);
    EXPECT_EQ(GetActiveWindow(), a);
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right - r.left, 200); // size kept under SWP_NOSIZE
}

// The popup and its owner share a task and the clock belongs to another. The clock is described
// last, so tests start with the order clock, find, doc.
constexpr const char* owner_and_dialog = R"(
task editor module=NOTEPAD
task clock  module=CLOCK
window doc    task=editor title="Letter" at=10,10,300,200
window find   task=editor title="Find" owner=doc popup at=50,50,150,80
window clock  task=clock  title="Clock" at=100,100,100,100
)";

TEST_F(WindowManagerTest, OwnedWindowsFollowTheirOwner) {
    auto built = Build(owner_and_dialog);
    HWND doc = built.windows["doc"], find = built.windows["find"], clock = built.windows["clock"];
    EXPECT_EQ(GetWindow(find, GW_OWNER), doc);
    EXPECT_EQ(GetParent(find), doc); // a popup reports its owner as parent
    // Starting from clock, find, doc, activating the owner moves the pair past the clock, and the
    // owned window stays above its owner even though the owner is the active one.
    SetActiveWindow(doc);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{find, doc, clock}));
    // Topmost reaches what the window owns.
    SetWindowPos(doc, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // The clock becomes active but cannot pass topmost windows. Had only doc become topmost, the
    // clock would now stand between doc and find.
    SetActiveWindow(clock);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{find, doc, clock}));
    // Minimised owner: its popups are hidden, and come back when it is restored.
    ShowWindow(doc, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(find));
    ShowWindow(doc, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(find));
    // Destroying an owner destroys the windows it owns, so the handle in find is dead afterwards.
    DestroyWindow(doc);
    EXPECT_FALSE(IsWindow(find));
}

TEST_F(WindowManagerTest, AnOwnedWindowBroughtToTheFrontBringsItsOwnerAlong) {
    auto built = Build(owner_and_dialog);
    HWND doc = built.windows["doc"], find = built.windows["find"], clock = built.windows["clock"];
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{clock, find, doc}));
    SwitchToThisWindow(find, TRUE);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{find, doc, clock}));
    // Puts the clock in front again, so that the next call has something to change. That call
    // shows the owner is brought along even when nothing is activated.
    SetActiveWindow(clock);
    SetWindowPos(find, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{find, doc, clock}));
}

// The answer is the owned popup that was active last, or the window itself if it owns none, was
// itself activated later, or the popup is gone.
TEST_F(WindowManagerTest, LastActivePopup) {
    auto built = Build(owner_and_dialog);
    HWND doc = built.windows["doc"], find = built.windows["find"], clock = built.windows["clock"];
    SetActiveWindow(find);
    EXPECT_EQ(GetLastActivePopup(doc), find);
    EXPECT_EQ(GetLastActivePopup(clock), clock);
    SetActiveWindow(doc);
    EXPECT_EQ(GetLastActivePopup(doc), doc);
    // Makes find the remembered popup again before destroying it, so the last check proves that a
    // dead handle is not returned.
    SetActiveWindow(find);
    DestroyWindow(find);
    EXPECT_EQ(GetLastActivePopup(doc), doc);
}

// A popup hidden with its minimised owner is still the one to switch to; one its application
// hid is not. Activating the owner's icon leaves the choice as it was.
TEST_F(WindowManagerTest, LastActivePopupHiddenWithItsOwnerStillCounts) {
    auto built = Build(owner_and_dialog);
    HWND doc = built.windows["doc"], find = built.windows["find"];
    SetActiveWindow(find);
    ShowWindow(doc, SW_MINIMIZE);
    // An ASSERT, because the remaining checks only mean something if minimising the owner really
    // hid the popup.
    ASSERT_FALSE(IsWindowVisible(find));
    EXPECT_EQ(GetLastActivePopup(doc), find);
    // Activating doc while it was open made doc itself the answer in the test above. As an icon it
    // leaves the remembered popup alone.
    SetActiveWindow(doc); // the icon
    EXPECT_EQ(GetLastActivePopup(doc), find);
    // Restoring without activation matters here: activating the open doc would by itself make doc
    // the answer, and the check would no longer show the effect of hiding find.
    ShowWindow(doc, SW_SHOWNOACTIVATE);
    ShowWindow(find, SW_HIDE);
    EXPECT_EQ(GetLastActivePopup(doc), doc);
}

// Switching to a popup hidden with its minimised owner: restoring brings the owner back with
// the popup active above it; without restoring, the owner's icon is what becomes active.
TEST_F(WindowManagerTest, SwitchToAPopupOfAnIconRestoresItsOwner) {
    // Each round builds a desktop of its own, so the second does not start from what the first
    // left behind. The folder is declared before the scope and is therefore destroyed after it.
    for (BOOL restore : {TRUE, FALSE}) {
        SCOPED_TRACE(restore);
        testsupport::TempFolder folder;
        desktop::DesktopScope scope(testsupport::TestDesktopConfig(folder));
        auto built = testsupport::BuildFromText(scope.GetDesktop(), owner_and_dialog);
        HWND doc = built.windows["doc"], find = built.windows["find"];
        SetActiveWindow(find);
        ShowWindow(doc, SW_MINIMIZE);
        SwitchToThisWindow(find, restore);
        // With restore, doc is open again and find is visible and active. Without it, doc stays an
        // icon, find stays hidden and doc is active. Comparing with 0 turns each BOOL into a bool
        // first.
        EXPECT_EQ(IsIconic(doc) != 0, !restore);
        EXPECT_EQ(IsWindowVisible(find) != 0, restore != 0);
        EXPECT_EQ(GetActiveWindow(), restore ? find : doc);
        // Holds in both rounds: the popup stays above its owner in Z order even while it is
        // hidden.
        EXPECT_EQ(TopLevelOrder().front(), find);
    }
}

TEST_F(WindowManagerTest, MinimiseMakesAnIconAndActivatesTheNext) {
    auto built = Build(three_apps);
    HWND a = built.windows["a"], b = built.windows["b"], c = built.windows["c"];
    // Goes through the window procedure as a system command, whereas the second icon below is made
    // with ShowWindow directly. Both must end up in the same row of icons.
    SendMessage(c, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(c));
    // An icon still counts as visible; only hiding a window changes that.
    EXPECT_TRUE(IsWindowVisible(c));
    EXPECT_EQ(GetActiveWindow(), b);
    RECT icon;
    GetWindowRect(c, &icon);
    EXPECT_EQ(icon.right - icon.left, 32);
    // The bottom row is 75 high and starts at 405; the icon sits 6 below that and is 32 high, so
    // its lower edge is at 443.
    EXPECT_EQ(icon.bottom, 480 - 75 + 6 + 32); // first slot of the bottom row
    // The icon is centred in a slot 75 wide: 43 / 2 gives 21 in whole numbers. The next slot puts
    // its icon at 96.
    EXPECT_EQ(icon.left, (75 - 32) / 2);
    ShowWindow(a, SW_MINIMIZE);
    RECT second;
    GetWindowRect(a, &second);
    EXPECT_EQ(second.left, icon.left + 75);
    EXPECT_EQ(second.top, icon.top);
    // Restored without activation, to where it was.
    ShowWindow(c, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(IsIconic(c));
    EXPECT_EQ(GetActiveWindow(), b);
    // Minimising must not lose the open position: c returns to left 70 and width 200, as
    // described.
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.right - r.left, 200);
}

TEST_F(WindowManagerTest, SwitchToThisWindowRestoresOnlyWhenAsked) {
    auto built = Build(three_apps);
    HWND a = built.windows["a"];
    ShowWindow(a, SW_MINIMIZE);
    // Without restoring, the icon itself becomes active and stays an icon.
    SwitchToThisWindow(a, FALSE);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_TRUE(IsIconic(a));
    SwitchToThisWindow(a, TRUE);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_FALSE(IsIconic(a));
    EXPECT_EQ(TopLevelOrder().front(), a);
}

TEST_F(WindowManagerTest, HiddenWindowsKeepTheirPlaceAndLoseActivation) {
    auto built = Build(three_apps);
    HWND b = built.windows["b"], c = built.windows["c"];
    ShowWindow(c, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(c));
    // Activation passes to b, the next window in Z order, although c keeps the first place.
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(TopLevelOrder().front(), c); // still first in Z order
    ShowWindow(c, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), c);
}

// Records WM_ACTIVATEAPP as a window procedure sees it.
struct ActivateAppLog {
    // Static because a window procedure is a plain function with no object to store into. The
    // entries are shared by all windows using Proc, so a test must clear them before the step it
    // measures.
    static inline std::vector<std::tuple<HWND, WPARAM, WORD>> entries;
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ACTIVATEAPP)
            entries.emplace_back(hwnd, wParam, LOWORD(lParam));
        // Every message, logged or not, goes on to the default handling, so the windows keep
        // working as windows.
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

TEST_F(WindowManagerTest, ActivateAppGoesToBothTasksOnlyWhenTheTaskChanges) {
    auto built = Build(R"(
task editor module=NOTEPAD
task clock  module=CLOCK
window one  task=editor title="One" at=0,0,100,100
window two  task=editor title="Two" at=0,0,100,100
window tick task=clock  title="Tick" at=0,0,100,100
)");
    HWND one = built.windows["one"], two = built.windows["two"], tick = built.windows["tick"];
    for (HWND w : {one, two, tick})
        SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ActivateAppLog::Proc));
    // Drops anything logged so far, leaving only what the next activation causes.
    ActivateAppLog::entries.clear();
    SetActiveWindow(one);
    HTASK editor = GetWindowTask(one), clock = GetWindowTask(tick);
    using E = std::tuple<HWND, WPARAM, WORD>;
    // The last value names the task on the other side of the change: Tick, losing, is told of the
    // editor, and the editor's two windows, gaining, are told of the clock.
    std::vector<E> expected{E{tick, FALSE, editor}, E{two, TRUE, clock}, E{one, TRUE, clock}};
    // The editor's windows are told in Z order; Tick is told first, as the one losing.
    std::sort(expected.begin() + 1, expected.end());
    auto got = ActivateAppLog::entries;
    // An ASSERT, since the sort below starts one past the first entry and needs that entry to
    // exist.
    ASSERT_EQ(got.size(), 3u);
    // Both lists are sorted from the second entry on, so the order within the editor's pair does
    // not matter to the comparison. The first entry stays put, which still checks that the losing
    // side is told first.
    std::sort(got.begin() + 1, got.end());
    EXPECT_EQ(got, expected);
    ActivateAppLog::entries.clear();
    SetActiveWindow(two); // same task: no WM_ACTIVATEAPP
    EXPECT_TRUE(ActivateAppLog::entries.empty());
}

TEST_F(WindowManagerTest, PostedCloseIsHandledWhenTheApplicationRuns) {
    auto built = Build(R"(
task editor module=NOTEPAD
task stubborn module=STUBBORN
window doc task=editor title="Letter" at=0,0,100,100
window no  task=stubborn title="No" close=refuse at=0,0,100,100
)");
    HWND doc = built.windows["doc"], no = built.windows["no"];
    PostMessage(doc, WM_CLOSE, 0, 0);
    PostMessage(no, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(doc)); // posted: nothing happens until the application runs
    // Lets the other applications work through their queues: doc accepts the close and is
    // destroyed, while the window described with close=refuse survives it.
    desktop::RunOtherTasks(Desk());
    EXPECT_FALSE(IsWindow(doc));
    EXPECT_TRUE(IsWindow(no));
}

TEST_F(WindowManagerTest, TerminateAppDestroysEveryWindowOfTheTask) {
    auto built = Build(owner_and_dialog);
    HWND doc = built.windows["doc"], find = built.windows["find"], clock = built.windows["clock"];
    HTASK editor = GetWindowTask(doc);
    EXPECT_FALSE(IsWinOldApTask(editor));
    // Windows are chosen by task, so doc and find both go and the clock, which belongs to another
    // task, stays and is still active.
    TerminateApp(editor, NO_UAE_BOX);
    EXPECT_FALSE(IsWindow(doc));
    EXPECT_FALSE(IsWindow(find));
    EXPECT_TRUE(IsWindow(clock));
    EXPECT_EQ(GetActiveWindow(), clock);
}

TEST_F(WindowManagerTest, DosProgramsAreWinOldApTasks) {
    // The word dos on the task line makes the difference; the plain editor task in the test above
    // answers FALSE.
    auto built = Build("task dos module=COMMAND dos\nwindow w task=dos title=\"MS-DOS Prompt\"\n");
    EXPECT_TRUE(IsWinOldApTask(GetWindowTask(built.windows["w"])));
}

TEST_F(WindowManagerTest, ExitWindowsCanBeRefusedByAnyApplication) {
    Build(R"(
task editor module=NOTEPAD
task dos module=COMMAND dos refuses-end-session
window doc task=editor title="Letter"
window dos task=dos title="MS-DOS Prompt"
)");
    // One refusal is enough: the editor does not object, but the DOS task does, so the call
    // returns FALSE and the session goes on.
    EXPECT_FALSE(ExitWindows(0, 0));
    EXPECT_FALSE(Desk().SessionEnded());
}

TEST_F(WindowManagerTest, ExitWindowsEndsTheSession) {
    Build("task editor module=NOTEPAD\nwindow doc task=editor title=\"Letter\"\n");
    // A successful exit does not return to the caller. It leaves by an exception, and the desktop
    // also records that the session has ended.
    EXPECT_THROW(ExitWindows(0, 0), desktop::SessionEnded);
    EXPECT_TRUE(Desk().SessionEnded());
}

TEST_F(WindowManagerTest, EnumerationSeesChildWindowsOnlyUnderTheirParent) {
    auto built = Build(R"(
task editor module=NOTEPAD
window doc task=editor title="Letter" at=0,0,300,200
window bar task=editor title="" parent=doc at=0,0,300,20
)");
    HWND doc = built.windows["doc"], bar = built.windows["bar"];
    // The child is absent from the top-level order and is reached only through its parent.
    EXPECT_EQ(TopLevelOrder(), std::vector<HWND>{doc});
    EXPECT_EQ(GetWindow(doc, GW_CHILD), bar);
    EXPECT_EQ(GetParent(bar), doc);
    EXPECT_TRUE(IsChild(doc, bar));
}

TEST_F(WindowManagerTest, WindowWordsAndLongs) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    // Six extra bytes hold words at offsets 0, 2 and 4. Offset 4 covers the last two bytes, and
    // offset 6 lies just past the end and reads as 0.
    wc.cbWndExtra = 6;
    wc.lpszClassName = "Words";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0); // twice is refused
    // Class names are matched without regard to case: "words" finds the class registered as
    // "Words", and GetClassName gives back the registered spelling.
    HWND w = CreateWindow("words", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0);
    // The return value is the previous word, which is 0 because the extra bytes start out cleared.
    EXPECT_EQ(SetWindowWord(w, 4, 0x1234), 0);
    EXPECT_EQ(GetWindowWord(w, 4), 0x1234);
    EXPECT_EQ(GetWindowWord(w, 6), 0); // outside the extra bytes
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_POPUP, static_cast<LONG_PTR>(WS_POPUP));
    char name[16];
    GetClassName(w, name, sizeof name);
    EXPECT_STREQ(name, "Words");
}

TEST_F(WindowManagerTest, RegisteredMessagesAreStableAndCaseBlind) {
    UINT a = RegisterWindowMessage("commdlg_FileNameOK");
    // Registered messages get numbers from 0xC000 upwards, clear of the system's and the
    // applications' own message ranges.
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("COMMDLG_FILENAMEOK"), a);
    EXPECT_NE(RegisterWindowMessage("other"), a);
}

TEST_F(WindowManagerTest, WaitingForInputThatNeverComesFails) {
    HINSTANCE dummy = 0;
    (void)dummy;
    // A program entry in the shape of WinMain. With no input to deliver, GetMessage cannot return,
    // so the return below it is not reached.
    auto entry = [](HINSTANCE, HINSTANCE, LPSTR, int) -> int {
        MSG msg;
        GetMessage(&msg, 0, 0, 0);
        return 0;
    };
    // Instead of waiting forever, the empty wait throws, and the exception passes out through
    // RunProgram to the test.
    EXPECT_THROW(desktop::RunProgram(Desk(), "WAITER", {}, entry), desktop::InputExhausted);
}

TEST_F(WindowManagerTest, DescriptionMistakesNameTheirLine) {
    desktop::DescriptionError error{};
    // Lines are counted from 1, and the unknown word is on the second. The same error object is
    // used again below, so the second parse must replace the 2 with a 1.
    EXPECT_FALSE(desktop::ParseDesktopDescription("task a\nwindow w task=a bogus\n", error));
    EXPECT_EQ(error.line, 2);
    EXPECT_FALSE(desktop::ParseDesktopDescription("window w title=\"open\n", error));
    EXPECT_EQ(error.line, 1);
}

} // namespace

namespace {

// Returns the rectangle by value so that it can stand directly inside a comparison. The handle
// must belong to a live window, as r has no starting value.
RECT RectOf(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
}

class ArrangeTest : public testsupport::DesktopTest {};

TEST_F(ArrangeTest, TileVerticalMakesColumnsInZOrder) {
    auto built = Build(three_apps);
    TileChildWindows(GetDesktopWindow(), MDITILE_VERTICAL);
    // Columns are dealt from the front window at the left to the back window at the right. 640 / 3
    // leaves a remainder, so the edges fall at 213 and 426 and the last column is 214 wide.
    EXPECT_EQ(RectOf(built.windows["c"]), (RECT{0, 0, 213, 480}));
    EXPECT_EQ(RectOf(built.windows["b"]), (RECT{213, 0, 426, 480}));
    EXPECT_EQ(RectOf(built.windows["a"]), (RECT{426, 0, 640, 480}));
    EXPECT_EQ(GetActiveWindow(), built.windows["c"]); // tiling activates nothing
}

TEST_F(ArrangeTest, TileHorizontalMakesRowsAndLeavesIconsTheirRow) {
    auto built = Build(R"(
task t module=T
window a task=t title="A"
window b task=t title="B"
window icon task=t title="Icon" minimized
window hidden task=t title="Hidden" hidden
)");
    RECT hidden_before = RectOf(built.windows["hidden"]);
    TileChildWindows(GetDesktopWindow(), MDITILE_HORIZONTAL);
    // Of 480, 405 remains, split at 202: b gets rows 0 to 202 and a gets 202 to 405. The casts are
    // there because braces do not allow narrowing an int to the 16-bit fields of RECT.
    int area = 480 - 75; // the bottom row stays for the icons
    EXPECT_EQ(RectOf(built.windows["b"]), (RECT{0, 0, 640, static_cast<int16_t>(area / 2)}));
    EXPECT_EQ(RectOf(built.windows["a"]),
              (RECT{0, static_cast<int16_t>(area / 2), 640, static_cast<int16_t>(area)}));
    EXPECT_TRUE(IsIconic(built.windows["icon"]));
    // A hidden window is neither moved nor given a share; the two open windows divide the whole
    // area.
    EXPECT_EQ(RectOf(built.windows["hidden"]), hidden_before);
}

TEST_F(ArrangeTest, TileFiveWindowsMakesANearSquareGrid) {
    auto built = Build(R"(
task t module=T
window a task=t title="A"
window b task=t title="B"
window c task=t title="C"
window d task=t title="D"
window e task=t title="E"
)");
    TileChildWindows(GetDesktopWindow(), MDITILE_VERTICAL);
    // Three columns; the last two take a window more: 1 + 2 + 2.
    EXPECT_EQ(RectOf(built.windows["e"]), (RECT{0, 0, 213, 480}));
    // In Z order the windows are e, d, c, b, a. The first column holds e alone at full height, the
    // second d over c, and the third b over a, each half of 480 high.
    EXPECT_EQ(RectOf(built.windows["d"]), (RECT{213, 0, 426, 240}));
    EXPECT_EQ(RectOf(built.windows["c"]), (RECT{213, 240, 426, 480}));
    EXPECT_EQ(RectOf(built.windows["a"]), (RECT{426, 240, 640, 480}));
}

TEST_F(ArrangeTest, CascadeKeepsEveryCaptionVisible) {
    auto built = Build(three_apps);
    // Placement runs from the back window to the front one: a lands at the top left, and each
    // later window is 24 further right and down, so the captions below it stay uncovered.
    CascadeChildWindows(GetDesktopWindow(), 0);
    RECT a = RectOf(built.windows["a"]), b = RectOf(built.windows["b"]),
         c = RectOf(built.windows["c"]);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(b.left - a.left, 24);
    EXPECT_EQ(c.top - b.top, 24);
    EXPECT_EQ(c.right - c.left, a.right - a.left);
    EXPECT_EQ(TopLevelOrder().front(), built.windows["c"]); // the front window stays in front
}

// One round takes every window while they stay at least the least tracking size (100 x 28):
// on 640 x 480, nineteen windows; the twentieth starts again at the top left.
TEST_F(ArrangeTest, CascadeStartsAgainOnlyBelowTheLeastSize) {
    // With steps of 24, the nineteenth window starts 18 * 24 = 432 down and has 48 left, enough
    // for the least height of 28. A twentieth would start at 456 and have only 24, so it opens a
    // second round.
    for (int n : {19, 20}) {
        SCOPED_TRACE(n);
        testsupport::TempFolder folder;
        desktop::DesktopScope scope(testsupport::TestDesktopConfig(folder));
        std::string text = "task t module=T\n";
        for (int i = 0; i < n; ++i)
            text += "window w" + std::to_string(i) + " task=t title=\"W\" at=10,10,200,150\n";
        testsupport::BuildFromText(scope.GetDesktop(), text);
        CascadeChildWindows(GetDesktopWindow(), 0);
        // The window in front is placed last; with twenty it starts a second round.
        std::vector<HWND> order = TopLevelOrder();
        // The back window is the first placed. The one that ends the first round is the front
        // window when there are nineteen, but the second from the front when there are twenty.
        RECT first = RectOf(order.back()), last_of_round = RectOf(order[n == 19 ? 0 : 1]);
        EXPECT_EQ(first.left, 0);
        EXPECT_EQ(first.top, 0);
        EXPECT_EQ(last_of_round.right, 640);
        EXPECT_EQ(last_of_round.bottom, 480);
        EXPECT_GE(first.right - first.left, 100);
        EXPECT_GE(first.bottom - first.top, 28);
        if (n == 20) {
            // The twentieth window takes exactly the place and size of the first.
            EXPECT_EQ(RectOf(order.front()), first);
        }
    }
}

TEST_F(ArrangeTest, ArrangeIconsLinesThemUpFromTheBottomLeft) {
    auto built = Build(three_apps);
    for (const char* id : {"a", "b", "c"})
        ShowWindow(built.windows[id], SW_MINIMIZE);
    // Move one icon away, then arrange.
    SetWindowPos(built.windows["a"], 0, 300, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The return value is the height of the icon row, the same 75 that tiling leaves free.
    EXPECT_EQ(ArrangeIconicWindows(GetDesktopWindow()), 75);
    std::vector<int16_t> lefts;
    // Walking from front to back and finding rising left edges shows that slots are given out in Z
    // order. The edges are 21 plus 75 for each slot: 21, 96, 171. The icon moved away above is
    // back in the row.
    for (HWND w : TopLevelOrder()) {
        RECT r = RectOf(w);
        EXPECT_EQ(r.top, 480 - 75 + 6);
        lefts.push_back(r.left);
    }
    EXPECT_EQ(lefts, (std::vector<int16_t>{21, 96, 171}));
}

} // namespace

namespace {

class ClassInfoTest : public testsupport::DesktopTest {};

TEST_F(ClassInfoTest, ATaskHandleStandsForItsInstance) {
    // The class is named on the window line and belongs to the task's program, so it can be found
    // only through that program.
    auto built = Build("task t module=NOTEPAD\nwindow w task=t title=\"Letter\" class=Notepad\n");
    HTASK task = GetWindowTask(built.windows["w"]);
    WNDCLASS wc{};
    // A task handle is passed where an instance handle is expected and is accepted as standing for
    // the task's instance. With 0 in its place the same class is not found.
    EXPECT_TRUE(GetClassInfo(task, "Notepad", &wc));
    EXPECT_FALSE(GetClassInfo(0, "Notepad", &wc)); // not a global class
    EXPECT_NE(GetModuleHandle("USER"), 0);
}

} // namespace

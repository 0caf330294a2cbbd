// PlaceDialogTest.cpp: the three ways a dialog is placed, and their arithmetic.
#include "shell/PlaceDialog.h"

#include "settings/Settings.h"
#include "shell/ProgramState.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/Printing.h"

#include <gtest/gtest.h>

namespace {

// Hands a dialog window to PlaceDialog and compares its rectangle, topmost style and place in the
// window order afterwards. PlaceDialog reads much of its input from globals: TaskListDialog,
// SavedPosition, CurrentFullDialog and ExtraHeight. The constructor sets them afresh for each
// test, and a test that needs other values must change them before the call.
class PlaceDialogTest : public testsupport::DesktopTest {
  protected:
    PlaceDialogTest() {
        auto built = Build(R"(
task me module=PLENWICK
task other module=OTHER
window list  task=me title="Task list" popup at=100,50,300,200
window other task=other title="Editor" at=0,0,200,100
window box   task=me title="Options" popup at=0,0,120,80
)");
        TaskListDialog = built.windows["list"];
        box = built.windows["box"];
        CurrentFullDialog = true;
        ExtraHeight = 0;
        SavedPosition = {0, 0, false};
    }
    RECT RectOf(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    HWND box = 0;
};

TEST_F(PlaceDialogTest, OverTheTaskListKeepsZOrderAndSize) {
    std::vector<HWND> before = testsupport::TopLevelOrder();
    PlaceDialog(box, false, true); // atSavedPosition is ignored here
    // Centred over the list: 100 + (300 - 120) / 2 = 190 and 50 + (200 - 80) / 2 = 110.
    EXPECT_EQ(RectOf(box), (RECT{190, 110, 310, 190}));
    EXPECT_EQ(testsupport::TopLevelOrder(), before);
    EXPECT_FALSE(GetWindowLong(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(PlaceDialogTest, ALargerWindowOverhangsByHalfTheDifferenceRoundedTowardZero) {
    SetWindowPos(box, 0, 0, 0, 305, 209, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceDialog(box, false, false);
    // (300 - 305) / 2 = -2 and (200 - 209) / 2 = -4, toward zero.
    EXPECT_EQ(RectOf(box), (RECT{98, 46, 403, 255}));
}

TEST_F(PlaceDialogTest, AtTheSavedPositionEvenOffTheScreen) {
    SavedPosition = {-4000, 900, true};
    PlaceDialog(box, true, true);
    // No clamping to the screen: the saved corner is used as it is, and the size of 120 by 80 is
    // kept.
    EXPECT_EQ(RectOf(box), (RECT{-4000, 900, -3880, 980}));
    EXPECT_TRUE(GetWindowLong(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(testsupport::TopLevelOrder().front(), box);
}

TEST_F(PlaceDialogTest, CentredOnTheScreenWithTheHeightRule) {
    struct Case {
        bool full;
        int16_t extra, width, height;
        RECT expected;
    };
    // On the 640 by 480 screen: (640 - 120) / 2 = 260 and (480 - 80) / 2 = 200. With full set,
    // extra is ignored; otherwise it is added to the height first, as in (480 - 130) / 2 = 175 or
    // (480 - 33000) / 2 = -16260.
    const Case cases[] = {
        {true, 50, 120, 80, {260, 200, 380, 280}},
        {false, 50, 120, 80, {260, 175, 380, 255}}, // centred as if 50 pixels taller
        {true, 0, 645, 80, {-2, 200, 643, 280}},    // 5 wider than the screen: -2, not -3
        // A height of 32768 or more counts unsigned: 1000 + 32000 = 33000, not negative.
        {false, 32000, 120, 1000, {260, -16260, 380, -15260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        CurrentFullDialog = c.full;
        ExtraHeight = c.extra;
        // Only the size changes here, since PlaceDialog works from the size the window has when it
        // is called.
        SetWindowPos(box, 0, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceDialog(box, true, false);
        EXPECT_EQ(RectOf(box), c.expected);
        EXPECT_TRUE(GetWindowLong(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
}

} // namespace

// ListBoxSelectionTest.cpp: the parts of list boxes that need no window: the selection rules of
// the three modes, the item store packed into window bytes, and the list arithmetic.
#include "desktop/controls/ListBoxSelection.h"

#include "desktop/controls/ListBoxGeometry.h"
#include "desktop/controls/ListBoxItems.h"
#include "platform/Windows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using desktop::SelectionCursor;
using desktop::SelectionMode;

namespace {

// Selection flags written as a string: 'X' selected, '.' not.
struct FlagStore {
    // One character per item, at the item's own index, so a test can state a whole selection as a
    // literal and compare it at once.
    std::string flags;
    // Count, Selected and SetSelected are what the selection rules ask of a store. That lets them
    // run on this string as well as on a real list box.
    int Count() const { return static_cast<int>(flags.size()); }
    // The index is not checked: callers must keep it from 0 to Count() - 1.
    bool Selected(int i) const { return flags[static_cast<size_t>(i)] == 'X'; }
    void SetSelected(int i, bool on) { flags[static_cast<size_t>(i)] = on ? 'X' : '.'; }
};

enum class Act { Click, Drag, Key, Space };

// One action of the user. Space works on the caret item, so its index is ignored, and a Drag
// ignores both modifiers, because the click before it has settled them.
struct Step {
    Act act;
    int index; // item clicked, dragged to or keyed to
    bool shift;
    bool ctrl;
};

// A start state, the steps to play and the state wanted after the last of them; states in between
// are not compared.
struct Case {
    const char* name;
    SelectionMode mode;
    const char* start;
    SelectionCursor cursor;
    std::vector<Step> steps;
    const char* selection;
    int caret;
    int anchor;
};

// Plays the steps of a case on one store and cursor, each through the rule that belongs to its
// action. The name goes into each message, since all cases share one test.
void RunCase(const Case& c) {
    FlagStore store{c.start};
    SelectionCursor cursor = c.cursor;
    // Whether Ctrl was down at the last click. A drag goes on in the manner in which it began, so
    // the value is kept from the click and handed to each drag that follows.
    bool ctrl_drag = false;
    for (const Step& s : c.steps) {
        switch (s.act) {
        case Act::Click:
            ctrl_drag = s.ctrl;
            desktop::ClickItem(store, c.mode, cursor, s.index, s.shift, s.ctrl);
            break;
        case Act::Drag:
            desktop::DragToItem(store, c.mode, cursor, s.index, ctrl_drag);
            break;
        case Act::Key:
            desktop::MoveCaret(store, c.mode, cursor, s.index, s.shift, s.ctrl);
            break;
        case Act::Space:
            desktop::PressSpace(store, c.mode, cursor, s.shift, s.ctrl);
            break;
        }
    }
    EXPECT_EQ(store.flags, c.selection) << c.name;
    EXPECT_EQ(cursor.caret, c.caret) << c.name;
    EXPECT_EQ(cursor.anchor, c.anchor) << c.name;
}

constexpr SelectionMode single = SelectionMode::Single, multiple = SelectionMode::Multiple,
                        extended = SelectionMode::Extended;

// The anchor is the fixed end of a range and the caret its moving end. In the extended cases a
// click sets both, while a Shift click or a drag moves only the caret and selects what lies
// between: a click on 1 and a Shift click on 4 select 1 to 4, with the anchor still at 1.
TEST(ListBoxSelectionRules, AllThreeModes) {
    // Two cases to follow by hand. "extended drag back shrinks the range" clicks 1, drags to 4 for
    // ".XXXX." and then to 2, where 3 and 4 are let go again: ".XX...". "extended ctrl shift click
    // adds a range" toggles 3 on beside 0, then adds 3 to 5 without clearing 0: "X..XXX", caret 5,
    // anchor 3.
    const Case cases[] = {
        // Single selection: the caret is the one selected item, however it moves.
        {"single click", single, "X.....", {0, 0}, {{Act::Click, 3, false, false}}, "...X..", 3, 3},
        {"single click with modifiers",
         single,
         "X.....",
         {0, 0},
         {{Act::Click, 2, true, true}},
         "..X...",
         2,
         2},
        {"single drag",
         single,
         "......",
         {0, 0},
         {{Act::Click, 1, false, false}, {Act::Drag, 4, false, false}},
         "....X.",
         4,
         4},
        {"single arrow", single, "..X...", {2, 2}, {{Act::Key, 3, false, false}}, "...X..", 3, 3},
        {"single space keeps",
         single,
         "..X...",
         {2, 2},
         {{Act::Space, 0, false, false}},
         "..X...",
         2,
         2},
        // Multiple selection: clicks and Space toggle, arrows and drags move only the caret.
        {"multiple click toggles",
         multiple,
         "X.....",
         {0, 0},
         {{Act::Click, 3, false, false}, {Act::Click, 0, false, false}},
         "...X..",
         0,
         0},
        {"multiple arrows move the caret only",
         multiple,
         "X.....",
         {0, 0},
         {{Act::Key, 4, true, true}},
         "X.....",
         4,
         0},
        {"multiple space toggles the caret item",
         multiple,
         "X.....",
         {0, 0},
         {{Act::Key, 2, false, false},
          {Act::Space, 0, false, false},
          {Act::Key, 0, false, false},
          {Act::Space, 0, false, false}},
         "..X...",
         0,
         0},
        {"multiple drag selects nothing",
         multiple,
         "......",
         {0, 0},
         {{Act::Click, 1, false, false}, {Act::Drag, 4, false, false}},
         ".X....",
         4,
         1},
        // Extended selection.
        {"extended click selects one and anchors",
         extended,
         "XX.X..",
         {0, 0},
         {{Act::Click, 2, false, false}},
         "..X...",
         2,
         2},
        {"extended shift click extends from the anchor",
         extended,
         "X.....",
         {0, 0},
         {{Act::Click, 1, false, false}, {Act::Click, 4, true, false}},
         ".XXXX.",
         4,
         1},
        {"extended shift click upwards",
         extended,
         "......",
         {0, 0},
         {{Act::Click, 4, false, false}, {Act::Click, 2, true, false}},
         "..XXX.",
         2,
         4},
        {"extended ctrl click toggles and keeps others",
         extended,
         "X.....",
         {0, 0},
         {{Act::Click, 3, false, true}, {Act::Click, 0, false, true}},
         "...X..",
         0,
         0},
        {"extended ctrl shift click adds a range",
         extended,
         "X.....",
         {0, 0},
         {{Act::Click, 3, false, true}, {Act::Click, 5, true, true}},
         "X..XXX",
         5,
         3},
        {"extended drag selects a range",
         extended,
         "....X.",
         {0, 0},
         {{Act::Click, 1, false, false}, {Act::Drag, 3, false, false}},
         ".XXX..",
         3,
         1},
        {"extended drag back shrinks the range",
         extended,
         "......",
         {0, 0},
         {{Act::Click, 1, false, false},
          {Act::Drag, 4, false, false},
          {Act::Drag, 2, false, false}},
         ".XX...",
         2,
         1},
        {"extended ctrl drag keeps others",
         extended,
         "X.....",
         {0, 0},
         {{Act::Click, 2, false, true}, {Act::Drag, 4, false, false}},
         "X.XXX.",
         4,
         2},
        {"extended arrow moves the single selection",
         extended,
         "XX....",
         {1, 0},
         {{Act::Key, 2, false, false}},
         "..X...",
         2,
         2},
        {"extended shift arrows extend from the anchor",
         extended,
         "..X...",
         {2, 2},
         {{Act::Key, 3, true, false}, {Act::Key, 4, true, false}},
         "..XXX.",
         4,
         2},
        {"extended shift arrows back over the anchor",
         extended,
         "..X...",
         {2, 2},
         {{Act::Key, 1, true, false}, {Act::Key, 0, true, false}},
         "XXX...",
         0,
         2},
        {"extended ctrl arrows move only the caret",
         extended,
         "..X...",
         {2, 2},
         {{Act::Key, 5, false, true}},
         "..X...",
         5,
         2},
        {"extended ctrl space toggles the caret item",
         extended,
         "..X...",
         {2, 2},
         {{Act::Key, 5, false, true}, {Act::Space, 0, false, true}},
         "..X..X",
         5,
         5},
        {"extended space selects the caret item alone",
         extended,
         "..X...",
         {2, 2},
         {{Act::Key, 4, false, true}, {Act::Space, 0, false, false}},
         "....X.",
         4,
         4},
    };
    // The table covers moves of the caret that leave the selection alone: any arrow in multiple
    // mode and Ctrl with an arrow in extended mode. The anchor then stays behind, until Ctrl+Space
    // toggles the caret item and brings the anchor to it.
    for (const Case& c : cases)
        RunCase(c);
}

TEST(ListBoxSelectionRules, ExtendedWinsOverMultiple) {
    // A list box may carry both styles at once, so the order in which they are tested matters.
    EXPECT_EQ(desktop::SelectionModeOf(LBS_MULTIPLESEL | LBS_EXTENDEDSEL), extended);
    EXPECT_EQ(desktop::SelectionModeOf(LBS_MULTIPLESEL), multiple);
    EXPECT_EQ(desktop::SelectionModeOf(LBS_NOTIFY | LBS_SORT), single);
}

TEST(ListBoxSelectionRules, RulesReportWhetherTheSelectionChanged) {
    FlagStore store{"..X.."};
    // The calls below share this store and cursor, so each one starts from what the last one left
    // and their order matters.
    SelectionCursor cursor{2, 2};
    // Item 2 is already the only one selected, so the click changes nothing and answers false.
    EXPECT_FALSE(desktop::ClickItem(store, extended, cursor, 2, false, false));
    EXPECT_TRUE(desktop::ClickItem(store, extended, cursor, 3, false, false));
    // In multiple mode an arrow moves the caret alone, which does not count as a change of the
    // selection.
    EXPECT_FALSE(desktop::MoveCaret(store, multiple, cursor, 1, false, false));
    // The selection goes from item 3 to item 4; the same drag once more finds it there and answers
    // false.
    EXPECT_TRUE(desktop::DragToItem(store, single, cursor, 4, false));
    EXPECT_FALSE(desktop::DragToItem(store, single, cursor, 4, false));
}

TEST(ListBoxItemsTest, PackedItemsKeepTextDataAndSelectionThroughChanges) {
    // The items share the vector with a record in front of them. The fill value shows whether a
    // change to the items spills into those 16 bytes.
    std::vector<uint8_t> bytes(16, 0xAB); // a state record before the items
    // The items live in the caller's vector, which therefore has to outlive this object and grows
    // with each insert.
    desktop::ListBoxItems items(bytes, 16);
    EXPECT_EQ(items.Count(), 0);
    ASSERT_TRUE(items.Insert(0, "beta", 2));
    ASSERT_TRUE(items.Insert(0, "alpha", 1));
    ASSERT_TRUE(items.Insert(2, "", 3));
    // Inserting at an index moves the later items up, which gives alpha, the long text, beta and
    // the empty text. 300 characters is more than a length of one byte could count.
    ASSERT_TRUE(items.Insert(1, std::string(300, 'x'), 4));
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(items.Text(0), "alpha");
    EXPECT_EQ(items.Text(1), std::string(300, 'x'));
    EXPECT_EQ(items.Text(2), "beta");
    EXPECT_EQ(items.Text(3), "");
    EXPECT_EQ(items.Data(3), 3);
    // Marks beta, which slides from index 2 to 1 when the long text before it is erased; its
    // selection must move along with it.
    items.SetSelected(2, true);
    // The data of an item is signed and has to come back as it went in.
    items.SetData(0, -7);
    items.Erase(1);
    EXPECT_EQ(items.Text(1), "beta");
    EXPECT_TRUE(items.Selected(1));
    EXPECT_FALSE(items.Selected(0));
    EXPECT_EQ(items.Data(0), -7);
    EXPECT_EQ(bytes[0], 0xAB); // the record before the items is untouched
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

TEST(ListBoxItemsTest, GarbageOfRemovedTextsIsReclaimed) {
    std::vector<uint8_t> bytes;
    desktop::ListBoxItems items(bytes, 0);
    // Each round adds 20 texts of 200 characters and then erases all but the first item, so 50
    // rounds pass 200,000 characters through the list.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(items.Insert(items.Count(), std::string(200, char('a' + i)), i));
        // Erasing at index 1 spares item 0, so the very first text, the one of 'a', survives every
        // round while the bytes around it are moved.
        while (items.Count() > 1)
            items.Erase(1);
    }
    EXPECT_EQ(items.Text(0), std::string(200, 'a'));
    // At most 21 texts are alive at once, about 4200 characters. The bound leaves room for some
    // garbage but not for keeping all of it.
    EXPECT_LT(bytes.size(), 16000u); // not the 200 kB that every text ever added would take
}

TEST(ListBoxItemsTest, FullListRefusesMore) {
    std::vector<uint8_t> bytes;
    desktop::ListBoxItems items(bytes, 0);
    // Empty texts keep the items small, so it is the count that reaches its limit.
    for (int i = 0; i < desktop::ListBoxItems::max_count; ++i)
        ASSERT_TRUE(items.Insert(i, "", i));
    // A refused insert answers false and leaves the count as it was.
    EXPECT_FALSE(items.Insert(0, "one too many", 0));
    EXPECT_EQ(items.Count(), desktop::ListBoxItems::max_count);
}

TEST(ListBoxGeometryTest, ItemsAndScrolling) {
    EXPECT_EQ(desktop::WholeItems(104, 13), 8);
    EXPECT_EQ(desktop::WholeItems(12, 13), 0);
    // A page is at least one item, even where no whole item fits, so that paging still moves.
    EXPECT_EQ(desktop::PageItems(12, 13), 1);
    // The last page starts at 20 - 8 = 12. A list shorter than its window stays at 0 and does not
    // go negative.
    EXPECT_EQ(desktop::MaxTopIndex(20, 8), 12);
    EXPECT_EQ(desktop::MaxTopIndex(5, 8), 0);
    // Item 5 is the third one shown when item 3 is on top: it starts at (5 - 3) * 13 = 26 and ends
    // at 39.
    EXPECT_EQ(desktop::ItemBox(5, 3, 13, 100), (desktop::Box{0, 26, 100, 39}));
    // The way back: 27 / 13 gives 2 whole items, and with the top index 3 that is item 5.
    EXPECT_EQ(desktop::ItemAtY(27, 3, 13, 20), 5);
    EXPECT_EQ(desktop::ItemAtY(27, 3, 13, 5), -1); // below the last item
    // A point above the list needs its own check, because -1 / 13 is 0 in integer division and
    // would name the top item.
    EXPECT_EQ(desktop::ItemAtY(-1, 3, 13, 20), -1);
    // The least scrolling that shows the item.
    EXPECT_EQ(desktop::TopToShow(2, 5, 8, 20), 2);
    // With 5 on top the eight items 5 to 12 are visible, so 12 needs no scrolling, while 13 needs
    // one line more.
    EXPECT_EQ(desktop::TopToShow(12, 5, 8, 20), 5);
    EXPECT_EQ(desktop::TopToShow(13, 5, 8, 20), 6);
    EXPECT_EQ(desktop::TopToShow(25, 5, 8, 20), 5); // no such item
}

TEST(ListBoxGeometryTest, KeysClampToTheList) {
    EXPECT_EQ(desktop::KeyTarget(VK_DOWN, 3, 8, 20), 4);
    EXPECT_EQ(desktop::KeyTarget(VK_UP, 0, 8, 20), 0);
    // A page step is one less than the eight items shown, 3 + 7 = 10, so one item stays in view.
    // Upwards, 3 - 7 would be negative and is held at 0.
    EXPECT_EQ(desktop::KeyTarget(VK_NEXT, 3, 8, 20), 10);
    EXPECT_EQ(desktop::KeyTarget(VK_PRIOR, 3, 8, 20), 0);
    EXPECT_EQ(desktop::KeyTarget(VK_END, 3, 8, 20), 19);
    EXPECT_EQ(desktop::KeyTarget(VK_HOME, 3, 8, 20), 0);
    // The right arrow acts like the down arrow, and stops at the last item.
    EXPECT_EQ(desktop::KeyTarget(VK_RIGHT, 19, 8, 20), 19);
    // Answers -1 for a key that does not move the caret, and for any move in an empty list, so
    // callers must check before using it as an index.
    EXPECT_EQ(desktop::KeyTarget('A', 3, 8, 20), -1);
    EXPECT_EQ(desktop::KeyTarget(VK_DOWN, 0, 8, 0), -1);
}

TEST(ListBoxGeometryTest, WholeItemHeightsAndTabStops) {
    // 112 high with a one-pixel border: 110 of client is 8 lines of 13 and 6 pixels to spare.
    EXPECT_EQ(desktop::WholeItemHeight(112, 2, 13), 106);
    // The result of the line above goes through unchanged: 106 - 2 = 104 is exactly 8 lines of 13.
    EXPECT_EQ(desktop::WholeItemHeight(106, 2, 13), 106);
    EXPECT_EQ(desktop::WholeItemHeight(10, 2, 13), 10); // less than an item: kept
    EXPECT_EQ(desktop::DialogUnitsToPixels(10, 6), 15);
    EXPECT_EQ(desktop::DialogUnitsToPixels(32, 6), 48);
    // A horizontal dialog unit is a quarter of the average character width. 10 * 5 / 4 is 12.5,
    // which is rounded up to 13 and not cut to 12.
    EXPECT_EQ(desktop::DialogUnitsToPixels(10, 5), 13);
}

} // namespace

// TaskListTest.cpp: which windows the task list holds, in which order, and what its lines are.
#include "model/TaskList.h"

#include "settings/Settings.h"
#include "tests/support/DesktopTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TaskListTest : public testsupport::DesktopTest {
  protected:
    TaskListTest() {
        Settings.SortTasks = 0;
        Settings.PlaceInvisible = 0;
        CurrentShowInvisible = false;
    }
    ~TaskListTest() override {
        ReleaseTaskList();
        ReleaseSelection();
    }

    // Titles of the list, in list order.
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (TaskEntry* e = TaskList; e; e = e->next) {
            char title[256];
            GetWindowText(e->window, title, sizeof title);
            titles.push_back(title);
        }
        return titles;
    }

    // One application per title, created in the order given: the last is in front.
    void Apps(const std::vector<std::string>& titles, const std::string& extra = "") {
        std::string text = "task t module=T\n";
        for (size_t i = 0; i < titles.size(); ++i)
            text += "window w" + std::to_string(i) + " task=t title=\"" + titles[i] + "\"\n";
        built = Build(text + extra);
    }

    desktop::BuiltDesktop built;
};

TEST_F(TaskListTest, ListsTitledUnownedTopLevelWindowsInZOrder) {
    built = Build(R"(
task t module=T
window doc    task=t title="Letter"
window child  task=t title="Ruler" parent=doc
window owned  task=t title="Find" owner=doc popup
window blank  task=t title=""
window popup  task=t title="Palette" popup
window front  task=t title="Notes"
)");
    BuildTaskList(0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Notes", "Palette", "Letter"}));
    ReleaseTaskList();
    BuildTaskList(built.windows["popup"]);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Notes", "Letter"}));
}

TEST_F(TaskListTest, EmptyDesktopGivesAnEmptyList) {
    BuildTaskList(0);
    ApplyTaskOrder();
    EXPECT_EQ(TaskList, nullptr);
    EXPECT_EQ(ActiveShownIndex(), 0);
}

TEST_F(TaskListTest, SortFoldsOnlyAsciiLettersAndKeepsEqualsInZOrder) {
    // Created in this order, so the Z order (front first) is the reverse.
    // The description is UTF-8; the titles on the desktop are code page 1252 (Ä 0xC4, ä 0xE4).
    Apps({"beta", "\xC3\xA4rger", "BETA", "\xC3\x84pfel", "_under", "Alpha", "Alp", "zulu"});
    struct Case {
        int16_t sort;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, {"Alp", "Alpha", "BETA", "beta", "zulu", "_under", "\xC4pfel", "\xE4rger"}},
        {2, {"\xE4rger", "\xC4pfel", "_under", "zulu", "BETA", "beta", "Alpha", "Alp"}},
        {3, {"\xE4rger", "\xC4pfel", "_under", "zulu", "BETA", "beta", "Alpha", "Alp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        Settings.SortTasks = c.sort;
        BuildTaskList(0);
        ApplyTaskOrder();
        EXPECT_EQ(Titles(), c.expected);
        ReleaseTaskList();
    }
}

TEST_F(TaskListTest, LongTitlesCompareOnTheirFirst255Characters) {
    std::string base(255, 'M');
    Apps({base + "B", base + "A"});
    Settings.SortTasks = 1;
    BuildTaskList(0);
    ApplyTaskOrder();
    // Equal in their first 255 characters: the Z order stays (A was created last: in front).
    ASSERT_NE(TaskList, nullptr);
    EXPECT_EQ(TaskList->window, built.windows["w1"]);
    EXPECT_EQ(CompareTitles("abc", "ABC"), 0);
    EXPECT_LT(CompareTitles("Ab", "Abc"), 0);
}

TEST_F(TaskListTest, PlaceInvisibleWithAndWithoutSorting) {
    Apps({"d", "C", "b", "A"}, "");
    struct Case {
        int16_t place, sort;
        bool hidden; // C and A hidden; else every window visible
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, 0, true, {"A", "b", "C", "d"}},  {1, 0, true, {"A", "C", "b", "d"}},
        {2, 0, true, {"b", "d", "A", "C"}},  {7, 0, true, {"b", "d", "A", "C"}},
        {1, 2, true, {"C", "A", "d", "b"}},  {2, 1, true, {"b", "d", "A", "C"}},
        {1, 0, false, {"A", "b", "C", "d"}}, {1, 1, false, {"A", "b", "C", "d"}},
        {2, 0, false, {"A", "b", "C", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place << "/" << c.sort << "/" << c.hidden);
        for (const char* id : {"w1", "w3"}) // C, A
            ShowWindow(built.windows[id], c.hidden ? SW_HIDE : SW_SHOWNA);
        Settings.PlaceInvisible = c.place;
        Settings.SortTasks = c.sort;
        BuildTaskList(0);
        ApplyTaskOrder();
        EXPECT_EQ(Titles(), c.expected);
        ReleaseTaskList();
    }
}

TEST_F(TaskListTest, ShownIndexesSkipInvisibleEntriesUnlessShown) {
    Apps({"d", "c", "b", "a"});               // Z order a, b, c, d
    ShowWindow(built.windows["w2"], SW_HIDE); // b
    BuildTaskList(0);
    ActiveAtEnumeration = built.windows["w1"]; // c: a, [b hidden], c → line 1
    EXPECT_EQ(ActiveShownIndex(), 1);
    EXPECT_EQ(WindowAtShownIndex(1), built.windows["w1"]);
    EXPECT_EQ(WindowAtShownIndex(3), 0); // outside the shown entries
    EXPECT_EQ(WindowAtShownIndex(-1), 0);
    CurrentShowInvisible = true;
    EXPECT_EQ(ActiveShownIndex(), 2);
    EXPECT_EQ(WindowAtShownIndex(1), built.windows["w2"]);
}

TEST_F(TaskListTest, ActiveWindowNotListedOrNotShown) {
    built = Build(R"(
task t module=T
window doc  task=t title="Letter"
window last task=t title="Zed" hidden
window find task=t title="Find" owner=doc popup
)");
    SetActiveWindow(built.windows["find"]); // an owned dialog: not listed
    BuildTaskList(0);
    EXPECT_EQ(ActiveShownIndex(), 0);
    ReleaseTaskList();
    // The active window hidden, with no shown entry after it: one past the last line.
    Settings.PlaceInvisible = 2;
    ActiveAtEnumeration = 0;
    BuildTaskList(0);
    ApplyTaskOrder();
    ActiveAtEnumeration = built.windows["last"];
    EXPECT_EQ(ActiveShownIndex(), 1);
}

TEST_F(TaskListTest, SelectionTests) {
    EXPECT_TRUE(IsNotSelected(0));
    Selection.values = new int16_t[2]{1, 3};
    Selection.count = 2;
    EXPECT_FALSE(IsNotSelected(3));
    EXPECT_TRUE(IsNotSelected(2));
    ReleaseSelection();
    EXPECT_EQ(Selection.count, 0);
    EXPECT_TRUE(IsNotSelected(1));
}

} // namespace

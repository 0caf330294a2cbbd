// ListBoxDirectoryTest.cpp: LB_DIR and CB_DIR over drives of the desktop: which entries of a folder
// are listed for each attribute, how they are named, and what a bad specification answers.
#include "desktop/controls/ListBoxDirectory.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Programs.h"
#include "platform/Windows.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(DosPatternTest, WildcardsMatchWithoutCase) {
    // The rows with "readme" show that "*.*" and "*." also match a name without a dot, while
    // "calc" does not match "calc.exe": an extension must be asked for.
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"calc.exe", "*.exe", true},     {"CALC.EXE", "*.exe", true},  {"calc.exe", "*.*", true},
        {"readme", "*.*", true},         {"readme", "*.", true},       {"calc.exe", "c?lc.*", true},
        {"calc.exe", "*.com", false},    {"calc.exe", "calc", false},  {"a.b.c", "*.c", true},
        {"notepad.exe", "n*d.e*", true}, {"notepad.exe", "x*", false}, {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::MatchesDosPattern(c.name, c.pattern), c.match)
            << c.name << " ~ " << c.pattern;
}

class ListBoxDirectoryTest : public ::testing::Test {
  protected:
    // Lays out the folders first, then the desktop whose drives D and E point at them, then a
    // current task and a parent window. The names cover mixed case, a leading dot that counts as
    // hidden, a read-only file and a letter beyond ASCII.
    ListBoxDirectoryTest() {
        fs::path d = m_folder / "d";
        fs::create_directories(d / "apps" / "deeper");
        fs::create_directories(m_folder / "e");
        for (const char* name : {"CALC.EXE", "notepad.exe", "readme.txt", ".profile", "locked.exe",
                                 "\xC3\x9C"
                                 "bel.exe"})
            std::ofstream(d / name) << "x";
        std::ofstream(d / "apps" / "tool.exe") << "x";
        // Taking the owner's write permission away is what makes the file read-only to the
        // listing.
        fs::permissions(d / "locked.exe", fs::perms::owner_write, fs::perm_options::remove);
        desktop::DesktopConfig config;
        config.win_ini = m_folder / "WIN.INI";
        config.drives = {{'D', d}, {'E', m_folder / "e"}};
        m_scope = std::make_unique<desktop::DesktopScope>(config);
        // The task is made current before the first CreateWindow, so that the windows have a task
        // to belong to.
        HTASK task = desktop::CreateSimulatedTask(m_scope->GetDesktop(), "FILES", false);
        m_scope->GetDesktop().Tasks().Find(task)->simulated = false;
        m_scope->GetDesktop().Tasks().SetCurrent(task);
        m_parent = CreateWindow("Static", "", WS_POPUP, 0, 0, 300, 200, 0, 0, 0, nullptr);
    }
    // Gives the write permission back before the members are destroyed, since some systems refuse
    // to delete a read-only file.
    ~ListBoxDirectoryTest() override {
        fs::permissions(m_folder / "d" / "locked.exe", fs::perms::owner_write,
                        fs::perm_options::add);
    }
    // The list is unsorted unless LBS_SORT is passed, so the items show the order in which LB_DIR
    // added them.
    HWND List(DWORD style = 0) {
        return CreateWindow("ListBox", "", WS_CHILD | style, 0, 0, 200, 150, m_parent, 100, 0,
                            nullptr);
    }
    std::vector<std::string> Items(HWND lb) {
        std::vector<std::string> items;
        int count = static_cast<int>(SendMessage(lb, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is told no size, so every listed name has to fit in these 64 bytes with
            // its zero.
            char buffer[64] = {};
            SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            items.emplace_back(buffer);
        }
        return items;
    }
    // Answers the index of the last item added and not a count, or LB_ERR.
    LRESULT Dir(HWND lb, UINT attributes, const char* spec) {
        return SendMessage(lb, LB_DIR, attributes, reinterpret_cast<LPARAM>(spec));
    }

    // Declared before the scope so that it is destroyed after it: the desktop goes before the
    // folders its drives stand on.
    testsupport::TempFolder m_folder;
    std::unique_ptr<desktop::DesktopScope> m_scope;
    HWND m_parent = 0;
};

TEST_F(ListBoxDirectoryTest, FilesThatCanBeWrittenInLowerCase) {
    HWND lb = List();
    // Three files match, at indices 0 to 2, so the answer is 2. The read-only locked.exe is left
    // out, and the capital Ü, DC, comes back as the small FC.
    EXPECT_EQ(Dir(lb, DDL_READWRITE, "D:\\*.exe"), 2);
    EXPECT_EQ(Items(lb), (std::vector<std::string>{"calc.exe", "notepad.exe",
                                                   "\xFC"
                                                   "bel.exe"}));
}

TEST_F(ListBoxDirectoryTest, AttributesAddReadOnlyHiddenFoldersAndDrives) {
    HWND lb = List();
    Dir(lb, DDL_READONLY | DDL_HIDDEN | DDL_DIRECTORY | DDL_DRIVES, "D:\\*.*");
    // Files come first, by name, then folders, then drives. The root of a drive has no "[..]".
    EXPECT_EQ(Items(lb), (std::vector<std::string>{".profile", "calc.exe", "locked.exe",
                                                   "notepad.exe", "readme.txt",
                                                   "\xFC"
                                                   "bel.exe",
                                                   "[apps]", "[-d-]", "[-e-]"}));
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    // With DDL_EXCLUSIVE the ordinary file tool.exe is not listed, and a folder below the root
    // offers its parent.
    Dir(lb, DDL_DIRECTORY | DDL_EXCLUSIVE, "D:\\APPS\\*.*");
    EXPECT_EQ(Items(lb), (std::vector<std::string>{"[..]", "[deeper]"}));
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    Dir(lb, DDL_DRIVES | DDL_EXCLUSIVE, "*.*");
    EXPECT_EQ(Items(lb), (std::vector<std::string>{"[-d-]", "[-e-]"}));
}

TEST_F(ListBoxDirectoryTest, SortedListPutsFilesFoldersAndDrivesInThatOrder) {
    HWND lb = List(LBS_SORT);
    Dir(lb, DDL_DRIVES | DDL_DIRECTORY, "D:\\*.txt");
    // The sort decides here, not the order of adding. Letters compare as capitals, which puts R
    // before the bracket, and the hyphen sorts before A, so drives stand ahead of folders.
    EXPECT_EQ(Items(lb), (std::vector<std::string>{"readme.txt", "[-d-]", "[-e-]", "[apps]"}));
}

TEST_F(ListBoxDirectoryTest, RelativeSpecificationsUseTheCurrentDirectory) {
    HWND lb = List();
    // A specification without drive or folder is looked up here, so only tool.exe is found, at
    // index 0.
    ASSERT_TRUE(m_scope->GetDesktop().Files().SetCurrentDirectory("D:\\APPS"));
    EXPECT_EQ(Dir(lb, DDL_READWRITE, "*.exe"), 0);
    EXPECT_EQ(Items(lb), (std::vector<std::string>{"tool.exe"}));
}

TEST_F(ListBoxDirectoryTest, FoldersThatCannotBeListedAnswerAnError) {
    HWND lb = List();
    // An unknown drive, a missing folder and a pattern without a match all give the same answer,
    // and none of them leaves an item behind.
    EXPECT_EQ(Dir(lb, DDL_READWRITE, "Q:\\*.*"), LB_ERR);
    EXPECT_EQ(Dir(lb, DDL_READWRITE, "D:\\NOWHERE\\*.*"), LB_ERR);
    EXPECT_EQ(Dir(lb, DDL_READWRITE, "D:\\*.com"), LB_ERR); // nothing added
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxDirectoryTest, ComboBoxListsThroughItsList) {
    HWND combo = CreateWindow("ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 150, 100, m_parent,
                              1136, 0, nullptr);
    // CB_DIR answers like LB_DIR: two drives are added, so the last index is 1 and the count 2.
    EXPECT_EQ(
        SendMessage(combo, CB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*")), 1);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
}

} // namespace

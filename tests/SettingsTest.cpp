// SettingsTest.cpp: the options in [Plenwick], the Position key and the history trimming.
#include "settings/Settings.h"

#include "tests/support/DesktopTest.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks how the options travel between the [Plenwick] section of the test's own WIN.INI and the
// global Settings, SavedPosition and Current... twins. A test writes the file as raw text or sets
// the globals, calls the load, save, position or trim function, and then compares the other side,
// often byte for byte. As the globals outlive a test, the fixture first fills them with values
// that loading has to replace. ReadFile and WriteFile work in binary mode, so line ends are
// compared exactly as they are stored.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Get(const char* key) {
    char buffer[256];
    GetProfileString(ProfileSection, key, "<none>", buffer, sizeof buffer);
    return buffer;
}

// With a null key, GetProfileString returns the names of all keys in file order, each ended by a
// zero, with one more zero after the last. The loop steps over one name and its zero at a time and
// stops at the empty name.
std::vector<std::string> KeysOfSection() {
    char buffer[4096];
    GetProfileString(ProfileSection, nullptr, "", buffer, sizeof buffer);
    std::vector<std::string> names;
    for (const char* name = buffer; *name; name += lstrlen(name) + 1)
        names.emplace_back(name);
    return names;
}

// Every test starts from the program's state before LoadSettings, with something else in the
// way: globals that a previous test left changed.
class SettingsTest : public testsupport::DesktopTest {
  protected:
    SettingsTest() {
        // Each value is the opposite of its default or, for the numbers, a 9 that is no default,
        // so a field that LoadSettings forgets to set shows up. The order is that of the record's
        // fields: eight flags, then five numbers.
        Settings = SettingsRecord{false, true, true, true, true, true, true, false, 9, 9, 9, 9, 9};
        CurrentShowInvisible = CurrentArrangeOnlySelected = CurrentFullDialog = true;
        SavedPosition = {-99, -99, true};
    }
};

TEST_F(SettingsTest, MissingSectionGivesEveryDefault) {
    // The same key names under another section must not be picked up.
    WriteFile(WinIni(), "[Other]\nShowIcons=0\nSortTasks=2\nPosition=1,2\n");
    LoadSettings();

    EXPECT_TRUE(Settings.ShowIcons);
    EXPECT_FALSE(Settings.ShowInvisible);
    EXPECT_FALSE(Settings.ShowFullDialog);
    EXPECT_FALSE(Settings.ArrangeOnlySelected);
    EXPECT_FALSE(Settings.MinimizeOthers);
    EXPECT_FALSE(Settings.CloseOnlyIfSwitchingTasks);
    EXPECT_FALSE(Settings.SavePosition);
    EXPECT_TRUE(Settings.UsePatternInDialogs);
    EXPECT_EQ(Settings.SortTasks, 0);
    EXPECT_EQ(Settings.PlaceInvisible, 0);
    EXPECT_EQ(Settings.TasksInListbox1, 5);
    EXPECT_EQ(Settings.TasksInListbox2, 8);
    EXPECT_EQ(Settings.HistoryLength, 8);
    EXPECT_FALSE(CurrentShowInvisible);
    EXPECT_FALSE(CurrentArrangeOnlySelected);
    EXPECT_FALSE(CurrentFullDialog);
    // Without a Position key only the flag is certain to change; PositionValues shows what happens
    // to the coordinates.
    EXPECT_FALSE(SavedPosition.valid);
    EXPECT_TRUE(ReadBoolSetting("UseCtl3D", true));
    // Loading only reads: defaults are not written back into the file.
    EXPECT_EQ(ReadFile(WinIni()), "[Other]\nShowIcons=0\nSortTasks=2\nPosition=1,2\n");
}

// Exactly "1" and "0" are understood. For any other text here the caller's default comes back,
// which is why the two expected columns differ in those rows.
TEST_F(SettingsTest, BooleanKeysReadOnlyOneAndZero) {
    struct Case {
        const char* value;
        bool with_default_false;
        bool with_default_true;
    };
    const Case cases[] = {
        {"1", true, true},           {"0", false, false},
        {"yes", false, true},        {"TRUE", false, true},
        {"", false, true},           {"01", false, true},
        {"1000000000", false, true}, {"10000000000", false, true}, // 11 characters: cut to 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(WriteProfileString(ProfileSection, "Flag", c.value), TRUE);
        EXPECT_EQ(ReadBoolSetting("Flag", false), c.with_default_false);
        EXPECT_EQ(ReadBoolSetting("Flag", true), c.with_default_true);
    }
    EXPECT_FALSE(ReadBoolSetting("Absent", false));
    EXPECT_TRUE(ReadBoolSetting("Absent", true));
}

// The values differ from the defaults wherever they can be understood. The three twins take the
// values of ShowInvisible, ArrangeOnlySelected and ShowFullDialog.
TEST_F(SettingsTest, LoadSettingsReadsEveryKeyAndSetsTheTwins) {
    WriteFile(WinIni(), "[Plenwick]\nShowIcons=yes\nShowInvisible=1\nShowFullDialog=1\n"
                        "ArrangeOnlySelected=1\nMinimizeOthers=1\nCloseOnlyIfSwitchingTasks=1\n"
                        "SavePosition=1\nUsePatternInDialogs=0\nSortTasks=3\nPlaceInvisible=7\n"
                        "TasksInListbox1=99\nTasksInListbox2=-2\nHistoryLength=0\n");
    LoadSettings();

    EXPECT_TRUE(Settings.ShowIcons); // "yes" is not understood: the default
    EXPECT_TRUE(Settings.ShowInvisible);
    EXPECT_TRUE(Settings.ShowFullDialog);
    EXPECT_TRUE(Settings.ArrangeOnlySelected);
    EXPECT_TRUE(Settings.MinimizeOthers);
    EXPECT_TRUE(Settings.CloseOnlyIfSwitchingTasks);
    EXPECT_TRUE(Settings.SavePosition);
    EXPECT_FALSE(Settings.UsePatternInDialogs);
    EXPECT_EQ(Settings.SortTasks, 3); // taken as it comes, no range test
    EXPECT_EQ(Settings.PlaceInvisible, 7);
    EXPECT_EQ(Settings.TasksInListbox1, 99);
    EXPECT_EQ(Settings.TasksInListbox2, -2);
    EXPECT_EQ(Settings.HistoryLength, 0);
    EXPECT_TRUE(CurrentShowInvisible);
    EXPECT_TRUE(CurrentArrangeOnlySelected);
    EXPECT_TRUE(CurrentFullDialog);
}

// The text is split at the comma and x is converted first. Without a comma neither number is
// touched. If x fails it becomes 0 and y is not tried, as with "100 ,200", where the space after
// the number is refused. If only y fails, x keeps its new value and y becomes 0. In every failing
// case valid ends up false.
TEST_F(SettingsTest, PositionValues) {
    // A value that none of the texts produces, so it can only mean that the coordinate was not
    // written.
    constexpr int16_t unchanged = -99;
    struct Case {
        const char* text;
        int16_t x;
        int16_t y;
        bool valid;
    };
    // 70000 does not fit in 16 bits and wraps: 70000 - 65536 = 4464. It still counts as valid.
    const Case cases[] = {
        {"100,200", 100, 200, true},       {"100, 200", 100, 200, true},
        {"100 ,200", 0, unchanged, false}, {"100", unchanged, unchanged, false},
        {",200", 0, unchanged, false},     {"100,", 100, 0, false},
        {"100,2x", 100, 0, false},         {"$64,-5", 100, -5, true},
        {"70000,5", 4464, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(WinIni(), std::string("[Plenwick]\nPosition=") + c.text + "\n");
        // Set again for each row, since the previous load has changed it. Starting with valid as
        // true proves that a bad text clears the flag.
        SavedPosition = {unchanged, unchanged, true};
        LoadSettings();
        EXPECT_EQ(SavedPosition.x, c.x);
        EXPECT_EQ(SavedPosition.y, c.y);
        EXPECT_EQ(SavedPosition.valid, c.valid);
    }
}

// The text is read as a 32-bit number, decimal or hexadecimal after a $, and the low 16 bits are
// kept as a signed value. So 65535 gives -1, and 2147483647, which is $7FFFFFFF, gives -1 too. Too
// large for 32 bits is a failure, but leading zeros do not count towards the size. Spaces may come
// before the sign or number, not after or within it, and a tab is refused.
TEST_F(SettingsTest, PositionNumberConversion) {
    struct Case {
        const char* text;
        BOOL ok;
        int16_t value;
    };
    const Case cases[] = {
        {"0", TRUE, 0},
        {"  +12", TRUE, 12},
        {"-$10", TRUE, -16},
        {"$fF", TRUE, 255},
        {"$FFFFFFFF", TRUE, -1},
        {"$100000000", FALSE, 0},
        {"$0000000000001", TRUE, 1},
        {"2147483647", TRUE, -1},
        {"2147483648", FALSE, 0},
        {"-2147483648", TRUE, 0},
        {"-2147483649", FALSE, 0},
        {"99999999999999999999999", FALSE, 0},
        {"00000000000000000000042", TRUE, 42},
        {"65535", TRUE, -1},
        {"32768", TRUE, -32768},
        {"12 ", FALSE, 0},
        {"1 2", FALSE, 0},
        {"- 1", FALSE, 0},
        {"+-1", FALSE, 0},
        {"", FALSE, 0},
        {"   ", FALSE, 0},
        {"-", FALSE, 0},
        {"$", FALSE, 0},
        {"$g", FALSE, 0},
        {"\t1", FALSE, 0},
        {"1a", FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 77 to show that a failed conversion stores 0 rather than leaving the variable
        // alone.
        int16_t value = 77;
        EXPECT_EQ(ParsePositionNumber(c.text, &value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(SettingsTest, PositionIsWrittenSignedAndReadsBack) {
    // The valid flag is false here, and WritePosition writes the numbers all the same.
    SavedPosition = {-4, 120, false};
    WritePosition();
    EXPECT_EQ(Get("Position"), "-4,120");

    // Both ends of the 16-bit range must survive the trip through text. The position is cleared
    // before loading, so the values can only come from the file.
    SavedPosition = {-32768, 32767, true};
    WritePosition();
    EXPECT_EQ(Get("Position"), "-32768,32767");
    SavedPosition = {0, 0, false};
    LoadSettings();
    EXPECT_EQ(SavedPosition.x, -32768);
    EXPECT_EQ(SavedPosition.y, 32767);
    EXPECT_TRUE(SavedPosition.valid);
}

// The file order is not the record's order: UsePatternInDialogs is the last flag in the record but
// is written after PlaceInvisible. Saving with SavePosition on writes that flag only, not a
// Position key.
TEST_F(SettingsTest, SaveSettingsWritesTheThirteenKeysInOrder) {
    Settings = SettingsRecord{true, false, true, false, true, false, true, false, 3, -7, 30, 1, 20};
    // It contradicts Settings.ShowInvisible, which is false, so the 0 expected in the file shows
    // which of the two was saved.
    CurrentShowInvisible = true; // twins are never saved
    SaveSettings();

    const std::vector<std::string> expected = {
        "ShowIcons",           "ShowInvisible",   "ShowFullDialog",
        "ArrangeOnlySelected", "MinimizeOthers",  "CloseOnlyIfSwitchingTasks",
        "SavePosition",        "SortTasks",       "PlaceInvisible",
        "UsePatternInDialogs", "TasksInListbox1", "TasksInListbox2",
        "HistoryLength"};
    EXPECT_EQ(KeysOfSection(), expected);
    EXPECT_EQ(ReadFile(WinIni()), "[Plenwick]\r\nShowIcons=1\r\nShowInvisible=0\r\n"
                                  "ShowFullDialog=1\r\nArrangeOnlySelected=0\r\n"
                                  "MinimizeOthers=1\r\nCloseOnlyIfSwitchingTasks=0\r\n"
                                  "SavePosition=1\r\nSortTasks=3\r\nPlaceInvisible=-7\r\n"
                                  "UsePatternInDialogs=0\r\nTasksInListbox1=30\r\n"
                                  "TasksInListbox2=1\r\nHistoryLength=20\r\n");
}

// Keys that SaveSettings does not own keep their text, their place and even their bare line feeds;
// the new keys follow after them.
TEST_F(SettingsTest, SaveSettingsLeavesTheOtherKeysAlone) {
    const std::string before = "[Plenwick]\nUseCtl3D=0\nPosition=1,2\nCommand1=notepad.exe\n";
    WriteFile(WinIni(), before);
    LoadSettings();
    SaveSettings();
    std::string after = ReadFile(WinIni());
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(Get("UseCtl3D"), "0");
    // The three keys that were there plus the thirteen of SaveSettings.
    EXPECT_EQ(KeysOfSection().size(), 3u + 13u);
}

// TrimCommandHistory takes the old length and then the new one, and deletes the keys from new + 1
// up to old. Going from 8 to 3 removes Command4 to Command8; Command9 and Command10 lie above the
// old length and stay.
TEST_F(SettingsTest, LoweringTheHistoryDeletesTheKeysAboveTheNewLengthOfItsSectionOnly) {
    for (int i = 1; i <= 10; ++i) {
        char key[16], value[16];
        wsprintf(key, "Command%d", i);
        wsprintf(value, "prog%d.exe", i);
        WriteProfileString(ProfileSection, key, value);
    }
    // Another program's section after ours, with keys of the same names: never touched.
    const std::string other = "\r\n[Other]\r\nCommand4=theirs\r\ncommand8=theirs\r\n";
    WriteFile(WinIni(), ReadFile(WinIni()) + other);
    const std::string all = ReadFile(WinIni());
    TrimCommandHistory(3, 8); // raised: nothing is written
    EXPECT_EQ(ReadFile(WinIni()), all);

    TrimCommandHistory(8, 3);
    const std::vector<std::string> expected = {"Command1", "Command2", "Command3", "Command9",
                                               "Command10"};
    EXPECT_EQ(KeysOfSection(), expected);
    EXPECT_EQ(Get("Command9"), "prog9.exe");
    const std::string after = ReadFile(WinIni());
    // Stops the test before the subtraction below could wrap around if the file came out shorter
    // than the other section.
    ASSERT_GE(after.size(), other.size());
    EXPECT_EQ(after.substr(after.size() - other.size()), other);
}

} // namespace

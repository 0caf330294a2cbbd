// RunDialogTest.cpp: the Run dialog: its history menu, real starts with their working folders,
// the command history they record, and failed starts that keep the dialog open.
#include "shell/RunDialog.h"

#include "appearance/ProgramInstance.h"
#include "desktop/menus/PopupLayout.h"
#include "desktop/menus/PopupWindow.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RecorderDrive.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::InputScript;
using Texts = std::vector<std::string>;

constexpr char PROGRAMS_PATTERN[] = "*.exe;*.pif;*.com;*.bat"; // the field's text when it opens

HWND Dialog() {
    return GetActiveWindow(); // an open menu or message box does not take it from the dialog
}

std::string FieldText() {
    char text[256] = {};
    GetDlgItemText(Dialog(), edt1, text, sizeof text);
    return text;
}

// The open popup menu windows, front first.
std::vector<HWND> PopupWindows() {
    std::vector<HWND> found;
    char name[32];
    for (HWND w : testsupport::TopLevelOrder())
        if (GetClassName(w, name, sizeof name) && std::string(name) == desktop::popup_menu_class)
            found.push_back(w);
    return found;
}

// One item of a popup menu as a user reads it.
struct ShownItem {
    std::string text;
    UINT id;
    UINT state; // MF_DISABLED, MF_GRAYED, MF_SEPARATOR
    bool operator==(const ShownItem&) const = default;
};

void PrintTo(const ShownItem& item, std::ostream* out) {
    *out << '{' << '"' << item.text << "\", " << item.id << ", 0x" << std::hex << item.state
         << std::dec << '}';
}

std::vector<ShownItem> ItemsOf(HMENU menu) {
    std::vector<ShownItem> items;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        auto position = static_cast<UINT>(i);
        char text[256] = {};
        GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        items.push_back({text, GetMenuItemID(menu, i),
                         static_cast<UINT>(state & (MF_DISABLED | MF_GRAYED | MF_SEPARATOR))});
    }
    return items;
}

// The screen point in the middle of an item of an open popup menu.
POINT MenuItemPoint(HWND popup, size_t index) {
    desktop::PopupLayout layout = desktop::LayOutPopup(
        *desktop::Desktop::The().Menus().Find(desktop::PopupWindowMenu(popup)));
    const desktop::Box& row = layout.items.at(index);
    POINT point{static_cast<int16_t>((row.left + row.right) / 2),
                static_cast<int16_t>((row.top + row.bottom) / 2)};
    ClientToScreen(popup, &point);
    return point;
}

// The screen point in the middle of the file list's item with this text.
POINT FileListPoint(const std::string& name) {
    HWND list = GetDlgItem(Dialog(), lst1);
    for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (name == text) {
            RECT rect{};
            SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(&rect));
            POINT point{static_cast<int16_t>((rect.left + rect.right) / 2),
                        static_cast<int16_t>((rect.top + rect.bottom) / 2)};
            ClientToScreen(list, &point);
            return point;
        }
    }
    ADD_FAILURE() << name << " is not in the file list";
    return {};
}

// The program as it runs the Run dialog: its module and task, the element class registered, and
// drive C: over a folder that holds copies of the start recorder.
class RunDialogTest : public ::testing::Test, protected testsupport::RecorderDrive {
  protected:
    RunDialogTest() : RecorderDrive(PLENWICK_START_RECORDER) {
        fs::create_directories(temp / "home");
        desktop::DesktopConfig config = testsupport::TestDesktopConfig(temp);
        config.drives = {{'C', temp / "root"}, {'H', temp / "home"}};
        scope.emplace(config);
        testsupport::EnterPlenwick();
        Settings = DefaultSettings();
    }
    ~RunDialogTest() override { HInstance = 0; }

    desktop::Desktop& Desk() { return scope->GetDesktop(); }

    // Replaces the whole section with these entries as Command1, Command2 ...
    static void WriteHistory(const Texts& entries) {
        WriteProfileString(ProfileSection, nullptr, nullptr);
        for (size_t i = 0; i < entries.size(); ++i)
            WriteProfileString(ProfileSection, ("Command" + std::to_string(i + 1)).c_str(),
                               entries[i].c_str());
    }
    // Command1 onwards, up to the last key that holds a value (gaps read as "").
    static Texts History() {
        Texts entries;
        for (int i = 1; i <= 30; ++i) {
            char value[256] = {};
            GetProfileString(ProfileSection, ("Command" + std::to_string(i)).c_str(), "", value,
                             sizeof value);
            entries.push_back(value);
        }
        while (!entries.empty() && entries.back().empty())
            entries.pop_back();
        return entries;
    }
    std::string IniBytes() const {
        std::ifstream in(temp / "WIN.INI", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // The folder in which the started recorder ran. Call it only once a start has succeeded:
    // opening the FIFO waits for the program, which ShellExecute has already seen start.
    std::string StartedIn() {
        std::vector<std::string> lines = Recorded();
        return lines.empty() ? "" : lines.front();
    }
    // Where a started program runs: a folder of drive C: ("" its root), or (nullptr)
    // Plenwick's own folder.
    std::string HostFolder(const char* on_c) const {
        if (!on_c)
            return fs::current_path().string();
        return (*on_c ? temp / "root" / on_c : temp / "root").string();
    }

    // Runs the dialog in the folder; the script must close it.
    void RunIn(const char* folder) {
        ASSERT_TRUE(Desk().Files().SetCurrentDirectory(folder));
        ShowRunDialog();
    }

    std::optional<desktop::DesktopScope> scope;
};

TEST_F(RunDialogTest, OpensRetitledWithTheCommandLabelAndCancelStartsNothing) {
    WriteHistory({"one"});
    std::string ini = IniBytes();
    InputScript script(Desk());
    script
        .Then([] {
            char caption[64] = {};
            GetWindowText(Dialog(), caption, sizeof caption);
            EXPECT_STREQ(caption, "Run");
            char label[64] = {};
            GetDlgItemText(Dialog(), stc3, label, sizeof label);
            EXPECT_STREQ(label, "&Command:");
            char filter[64] = {};
            SendDlgItemMessage(Dialog(), cmb1, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(filter));
            EXPECT_STREQ(filter, "All files");
            EXPECT_EQ(FieldText(), PROGRAMS_PATTERN);
            EXPECT_TRUE(GetWindowLong(Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST);
            EXPECT_FALSE(IsWindowVisible(GetWindow(Dialog(), GW_OWNER))); // the hidden owner
        })
        .Key(VK_ESCAPE);
    RunIn("C:\\apps");
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(IniBytes(), ini);
}

// A right click on the command field offers the history; choosing an entry puts it in the field
// and starts nothing.
TEST_F(RunDialogTest, TheHistoryMenuListsTheEntriesAndRecallsTheChosenOne) {
    struct Case {
        int16_t length;         // HistoryLength
        int entries;            // Command1 to Command(entries) are "command 1" ...
        int listed;             // entries the menu offers
        const char* after_last; // the field after choosing the last one listed
    };
    const Case cases[] = {
        {8, 3, 3, "command 3"},
        {2, 3, 2, "command 2"},         // no further than HistoryLength
        {22, 21, 21, PROGRAMS_PATTERN}, // the 21st entry's id is past 1299: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "HistoryLength " << c.length);
        Settings.HistoryLength = c.length;
        Texts entries;
        for (int i = 1; i <= c.entries; ++i)
            entries.push_back("command " + std::to_string(i));
        WriteHistory(entries);
        std::string ini = IniBytes();
        POINT click{};
        HWND popup = 0;
        InputScript script(Desk());
        script
            .Click(
                [&] {
                    click = testsupport::CentreOf(GetDlgItem(Dialog(), edt1));
                    return click;
                },
                desktop::MouseButton::Right)
            .Then([&] {
                std::vector<HWND> popups = PopupWindows();
                ASSERT_EQ(popups.size(), 1u);
                popup = popups[0];
                std::vector<ShownItem> expected{{"< Command history >", 0, MF_DISABLED},
                                                {"", 0, MF_SEPARATOR}};
                for (int i = 1; i <= c.listed; ++i)
                    expected.push_back(
                        {entries[static_cast<size_t>(i - 1)], static_cast<UINT>(1279 + i), 0});
                EXPECT_EQ(ItemsOf(desktop::PopupWindowMenu(popup)), expected);
                RECT shown{};
                GetWindowRect(popup, &shown);
                EXPECT_EQ(shown.left, click.x - (shown.right - shown.left) / 2); // centred on it
            })
            .Click([&] { return MenuItemPoint(popup, static_cast<size_t>(c.listed + 1)); })
            .Then([&] {
                EXPECT_TRUE(PopupWindows().empty());
                EXPECT_EQ(FieldText(), c.after_last);
                EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), edt1));
            })
            .Key(VK_ESCAPE);
        RunIn("C:\\apps");
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(IniBytes(), ini); // nothing was started or recorded
    }
}

TEST_F(RunDialogTest, NoHistoryMenuWithoutEntriesOrOutsideTheField) {
    struct Case {
        const char* what;
        int16_t length;
        Texts history;
        int clicked; // the control right-clicked
    };
    const Case cases[] = {
        {"HistoryLength 0", 0, {"one"}, edt1},
        {"no Command1", 8, {}, edt1},
        {"an empty Command1", 8, {"", "two"}, edt1},
        {"on the file list", 8, {"one"}, lst1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings.HistoryLength = c.length;
        WriteHistory(c.history);
        InputScript script(Desk());
        script
            .Click([&] { return testsupport::CentreOf(GetDlgItem(Dialog(), c.clicked)); },
                   desktop::MouseButton::Right)
            .Then([] {
                EXPECT_TRUE(PopupWindows().empty());
                EXPECT_EQ(FieldText(), PROGRAMS_PATTERN);
            })
            .Key(VK_ESCAPE);
        RunIn("C:\\apps");
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

// A command with a backslash starts with no working folder of its own; a bare name starts in
// the folder the dialog shows, the bare drive for the root folder.
TEST_F(RunDialogTest, StartsTheProgramInTheRightFolderAndRecordsTheCommand) {
    struct Case {
        const char* folder;  // the dialog's folder
        const char* command; // typed, or picked from the file list
        bool picked;
        const char* started_in; // a folder of C:, or nullptr: Plenwick's own
    };
    const Case cases[] = {
        {"C:\\", "C:\\apps\\recorder.exe", false, nullptr},
        {"C:\\", "apps\\recorder.exe", false, nullptr},
        {"C:\\apps", "\\top.exe", false, nullptr},
        {"C:\\apps", "recorder.exe", false, "apps"},
        {"C:\\apps", "recorder.exe", true, "apps"},
        {"C:\\", "top.exe", false, ""},
        {"C:\\", "top.exe", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.folder << " " << c.command << (c.picked ? " picked" : ""));
        WriteHistory({"earlier"});
        InputScript script(Desk());
        // Each run opens with an empty file buffer: no path of the run before is in the field.
        script.Then([] { EXPECT_EQ(FieldText(), PROGRAMS_PATTERN); });
        if (c.picked)
            script.Click([&] { return FileListPoint(c.command); })
                .Then([&] { EXPECT_EQ(FieldText(), c.command); })
                .ClickItem(IDOK);
        else
            script.Type(c.command).Key(VK_RETURN); // over the selected pattern
        RunIn(c.folder);
        ASSERT_EQ(script.Remaining(), 0u); // it closed: the start succeeded
        EXPECT_EQ(StartedIn(), HostFolder(c.started_in));
        EXPECT_EQ(History(), (Texts{c.command, "earlier"}));
    }
}

TEST_F(RunDialogTest, AStartRecordsTheCommandAsTheNewestEntry) {
    const Texts eight{"one", "two", "three", "four", "five", "six", "seven", "eight"};
    struct Case {
        const char* what;
        int16_t length;
        Texts before;
        Texts after; // after starting "recorder.exe" in C:\apps
    };
    const Case cases[] = {
        {"HistoryLength 0 records nothing", 0, {"one", "two"}, {"one", "two"}},
        {"HistoryLength 1 overwrites Command1 only", 1, {"one", "two"}, {"recorder.exe", "two"}},
        {"eight full entries: the oldest goes",
         8,
         eight,
         {"recorder.exe", "one", "two", "three", "four", "five", "six", "seven"}},
        {"equal to Command1: no change",
         8,
         {"recorder.exe", "two", "three"},
         {"recorder.exe", "two", "three"}},
        {"equal to Command3: shifted, the old one kept",
         8,
         {"one", "two", "recorder.exe"},
         {"recorder.exe", "one", "two", "recorder.exe"}},
        {"compared with case", 8, {"RECORDER.EXE"}, {"recorder.exe", "RECORDER.EXE"}},
        {"a negative length from a hand-edited profile shifts nothing",
         -32768,
         {"one", "two"},
         {"recorder.exe", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings.HistoryLength = c.length;
        WriteHistory(c.before);
        InputScript script(Desk());
        script.Type("recorder.exe").Key(VK_RETURN);
        RunIn("C:\\apps");
        ASSERT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(StartedIn(), HostFolder("apps"));
        EXPECT_EQ(History(), c.after);
    }
}

// A failed start says so in a box owned by the dialog, keeps the dialog open with the command in
// the field and records nothing; a second try can then succeed.
TEST_F(RunDialogTest, AFailedStartKeepsTheDialogOpenAndTheHistoryUnchanged) {
    struct Case {
        const char* folder;
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"C:\\", "missing.exe", "C:\\missing.exe couldn't be launched"},
        {"C:\\apps", "broken.exe", "C:\\apps\\broken.exe couldn't be launched"},
        {"C:\\apps", "C:\\nowhere\\x.exe", "C:\\nowhere\\x.exe couldn't be launched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        WriteHistory({"one", "two"});
        std::string ini = IniBytes();
        HWND dialog = 0;
        InputScript script(Desk());
        script
            .Then([&] {
                dialog = Dialog();
                SetDlgItemText(dialog, edt1, "");
            })
            .Type(c.command)
            .Key(VK_RETURN)
            .Then([&] {
                HWND box = GetActiveWindow();
                ASSERT_NE(box, dialog);
                EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
                char caption[64] = {}, text[512] = {};
                GetWindowText(box, caption, sizeof caption);
                GetDlgItemText(box, 0xFFFF, text, sizeof text);
                EXPECT_STREQ(caption, "Plenwick");
                EXPECT_STREQ(text, c.message);
            })
            .Key(VK_RETURN) // OK in the box
            .Then([&] {
                EXPECT_EQ(GetActiveWindow(), dialog);
                EXPECT_EQ(GetFocus(), GetDlgItem(dialog, edt1));
                EXPECT_EQ(FieldText(), c.command);
                EXPECT_EQ(IniBytes(), ini);
                SetDlgItemText(dialog, edt1, "C:\\apps\\recorder.exe");
            })
            .Key(VK_RETURN);
        RunIn(c.folder);
        ASSERT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(StartedIn(), HostFolder(nullptr));
        EXPECT_EQ(History(), (Texts{"C:\\apps\\recorder.exe", "one", "two"}));
    }
}

} // namespace

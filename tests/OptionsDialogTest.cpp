// OptionsDialogTest.cpp: the Options and About dialogs through their own procedures on a fresh
// desktop: the range checks of the number fields and their messages, what is shown at the start,
// what OK stores and saves, Escape, the keyboard on the Options dialog, and the pixels its
// controls keep under a message box and when the focus moves.
#include "shell/OptionsDialog.h"

#include "appearance/Ctl3dBinding.h"
#include "appearance/ProgramInstance.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "shell/ProgramState.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifdef PLENWICK_GERMAN_EDITION
constexpr char lines_message[] =
    "Die Anzahl Zeilen der Taskliste\rmu\xDF eine Zahl zwischen 1 und 30 sein!";
constexpr char history_message[] =
    "Die Anzahl der gespeicherten bisherigen Befehle\rmu\xDF eine Zahl zwischen 0 und 20 sein!";
#else
constexpr char lines_message[] =
    "The number of lines in task list\rmust be a number between 1 and 30!";
constexpr char history_message[] =
    "The number of commands in the history list\rmust be a number between 0 and 20!";
#endif

constexpr int box_text = 0xFFFF; // the static that holds a message box's text

// The profile the tests start from: another section, and keys of ours that no option touches.
constexpr char initial_ini[] = "; kept as it is\r\n"
                               "[windows]\r\n"
                               "load=\r\n"
                               "\r\n"
                               "[Plenwick]\r\n"
                               "UseCtl3D=0\r\n"
                               "Position=10,20\r\n"
                               "Command1=notepad.exe\r\n";

constexpr SettingsRecord defaults = DefaultSettings();

// The thirteen options' values, in the table's order (Booleans as 1 or 0).
std::vector<int> Fields(const SettingsRecord& s) {
    std::vector<int> values;
    for (const SettingEntry& entry : SettingsTable)
        values.push_back(SettingValue(s, entry));
    return values;
}

// The thirteen option keys as SaveSettings writes them, in its order.
std::string OptionLines(const SettingsRecord& s) {
    std::string lines;
    for (const SettingEntry& entry : SettingsTable)
        lines += std::string(entry.key) + "=" + std::to_string(SettingValue(s, entry)) + "\r\n";
    return lines;
}

HWND Active() {
    return GetActiveWindow();
}

int FocusId() {
    return GetDlgCtrlID(GetFocus());
}

bool Checked(int id) {
    return IsDlgButtonChecked(Active(), id) != 0;
}

std::string ItemText(HWND window, int id) {
    char text[256];
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

std::string TextOf(HWND window) {
    char text[256];
    GetWindowText(window, text, sizeof text);
    return text;
}

// A dialog's place over the task list dialog: centred, half of an odd difference rounded
// toward zero.
void ExpectCentredOverTaskList(HWND dialog) {
    RECT list, rect;
    GetWindowRect(TaskListDialog, &list);
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left - list.left, ((list.right - list.left) - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top - list.top, ((list.bottom - list.top) - (rect.bottom - rect.top)) / 2);
}

// A rectangle of the screen's pixels, to compare before and after.
struct ScreenPatch {
    RECT area{};
    std::vector<uint32_t> pixels; // rows top first
};

ScreenPatch Patch(const RECT& area) {
    const desktop::Framebuffer& screen = desktop::Desktop::The().Gdi().Screen();
    ScreenPatch patch{area, {}};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            patch.pixels.push_back(screen.Raw(x, y));
    return patch;
}

// The patch's pixels with those under the covers (screen coordinates) left out.
std::vector<uint32_t> Outside(const ScreenPatch& patch, const std::vector<RECT>& covers) {
    std::vector<uint32_t> kept = patch.pixels;
    size_t i = 0;
    for (int y = patch.area.top; y < patch.area.bottom; ++y)
        for (int x = patch.area.left; x < patch.area.right; ++x, ++i)
            for (const RECT& c : covers)
                if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
                    kept[i] = 0;
    return kept;
}

RECT ScreenRectOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// The program as it stands while its task list dialog is open: its module and task, the
// DlgElement class, no 3D-controls library, a task list dialog to centre over, and the settings
// and profile it loaded.
class OptionsDialogTest : public testsupport::DesktopTest {
  protected:
    OptionsDialogTest() {
        testsupport::EnterPlenwick();
        Ctl3dInUse = false;
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = HInstance;
        wc.lpszClassName = "TaskListStandIn";
        RegisterClass(&wc);
        TaskListDialog = CreateWindow("TaskListStandIn", "Task List", WS_POPUP | WS_VISIBLE, 20, 10,
                                      600, 460, 0, 0, HInstance, nullptr);
        Settings = defaults;
        std::ofstream(WinIni(), std::ios::binary) << initial_ini;
    }
    ~OptionsDialogTest() override { TaskListDialog = 0; }

    testsupport::InputScript& Script() { return m_script; }
    int Options() { return DialogBox(HInstance, MAKEINTRESOURCE(12), 0, OptionsDlgProc); }
    int About() { return DialogBox(HInstance, MAKEINTRESOURCE(19), 0, AboutDlgProc); }

    std::string Ini() const {
        std::ifstream in(WinIni(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The profile after a save of these settings.
    static std::string SavedIni(const SettingsRecord& s) { return initial_ini + OptionLines(s); }

    // Replaces a field's text: the dialog moves the focus there, which selects the text, and
    // the keys typed replace it. The fields are too narrow for more than two digits, and the
    // edit control takes no more than it can show; a longer number can come only from a
    // program, so it is put there as a program does.
    void Enter(int id, const std::string& text) {
        Script().Then(
            [id] { SendMessage(Active(), WM_NEXTDLGCTL, GetDlgItem(Active(), id), TRUE); });
        if (text.empty())
            Script().Key(VK_BACK, '\b');
        else if (text.size() <= 2)
            Script().Type(text);
        else
            Script().Then([id, text] { SetDlgItemText(Active(), id, text.c_str()); });
    }
    // Nothing stored: the settings as they were and the profile as it began.
    void ExpectNothingStored(const SettingsRecord& before) const {
        EXPECT_EQ(Fields(Settings), Fields(before));
        EXPECT_EQ(Ini(), initial_ini);
    }

  private:
    testsupport::InputScript m_script{Desk()};
};

enum class Verdict { Accepted, Lines, History };

TEST_F(OptionsDialogTest, OkChecksTheNumberFieldsAndStoresNothingWhileOneIsWrong) {
    struct Case {
        const char* lines1;
        const char* lines2;
        const char* history;
        Verdict verdict;
    };
    const Case cases[] = {
        {"1", "30", "0", Verdict::Accepted}, {"30", "1", "20", Verdict::Accepted},
        {"0", "8", "8", Verdict::Lines},     {"31", "8", "8", Verdict::Lines},
        {"5", "0", "8", Verdict::Lines},     {"5", "31", "8", Verdict::Lines},
        {"-5", "8", "8", Verdict::Lines},    {"40000", "8", "8", Verdict::Lines},
        {"", "8", "8", Verdict::Lines},      {"5", "8", "21", Verdict::History},
        {"5", "8", "-5", Verdict::History},  {"5", "8", "40000", Verdict::History},
        {"5", "8", "", Verdict::History},    {"0", "8", "21", Verdict::Lines},
        {"5", "x", "", Verdict::Lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lines1) + " / " + c.lines2 + " / " + c.history);
        Settings = defaults;
        Desk().Beeps().clear();
        HWND dialog = 0;
        // A check box and a radio button changed too: they must wait for a valid OK as well.
        Script()
            .Then([&] { dialog = Active(); })
            .ClickItem(IDC_OPT_SAVEPOSITION)
            .ClickItem(IDC_OPT_SORTREVERSE);
        Enter(187, c.lines1);
        Enter(188, c.lines2);
        Enter(196, c.history);
        Script().Key(VK_RETURN);
        if (c.verdict != Verdict::Accepted)
            Script()
                .Then([&] {
                    HWND box = Active();
                    ASSERT_NE(box, dialog);
                    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
                    EXPECT_EQ(TextOf(box), "Plenwick");
                    EXPECT_EQ(ItemText(box, box_text),
                              c.verdict == Verdict::Lines ? lines_message : history_message);
                    EXPECT_NE(GetDlgItem(box, IDOK), 0);
                    EXPECT_EQ(GetDlgItem(box, IDCANCEL), 0);
                    EXPECT_EQ(Desk().Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
                })
                .Key(VK_RETURN)
                .Then([&] {
                    // The dialog stays as the user left it, and has stored nothing.
                    EXPECT_EQ(Active(), dialog);
                    EXPECT_EQ(FocusId(), IDC_OPT_HISTORYLENGTH);
                    EXPECT_EQ(ItemText(dialog, IDC_OPT_LINESWITHICONS), c.lines1);
                    EXPECT_EQ(ItemText(dialog, IDC_OPT_LINESWITHOUTICONS), c.lines2);
                    EXPECT_EQ(ItemText(dialog, IDC_OPT_HISTORYLENGTH), c.history);
                    EXPECT_TRUE(Checked(IDC_OPT_SAVEPOSITION));
                    EXPECT_TRUE(Checked(IDC_OPT_SORTREVERSE));
                    EXPECT_FALSE(Checked(IDC_OPT_DONTSORT));
                    ExpectNothingStored(defaults);
                })
                .Key(VK_ESCAPE);
        int result = Options();
        EXPECT_EQ(Script().Remaining(), 0u);
        if (c.verdict == Verdict::Accepted) {
            EXPECT_EQ(result, IDOK);
            SettingsRecord expected = defaults;
            expected.SavePosition = true;
            expected.SortTasks = 2;
            expected.TasksInListbox1 = static_cast<int16_t>(std::stoi(c.lines1));
            expected.TasksInListbox2 = static_cast<int16_t>(std::stoi(c.lines2));
            expected.HistoryLength = static_cast<int16_t>(std::stoi(c.history));
            EXPECT_EQ(Fields(Settings), Fields(expected));
            EXPECT_EQ(Ini(), SavedIni(expected));
            std::ofstream(WinIni(), std::ios::binary) << initial_ini;
        } else {
            EXPECT_EQ(result, IDCANCEL);
            ExpectNothingStored(defaults);
        }
    }
}

TEST_F(OptionsDialogTest, ShowsTheSettingsAndOkKeepsAChoiceThatNoButtonShows) {
    struct Case {
        int16_t sort;
        int16_t place;
        std::vector<int> radios_checked; // of 190 to 195
    };
    const Case cases[] = {
        {2, 1, {192, 194}},
        {3, 1, {194}}, // 193 is the first button of the other group
        {-1, -4, {}},  // 189 is the pattern check box
        {-10, 3, {}},  // 180 is the icons check box, 196 the history field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sort) + " / " + std::to_string(c.place));
        const SettingsRecord shown = {false, true,   false,   true, false, true, false,
                                      false, c.sort, c.place, -3,   30,    -1};
        Settings = shown;
        Script()
            .Then([&] {
                const std::pair<int, bool> boxes[] = {
                    {180, false}, {181, true}, {182, false}, {185, true},
                    {183, false}, {186, true}, {184, false}, {189, false},
                };
                for (auto [id, checked] : boxes)
                    EXPECT_EQ(Checked(id), checked) << id;
                for (int id = 190; id <= 195; ++id)
                    EXPECT_EQ(Checked(id),
                              std::count(c.radios_checked.begin(), c.radios_checked.end(), id) == 1)
                        << id;
                EXPECT_EQ(ItemText(Active(), IDC_OPT_LINESWITHICONS), "-3"); // with its minus sign
                EXPECT_EQ(ItemText(Active(), IDC_OPT_LINESWITHOUTICONS), "30");
                EXPECT_EQ(ItemText(Active(), IDC_OPT_HISTORYLENGTH), "-1");
                EXPECT_EQ(FocusId(), IDC_OPT_SHOWICONS);
            })
            .Key(VK_RETURN) // a negative number has to be corrected first
            .Then([] { EXPECT_EQ(ItemText(Active(), box_text), lines_message); })
            .Key(VK_RETURN);
        Enter(187, "4");
        Enter(196, "0");
        Script().Key(VK_RETURN);
        EXPECT_EQ(Options(), IDOK);
        EXPECT_EQ(Script().Remaining(), 0u);
        SettingsRecord expected = shown;
        expected.TasksInListbox1 = 4;
        expected.HistoryLength = 0;
        EXPECT_EQ(Fields(Settings), Fields(expected));
        EXPECT_EQ(Ini(), SavedIni(expected));
        std::ofstream(WinIni(), std::ios::binary) << initial_ini;
    }
}

TEST_F(OptionsDialogTest, OkSavesTheThirteenKeysInOrderAndKeepsTheRestOfTheProfile) {
    const SettingsRecord chosen = {false, true, true, false, true, false, true,
                                   false, 1,    2,    30,    1,    20};
    Settings = chosen;
    Script().Key(VK_RETURN);
    EXPECT_EQ(Options(), IDOK);
    EXPECT_EQ(Fields(Settings), Fields(chosen));
    EXPECT_EQ(Ini(), std::string(initial_ini) + "ShowIcons=0\r\n"
                                                "ShowInvisible=1\r\n"
                                                "ShowFullDialog=1\r\n"
                                                "ArrangeOnlySelected=0\r\n"
                                                "MinimizeOthers=1\r\n"
                                                "CloseOnlyIfSwitchingTasks=0\r\n"
                                                "SavePosition=1\r\n"
                                                "SortTasks=1\r\n"
                                                "PlaceInvisible=2\r\n"
                                                "UsePatternInDialogs=0\r\n"
                                                "TasksInListbox1=30\r\n"
                                                "TasksInListbox2=1\r\n"
                                                "HistoryLength=20\r\n");
}

// A dialog disabled under a message box keeps what it shows: only the message box's own
// rectangle is painted.
TEST_F(OptionsDialogTest, EveryControlKeepsItsPixelsUnderARangeMessage) {
    std::vector<std::pair<HWND, ScreenPatch>> before;
    RECT field{};
    Enter(IDC_OPT_LINESWITHICONS, "40");
    Script()
        .Then([&] {
            // The field typed into loses the focus to the message box, and its caret with it.
            field = ScreenRectOf(GetFocus());
            for (HWND c = GetWindow(Active(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                before.emplace_back(c, Patch(ScreenRectOf(c)));
            ASSERT_GT(before.size(), 20u);
        })
        .Key(VK_RETURN)
        .Then([&] {
            EXPECT_EQ(ItemText(Active(), box_text), lines_message);
            std::vector<RECT> covers{ScreenRectOf(Active()), field};
            for (const auto& [control, pixels] : before)
                EXPECT_TRUE(Outside(Patch(pixels.area), covers) == Outside(pixels, covers))
                    << "control " << GetDlgCtrlID(control);
        })
        .Key(VK_RETURN)
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
    EXPECT_EQ(Script().Remaining(), 0u);
}

// "Show icons in task list" reaches into the right column, over "Minimize other tasks when
// 'Switch to'": the focus leaving it removes only its focus rectangle.
TEST_F(OptionsDialogTest, TheRightColumnKeepsItsPixelsWhenTheFocusLeavesALeftCheckBox) {
    ScreenPatch right;
    Script()
        .Then([&] {
            ASSERT_EQ(FocusId(), IDC_OPT_SHOWICONS);
            ASSERT_GT(ScreenRectOf(GetDlgItem(Active(), IDC_OPT_SHOWICONS)).right,
                      ScreenRectOf(GetDlgItem(Active(), IDC_OPT_MINIMIZEOTHERS)).left);
            right = Patch(ScreenRectOf(GetDlgItem(Active(), IDC_OPT_MINIMIZEOTHERS)));
        })
        .ClickItem(IDC_OPT_HISTORYLENGTH)
        .Then([&] {
            EXPECT_EQ(FocusId(), IDC_OPT_HISTORYLENGTH);
            EXPECT_TRUE(Patch(right.area).pixels == right.pixels);
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
    EXPECT_EQ(Script().Remaining(), 0u);
}

TEST_F(OptionsDialogTest, EscapeEndsEitherDialogWithCancelAndStoresNothing) {
    // Options, after changes to a check box, a radio button and a field.
    Script().Type("p").ClickItem(IDC_OPT_SORTALPHABETICALLY);
    Enter(187, "9");
    Script()
        .Then([] {
            EXPECT_TRUE(Checked(IDC_OPT_SAVEPOSITION));
            ExpectCentredOverTaskList(Active());
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
    ExpectNothingStored(defaults);

    // About has no Cancel button, and ends on Escape all the same.
    Script()
        .Then([] {
            EXPECT_EQ(GetDlgItem(Active(), IDCANCEL), 0);
            ExpectCentredOverTaskList(Active());
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(About(), IDCANCEL);
    Script().Key(VK_RETURN);
    EXPECT_EQ(About(), IDOK);
    ExpectNothingStored(defaults);
    EXPECT_EQ(Script().Remaining(), 0u);
}

TEST_F(OptionsDialogTest, KeyboardWalksTheDialogAndOkStoresWhatItChanged) {
    // Tab stops in template order; a field reached by Tab has its text selected, so typing
    // replaces it.
    const int tab_order[] = {181, 182, 185, 183, 186, 184, 189, 196};
    Script().Then([] { EXPECT_EQ(FocusId(), IDC_OPT_SHOWICONS); });
    for (int id : tab_order)
        Script().Key(VK_TAB).Then([id] { EXPECT_EQ(FocusId(), id); });
    Script()
        .Type("3")
        .Key(VK_TAB)
        .Then([] {
            EXPECT_EQ(FocusId(), IDC_OPT_DONTSORT);
            EXPECT_TRUE(Checked(IDC_OPT_DONTSORT));
        })
        .Key(VK_DOWN) // an arrow moves within the group and checks the button it reaches
        .Then([] {
            EXPECT_EQ(FocusId(), IDC_OPT_SORTALPHABETICALLY);
            EXPECT_TRUE(Checked(IDC_OPT_SORTALPHABETICALLY));
            EXPECT_FALSE(Checked(IDC_OPT_DONTSORT));
        })
        .Key(VK_UP)
        .Key(VK_UP) // wraps to the last button of the group
        .Then([] {
            EXPECT_EQ(FocusId(), IDC_OPT_SORTREVERSE);
            EXPECT_TRUE(Checked(IDC_OPT_SORTREVERSE));
            EXPECT_FALSE(Checked(IDC_OPT_SORTALPHABETICALLY));
            EXPECT_TRUE(Checked(IDC_OPT_PLACENORMAL)); // the other group is left alone
        })
        .Key(VK_TAB)
        .Then([] { EXPECT_EQ(FocusId(), IDC_OPT_PLACENORMAL); })
        .Key(VK_TAB)
        .Then([] { EXPECT_EQ(FocusId(), IDC_OPT_LINESWITHICONS); })
        .Type("12");
    for (int id : {188, 1, 2, 180}) // and round to the first again
        Script().Key(VK_TAB).Then([id] { EXPECT_EQ(FocusId(), id); });
    Script()
        .Shift(VK_TAB)
        .Then([] { EXPECT_EQ(FocusId(), 2); })
        .Type("p") // a push button takes no letters: the letter alone is a mnemonic
        .Then([] {
            EXPECT_EQ(FocusId(), IDC_OPT_SAVEPOSITION);
            EXPECT_TRUE(Checked(IDC_OPT_SAVEPOSITION));
        })
        .Key(VK_RETURN); // the default button, OK
    EXPECT_EQ(Options(), IDOK);
    EXPECT_EQ(Script().Remaining(), 0u);
    SettingsRecord expected = defaults;
    expected.HistoryLength = 3;
    expected.SortTasks = 2;
    expected.TasksInListbox1 = 12;
    expected.SavePosition = true;
    EXPECT_EQ(Fields(Settings), Fields(expected));
    EXPECT_EQ(Ini(), SavedIni(expected));
}

} // namespace

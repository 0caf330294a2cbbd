// FileOpenDialogTest.cpp: the file-open dialog: its controls, the file and folder lists under
// each filter, changing folders, typed names and the hook's say over closing.
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the common file-open dialog against a small folder tree in a temporary directory, mapped to
// drives C and H. GetOpenFileName does not return until the dialog closes, so a test first queues
// its steps in an InputScript, and these type, click and check while the call is running. What
// follows the call checks the result, the path buffer and the offsets. The hook stores what it
// sees in a record reached through a global pointer, which the fixture sets and clears.
constexpr char FILTERS[] = "Programs\0*.exe;*.pif;*.com;*.bat\0All files\0*.*\0";

// What the hook saw; the tests' hook is a plain function, as the program's is.
struct HookRecord {
    std::vector<UINT> messages;
    LPARAM init_param = 0;
    std::vector<std::string> confirmed; // lpstrFile at each commdlg_FileNameOK
    std::vector<UINT> answers;          // what to answer each commdlg_FileNameOK, then 0
};
// Set by the fixture's constructor and cleared by its destructor. TestHook uses it without a
// check, so the hook may run only in between.
HookRecord* g_record = nullptr;

// Records each message, then answers confirmations from the prepared list by position. With
// answers {1, 0} the first confirmed path gets 1 and the dialog stays, the second gets 0 and it
// closes; past the end of the list the answer is 0.
UINT TestHook(HWND, UINT message, WPARAM, LPARAM lParam) {
    g_record->messages.push_back(message);
    if (message == WM_INITDIALOG) {
        g_record->init_param = lParam;
        // TRUE leaves the choice of the first focus to the dialog, which a test below expects to
        // be the name field.
        return TRUE;
    }
    // Registered message numbers are handed out at run time, so this cannot be a case label; the
    // same string gives the same number on both sides.
    if (message == RegisterWindowMessage(FILEOKSTRING)) {
        auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
        g_record->confirmed.push_back(ofn->lpstrFile);
        size_t i = g_record->confirmed.size() - 1;
        return i < g_record->answers.size() ? g_record->answers[i] : 0;
    }
    return 0;
}

void Touch(const fs::path& file, bool executable = false) {
    // The stream is a temporary and closes at the end of this statement, before the permissions
    // change.
    std::ofstream(file) << "x\n";
    if (executable)
        fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
}

class FileOpenDialogTest : public ::testing::Test {
  protected:
    // The files are made before the desktop that maps them. The language is a parameter because it
    // has to be in the configuration when the desktop is created; a derived fixture could not pass
    // it later.
    explicit FileOpenDialogTest(desktop::Language language = desktop::Language::English) {
        fs::create_directories(temp / "root/apps/old");
        fs::create_directories(temp / "root/letters");
        fs::create_directories(temp / "home");
        Touch(temp / "root/apps/tool", true); // a host program without an extension
        Touch(temp / "root/apps/setup.EXE");
        Touch(temp / "root/apps/run.bat");
        Touch(temp / "root/apps/notes.txt");
        // Appears in none of the expected lists, not even under *.*.
        Touch(temp / "root/apps/.hidden");
        Touch(temp / "root/top.com");
        desktop::DesktopConfig config = testsupport::TestDesktopConfig(temp, language);
        // Both folders lie side by side under temp, so "home" is reached as drive H and not as a
        // folder of C.
        config.drives = {{'C', temp / "root"}, {'H', temp / "home"}};
        scope.emplace(config);
        // A task of its own, as the program has, for the dialog's messages.
        HINSTANCE instance = Desk().Handles().Allocate(desktop::HandleKind::Module);
        Desk().Modules().Add(instance, "RUNNER", {});
        Desk().Tasks().SetCurrent(Desk().Tasks().Create(Desk(), "RUNNER", instance));
        ofn.hInstance = instance;
        // From here on the hook has somewhere to write; the dialog is opened later, by the tests.
        g_record = &record;
        ofn.lStructSize = OPENFILENAME_SIZE;
        // The list is pairs of label and pattern, each ended by a zero. The literal's own
        // terminator follows the last written one and makes the double zero that ends the list.
        ofn.lpstrFilter = FILTERS;
        // The filter index counts from 1, so this picks "Programs".
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrTitle = "Run";
        ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK;
        ofn.lpfnHook = TestHook;
    }
    ~FileOpenDialogTest() override { g_record = nullptr; }

    desktop::Desktop& Desk() { return scope->GetDesktop(); }
    // The active window, looked up afresh at each call. While a message box is up this is the box
    // and not the file dialog, and the helpers below then read the box's controls.
    static HWND Dialog() { return GetActiveWindow(); }
    // List boxes and combo boxes use different message numbers for the same two questions, so the
    // caller says which kind the id names.
    static std::vector<std::string> Items(int id, bool combo = false) {
        HWND list = GetDlgItem(Dialog(), id);
        UINT count_message = combo ? CB_GETCOUNT : LB_GETCOUNT;
        UINT text_message = combo ? CB_GETLBTEXT : LB_GETTEXT;
        std::vector<std::string> items;
        for (LRESULT i = 0, n = SendMessage(list, count_message, 0, 0); i < n; ++i) {
            char text[256] = {};
            SendMessage(list, text_message, i, reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }
    static std::string Text(int id) {
        char text[256] = {};
        GetDlgItemText(Dialog(), id, text, sizeof text);
        return text;
    }
    // A control's text width in its font, its '&' not counted; and its client area's width.
    static int TextWidth(int id) {
        HWND control = GetDlgItem(Dialog(), id);
        HDC dc = GetDC(control);
        HGDIOBJ previous =
            SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0)));
        RECT rect{0, 0, 0, 0};
        // DT_CALCRECT measures without drawing and stores the width in rect.right. As DT_NOPREFIX
        // is absent, the '&' is taken as a mnemonic mark and adds no width.
        DrawText(dc, Text(id).c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        return rect.right;
    }
    static int ClientWidth(int id) {
        RECT rect{};
        GetClientRect(GetDlgItem(Dialog(), id), &rect);
        return rect.right;
    }
    // The screen point in the middle of a list box item.
    static POINT ItemPoint(int id, int index) {
        HWND list = GetDlgItem(Dialog(), id);
        RECT rect{};
        // The rectangle comes in the list's client coordinates and is converted below, since
        // clicks are given in screen coordinates.
        SendMessage(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        POINT point{static_cast<int16_t>((rect.left + rect.right) / 2),
                    static_cast<int16_t>((rect.top + rect.bottom) / 2)};
        ClientToScreen(list, &point);
        return point;
    }

    // The dialog's own labels and buttons (by id; the directories label has none) and its
    // caption when the caller gives none, as the dialog shows them with every part visible.
    void ExpectOwnTexts(const std::vector<std::pair<int, std::string>>& texts,
                        const std::string& caption) {
        ofn.lpstrTitle = nullptr;
        // Assigned, not added: this drops OFN_HIDEREADONLY, so the read-only box shows, and
        // OFN_ENABLEHOOK, so no hook takes part.
        ofn.Flags = OFN_SHOWHELP;
        testsupport::InputScript script(Desk());
        script
            .Then([&] {
                EXPECT_EQ(testsupport::CaptionOf(Dialog()), caption);
                for (const auto& [id, text] : texts)
                    EXPECT_EQ(Text(id), text) << id;
                // Translated texts can be longer than the English ones, so their widths are
                // checked against the controls. For the check box 13 + 4 = 17 pixels are added to
                // the text's width.
                for (int id : {IDOK, IDCANCEL, psh15, chx1})
                    EXPECT_LE(TextWidth(id) + (id == chx1 ? 13 + 4 : 0), ClientWidth(id)) << id;
            })
            .Key(VK_ESCAPE);
        // The steps queued above run inside this call; their captured references stay valid
        // because it returns before the function ends.
        EXPECT_FALSE(GetOpenFileName(&ofn));
    }

    testsupport::TempFolder temp;
    // Optional because its configuration is put together in the constructor's body. Declared after
    // temp, so the desktop is destroyed before the folders its drives point to.
    std::optional<desktop::DesktopScope> scope;
    HookRecord record;
    char file[256] = {};
    OPENFILENAME ofn{};
};

TEST_F(FileOpenDialogTest, HasTheWindows31ControlsAndTitle) {
    testsupport::InputScript script(Desk());
    script
        .Then([] {
            HWND dialog = Dialog();
            char caption[64] = {};
            GetWindowText(dialog, caption, sizeof caption);
            EXPECT_STREQ(caption, "Run");
            for (int id : {stc1, stc2, stc3, stc4, lst1, lst2, cmb1, cmb2, edt1, IDOK, IDCANCEL})
                EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, chx1))); // OFN_HIDEREADONLY
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, psh15)));
            EXPECT_EQ(Text(stc3), "File &Name:");
            EXPECT_EQ(Items(cmb1, true), (std::vector<std::string>{"Programs", "All files"}));
            EXPECT_EQ(Items(cmb2, true), (std::vector<std::string>{"c:", "h:"}));
            EXPECT_EQ(Text(stc1), "c:\\");
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, edt1));
        })
        .ClickItem(IDCANCEL);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // FALSE alone does not tell a cancelled dialog from a failed one; the error code 0 says it was
    // cancelled.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(file[0], '\0');
}

TEST_F(FileOpenDialogTest, WithoutTitleItIsOpenAndShowsReadOnly) {
    ofn.lpstrTitle = nullptr;
    // Leaves out OFN_HIDEREADONLY, and OFN_READONLY makes the box start out ticked.
    ofn.Flags = OFN_SHOWHELP | OFN_READONLY;
    testsupport::InputScript script(Desk());
    script
        .Then([] {
            char caption[64] = {};
            GetWindowText(Dialog(), caption, sizeof caption);
            EXPECT_STREQ(caption, "Open");
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(Dialog(), chx1)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(Dialog(), psh15)));
            EXPECT_TRUE(IsDlgButtonChecked(Dialog(), chx1));
        })
        .Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

TEST_F(FileOpenDialogTest, FileListFollowsTheFilter) {
    ofn.lpstrInitialDir = "C:\\apps";
    testsupport::InputScript script(Desk());
    script
        .Then([] {
            // "setup.EXE" matches in spite of its capitals, and "tool" is listed among the
            // programs by its execute permission although no pattern fits it. The folder "old"
            // belongs to the other list.
            EXPECT_EQ(Items(lst1), (std::vector<std::string>{"run.bat", "setup.EXE", "tool"}));
            EXPECT_EQ(Text(edt1), "*.exe;*.pif;*.com;*.bat");
            SetFocus(GetDlgItem(Dialog(), cmb1));
        })
        .Key(VK_DOWN)
        .Then([] {
            EXPECT_EQ(Items(lst1),
                      (std::vector<std::string>{"notes.txt", "run.bat", "setup.EXE", "tool"}));
            EXPECT_EQ(Text(edt1), "*.*");
            // Empties the field first, so that the typed pattern does not join the text the filter
            // put there.
            SetDlgItemText(Dialog(), edt1, "");
            SetFocus(GetDlgItem(Dialog(), edt1));
        })
        .Type("*.TXT")
        .Key(VK_RETURN) // a typed pattern only changes the list
        .Then([] { EXPECT_EQ(Items(lst1), (std::vector<std::string>{"notes.txt"})); })
        .Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // The hook is installed in this test, so an empty list shows that a pattern is never offered
    // as a chosen file.
    EXPECT_TRUE(record.confirmed.empty());
}

TEST_F(FileOpenDialogTest, FolderListAndDrivesChangeTheFolder) {
    testsupport::InputScript script(Desk());
    script
        .Then([] {
            // The open path comes first, then the subfolders, indented by two spaces a level. Once
            // apps is open its sibling "letters" is gone and "old" stands one level deeper, with
            // four spaces.
            EXPECT_EQ(Items(lst2), (std::vector<std::string>{"c:\\", "  apps", "  letters"}));
            EXPECT_EQ(Items(lst1), (std::vector<std::string>{"top.com"}));
        })
        .Then([] { SetFocus(GetDlgItem(Dialog(), lst2)); })
        .Key(VK_DOWN)
        .Key(VK_RETURN) // Enter in the folder list opens the chosen folder
        .Then([this] {
            EXPECT_EQ(Text(stc1), "c:\\apps");
            // Opening a folder in the dialog also changes the task's current directory, not just
            // the label.
            EXPECT_EQ(Desk().Files().CurrentDirectory(), "C:\\apps");
            EXPECT_EQ(Items(lst2), (std::vector<std::string>{"c:\\", "  apps", "    old"}));
            EXPECT_EQ(Items(lst1), (std::vector<std::string>{"run.bat", "setup.EXE", "tool"}));
            // The focus goes back to the list for the keys that follow: two steps up are enough to
            // reach the root from any of the three rows.
            SetFocus(GetDlgItem(Dialog(), lst2));
        })
        .Key(VK_UP)
        .Key(VK_UP)
        .Key(VK_RETURN)
        .Then([] {
            EXPECT_EQ(Text(stc1), "c:\\");
            SetDlgItemText(Dialog(), edt1, "");
            SetFocus(GetDlgItem(Dialog(), edt1));
        })
        .Type("letters")
        .Key(VK_RETURN) // a typed folder name opens it
        .Then([] {
            EXPECT_EQ(Text(stc1), "c:\\letters");
            SetFocus(GetDlgItem(Dialog(), cmb2));
        })
        .Key(VK_DOWN)
        .Then([] { EXPECT_EQ(Text(stc1), "h:\\"); })
        .Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_TRUE(record.confirmed.empty());
}

TEST_F(FileOpenDialogTest, TypedNameGoesToTheHookWhichDecidesWhetherTheDialogCloses) {
    ofn.lpstrInitialDir = "C:\\apps";
    // The first path is refused and the second accepted, so one run covers both outcomes.
    record.answers = {1, 0};
    testsupport::InputScript script(Desk());
    script.Type("notes.txt")
        .Key(VK_RETURN)
        .Then([this] {
            ASSERT_EQ(record.confirmed, (std::vector<std::string>{"C:\\apps\\notes.txt"}));
            EXPECT_TRUE(IsWindow(Dialog())); // the hook's 1 keeps it open
            // Relative to C:\\apps this means C:\\missing, which exists nowhere.
            SetDlgItemText(Dialog(), edt1, "..\\missing");
        })
        .ClickItem(IDOK);
    EXPECT_TRUE(GetOpenFileName(&ofn));
    // A file that does not exist is passed on as typed, made absolute.
    EXPECT_EQ(record.confirmed, (std::vector<std::string>{"C:\\apps\\notes.txt", "C:\\missing"}));
    EXPECT_STREQ(file, "C:\\missing");
    // "C:\\" takes 3 characters, so the name starts at 3. With its 7 letters the path ends at 10,
    // which is also the value given for the extension.
    EXPECT_EQ(ofn.nFileOffset, 3u);
    EXPECT_EQ(ofn.nFileExtension, 10u); // no extension: the end of the path
    ASSERT_FALSE(record.messages.empty());
    EXPECT_EQ(record.messages.front(), WM_INITDIALOG);
    // The hook gets the caller's own record with WM_INITDIALOG, so the address must be the same.
    EXPECT_EQ(record.init_param, reinterpret_cast<LPARAM>(&ofn));
    // Every message reaches the hook, not only the ones it cares for.
    EXPECT_NE(std::find(record.messages.begin(), record.messages.end(), WM_COMMAND),
              record.messages.end());
}

TEST_F(FileOpenDialogTest, AClickOnAFilePutsItsNameInTheField) {
    ofn.lpstrInitialDir = "C:\\apps";
    testsupport::InputScript script(Desk());
    // Counting from 0, the third file under the program filter is "tool", after run.bat and
    // setup.EXE.
    script.Click([] { return ItemPoint(lst1, 2); })
        .Then([] { EXPECT_EQ(Text(edt1), "tool"); })
        .ClickItem(IDOK);
    EXPECT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "C:\\apps\\tool");
    // "C:\\apps\\" is 8 characters long.
    EXPECT_EQ(ofn.nFileOffset, 8u);
}

TEST_F(FileOpenDialogTest, FileMustExistComplainsAndStaysOpen) {
    // Added to the flags, so the hook stays on and can show at the end that it was not asked about
    // the missing file.
    ofn.Flags |= OFN_FILEMUSTEXIST;
    HWND dialog = 0;
    testsupport::InputScript script(Desk());
    script.Then([&] { dialog = Dialog(); })
        .Type("nothere.exe")
        .Key(VK_RETURN)
        .Then([&] {
            HWND box = GetActiveWindow();
            EXPECT_NE(box, dialog); // the message box, owned by the dialog
            EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
            EXPECT_EQ(testsupport::MessageTextOf(box),
                      "C:\\nothere.exe\nFile not found.\nPlease verify the correct filename was "
                      "given.");
        })
        .Key(VK_RETURN) // closes the message box
        .Then([&] { EXPECT_EQ(GetActiveWindow(), dialog); })
        .Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_TRUE(record.confirmed.empty());
}

TEST_F(FileOpenDialogTest, APathTooLongForTheBufferIsNotCut) {
    // The path has 10 characters and needs one more for the terminating zero.
    ofn.nMaxFile = 8; // "C:\top.com" needs 11
    testsupport::InputScript script(Desk());
    script.Type("top.com").Key(VK_RETURN);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // When the buffer is too small, its first bytes carry the needed size in place of a path.
    EXPECT_EQ(static_cast<uint8_t>(file[0]), 11);
    EXPECT_TRUE(record.confirmed.empty());
}

TEST_F(FileOpenDialogTest, BadRecordsAreRefused) {
    // OFN_ENABLEHOOK is still set, so a null hook contradicts the flags. No script is needed, as
    // the call fails before a dialog opens.
    ofn.lpfnHook = nullptr;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);
    // The hook is still missing here, yet the size is what gets reported: it is checked first.
    ofn.lStructSize = 3;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(FileOpenDialogTest, OwnLabelsAndButtonsAreEnglish) {
    ExpectOwnTexts({{stc3, "File &Name:"},
                    {0xFFFF, "&Directories:"},
                    {stc2, "List Files of &Type:"},
                    {stc4, "Dri&ves:"},
                    {IDOK, "OK"},
                    {IDCANCEL, "Cancel"},
                    {psh15, "&Help"},
                    {chx1, "&Read Only"}},
                   "Open");
}

// A desktop whose user reads German: the dialog's own texts speak it; the caller's (title,
// filters) stay as given.
class GermanFileOpenDialogTest : public FileOpenDialogTest {
  protected:
    GermanFileOpenDialogTest() : FileOpenDialogTest(desktop::Language::German) {}
};

TEST_F(GermanFileOpenDialogTest, OwnLabelsAndButtonsAreGerman) {
    // The texts are bytes of the Windows ANSI character set. Below, "\\xD6" and "ffnen" are
    // separate literals because a hex escape takes in all hex digits that follow, and f is one;
    // the t after "\\xFC" is not, so that word can stay whole.
    ExpectOwnTexts({{stc3, "Datei&name:"},
                    {0xFFFF, "&Verzeichnisse:"},
                    {stc2, "Datei&format:"},
                    {stc4, "&Laufwerke:"},
                    {IDOK, "OK"},
                    {IDCANCEL, "Abbrechen"},
                    {psh15, "&Hilfe"},
                    {chx1, "&Schreibgesch\xFCtzt"}},
                   "\xD6"
                   "ffnen");
}

// Each label's mnemonic moves the focus to the control it names; the check box's ticks it.
TEST_F(GermanFileOpenDialogTest, MnemonicsOfTheGermanLabels) {
    // This also switches the hook off and leaves the box unticked, so that its mnemonic later
    // turns it on.
    ofn.Flags = 0; // the read-only box shows
    testsupport::InputScript script(Desk());
    // Builds a step for one control. The inner function copies id, because it runs during
    // GetOpenFileName, long after this call has returned.
    auto focused = [](int id) {
        return [id] { EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), id)) << id; };
    };
    script.AltLetter('v')
        .Then(focused(lst2))
        .AltLetter('f')
        .Then(focused(cmb1))
        .AltLetter('l')
        .Then(focused(cmb2))
        .AltLetter('n')
        .Then(focused(edt1))
        .AltLetter('s')
        .Then([] { EXPECT_TRUE(IsDlgButtonChecked(Dialog(), chx1)); })
        .Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

// A name that is not there: the complaint in German, the path before it, on "OK".
TEST_F(GermanFileOpenDialogTest, ComplaintsAreGerman) {
    ofn.Flags |= OFN_FILEMUSTEXIST;
    testsupport::InputScript script(Desk());
    // Needs no click first: the name field has the focus when the dialog opens.
    script.Type("fehlt.exe")
        .Key(VK_RETURN)
        .Then([] {
            HWND box = GetActiveWindow();
            // The box carries the caller's title, which is not translated.
            EXPECT_EQ(testsupport::CaptionOf(box), "Run");
            EXPECT_EQ(testsupport::MessageTextOf(box),
                      "C:\\fehlt.exe\nDatei nicht gefunden.\n"
                      "\xDC"
                      "berpr\xFC"
                      "fen Sie, ob der richtige Dateiname angegeben wurde.");
            // Reads the button of the message box, which is the active window at this moment.
            EXPECT_EQ(Text(IDOK), "OK");
        })
        .Key(VK_RETURN)
        .Then([] { SetDlgItemText(Dialog(), edt1, ""); })
        .Type("c:\\fehlt\\*.exe")
        .Key(VK_RETURN)
        .Then([] {
            // The folder is missing, so the complaint names the folder without the pattern, and
            // shows the typed c: as a capital. One Return closes this box, then Escape the dialog
            // itself.
            EXPECT_EQ(testsupport::MessageTextOf(GetActiveWindow()),
                      "C:\\fehlt\nDer Pfad existiert nicht.\n"
                      "\xDC"
                      "berpr\xFC"
                      "fen Sie, ob der richtige Pfad angegeben wurde.");
        })
        .Key(VK_RETURN)
        .Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

} // namespace

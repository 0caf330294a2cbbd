// TaskListGermanTest.cpp: the German edition run whole with scripted input: its kill question
// and its range messages as the user gets them, byte for byte in code page 1252.
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace testsupport;

constexpr const char* editor_app = R"(
task te module=EDITOR
window e task=te title="Editor" at=20,20,300,200
)";

// Kill on the window titled Editor: five lines, the title between two empty ones. The buttons
// are the system's, in the language of the user's desktop: on a German one "Ja" and "Nein",
// chosen by their letters. No spares the window, Yes kills it.
TEST(TaskListGermanTest, KillQuestion) {
    struct Case {
        desktop::Language desktop_language;
        const char* yes;
        const char* no;
        const char* typed; // with the focus on a button, a letter alone chooses
        bool killed;
    };
    const Case cases[] = {
        {desktop::Language::German, "&Ja", "&Nein", "n", false},
        {desktop::Language::German, "&Ja", "&Nein", "j", true},
        {desktop::Language::English, "&Yes", "&No", "n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FreshDesktop fresh(480, c.desktop_language);
        auto built = BuildApps(editor_app);
        WriteIni("[Plenwick]\nShowFullDialog=1\n");
        InputScript script(fresh.Desk());
        script.Then([] { EXPECT_EQ(CaptionOf(OpenTaskList()), "Task-Liste"); });
        script.ClickItem(CMD_KILL);
        script.Then([&] {
            HWND box = GetActiveWindow();
            EXPECT_EQ(CaptionOf(box), "Plenwick");
            EXPECT_EQ(MessageTextOf(box),
                      "Wollen Sie die Anwendung\r\rEditor\r\rwirklich abrupt beenden?");
            EXPECT_EQ(CaptionOf(GetDlgItem(box, IDYES)), c.yes);
            EXPECT_EQ(CaptionOf(GetDlgItem(box, IDNO)), c.no);
        });
        script.Type(c.typed);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(IsWindow(built.windows["e"]), !c.killed);
    }
}

// The German buttons' mnemonics, accented ones too: Alt+ü (a small letter) finds "&Über..." and
// opens the About box; Alt+f finds "Aus&führen..." and opens the Run dialog, "Ausführen".
TEST(TaskListGermanTest, MnemonicsOfTheGermanButtons) {
    struct Case {
        WORD key;
        uint8_t typed;
        const char* opens; // the caption of the window that comes up; "" for the About box
        int escapes;       // to the end of the program
    };
    for (Case c : {Case{0xBA, 0xFC, "", 2}, Case{'F', 'f', "Ausf\xFChren", 1}}) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        FreshDesktop fresh;
        BuildApps(editor_app);
        WriteIni("[Plenwick]\nShowFullDialog=1\n");
        HWND task_list = 0;
        InputScript script(fresh.Desk());
        script.Then([&] { task_list = OpenTaskList(); });
        script.Alt(c.key, c.typed);
        script.Then([&] {
            HWND opened = GetActiveWindow();
            EXPECT_NE(opened, task_list);
            EXPECT_EQ(CaptionOf(opened), c.opens);
        });
        for (int i = 0; i < c.escapes; ++i)
            script.Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

// The Run dialog on a German desktop: the program's texts and the file dialog's own are German.
TEST(TaskListGermanTest, RunDialogOnAGermanDesktop) {
    FreshDesktop fresh(480, desktop::Language::German);
    BuildApps(editor_app);
    WriteIni("[Plenwick]\nShowFullDialog=1\n");
    InputScript script(fresh.Desk());
    script.AltLetter('f');
    script.Then([] {
        HWND run = GetActiveWindow();
        EXPECT_EQ(CaptionOf(run), "Ausf\xFChren");
        const std::pair<int, const char*> texts[] = {
            {1090, "&Befehl:"},
            {0xFFFF, "&Verzeichnisse:"},
            {1089, "Datei&format:"},
            {1091, "&Laufwerke:"},
            {IDOK, "OK"},
            {IDCANCEL, "Abbrechen"},
        };
        for (const auto& [id, text] : texts)
            EXPECT_EQ(CaptionOf(GetDlgItem(run, id)), text) << id;
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
}

// A number out of range in the Options dialog: its message in two lines, the second beginning
// with "muß" (ß is the one byte 0xDF); the dialog stays open.
TEST(TaskListGermanTest, RangeMessages) {
    struct Case {
        int field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {187, "0", "Die Anzahl Zeilen der Taskliste\rmu\xDF eine Zahl zwischen 1 und 30 sein!"},
        {188, "31", "Die Anzahl Zeilen der Taskliste\rmu\xDF eine Zahl zwischen 1 und 30 sein!"},
        {196, "21",
         "Die Anzahl der gespeicherten bisherigen Befehle\rmu\xDF eine Zahl zwischen 0 und 20 "
         "sein!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FreshDesktop fresh;
        BuildApps(editor_app);
        WriteIni("[Plenwick]\nShowFullDialog=1\n");
        HWND options = 0;
        InputScript script(fresh.Desk());
        script.ClickItem(IDC_OPTIONS).Then([&] {
            options = GetActiveWindow();
            EXPECT_EQ(CaptionOf(options), "Optionen");
        });
        script.ClickItem(c.field).Key(VK_END).Key(VK_BACK, '\b').Key(VK_BACK, '\b');
        script.Type(c.typed).ClickItem(IDOK);
        script.Then([&] {
            HWND box = GetActiveWindow();
            EXPECT_NE(box, options);
            EXPECT_EQ(CaptionOf(box), "Plenwick");
            EXPECT_EQ(MessageTextOf(box), c.message);
        });
        script.Key(VK_RETURN, '\r');
        script.Then([&] { EXPECT_EQ(GetActiveWindow(), options); });
        script.Key(VK_ESCAPE).Key(VK_ESCAPE);
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(ReadIni(), "[Plenwick]\nShowFullDialog=1\n"); // nothing saved
    }
}

} // namespace

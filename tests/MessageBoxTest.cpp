// MessageBoxTest.cpp: message boxes: their text, caption, icon and buttons, the answers by
// keyboard and mouse, Escape, their owner, system- and task-modal boxes, and the beep.
#include "desktop/dialogs/ModalDialog.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"
#include "tests/support/Printing.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::ControlRect;

constexpr int TEXT_ID = -1; // the static that holds a message box's text

// Until the window system's own buttons and statics are there, the tests bring the least of
// them that a message box needs, through documented messages only; the system's classes, once
// they exist, are used instead.
namespace standin {

// The dialog manager sends this to move the default-button look from one push button to another;
// wParam carries the new button style.
constexpr UINT BM_SETSTYLE = WM_USER + 4;

// Keeps no state of its own: the button's kind is read from the low four bits of the window style
// on each message, and whether it is being pressed is told by the mouse capture alone.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    switch (message) {
    case WM_GETDLGCODE:
        // Kind 1 is the default push button. The dialog manager asks this to learn which button
        // Enter should press, so the answer has to follow the style as BM_SETSTYLE last left it.
        return DLGC_BUTTON | ((style & 0xF) == 1 ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        // Replaces the kind and keeps the higher bits, where flags such as WS_VISIBLE and
        // WS_TABSTOP live.
        SetWindowLong(hwnd, GWL_STYLE, (style & ~0xFu) | (wParam & 0xF));
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // With the capture held, the release arrives here wherever the pointer is by then; a
        // release without a press on this button first fails the test below and sends nothing.
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            // The capture goes back before the command is sent, because the parent may end the
            // dialog or open another window before SendMessage returns.
            ReleaseCapture();
            // The 16-bit form of the message: the control's id in wParam, its handle in the low
            // word of lParam and the notification code 0, a click, in the high word.
            SendMessage(GetParent(hwnd), WM_COMMAND, GetDlgCtrlID(hwnd), MAKELPARAM(hwnd, 0));
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Painting and text storage are left to DefWindowProc; the dialog manager just has to learn
    // that this control takes no input.
    return message == WM_GETDLGCODE ? DLGC_STATIC : DefWindowProc(hwnd, message, wParam, lParam);
}

void Register(const char* name, WNDPROC proc) {
    WNDCLASS existing{};
    // A class already known under this name wins, so calling this again, or after the system has
    // brought its own class, changes nothing.
    if (GetClassInfo(0, name, &existing))
        return;
    WNDCLASS wc{};
    // A global class can be used by every module. The message box creates its controls from code
    // that is not the asking program's, so a class private to one module would not do.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace standin

std::string TextOf(HWND hwnd) {
    // Longer text is cut to 255 characters and the terminating zero.
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

std::string ItemText(HWND box, int id) {
    char text[256];
    GetDlgItemText(box, id, text, sizeof text);
    return text;
}

// A message box's buttons, left to right.
std::vector<HWND> ButtonsOf(HWND box) {
    std::vector<HWND> buttons;
    // Walks the children in Z order, which need not be their order on the screen; hence the sort
    // at the end.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char class_name[16];
        GetClassName(child, class_name, sizeof class_name);
        // The comparison minds upper and lower case, and leaves out the statics that hold the text
        // and the icon.
        if (std::string(class_name) == "Button")
            buttons.push_back(child);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](HWND a, HWND b) { return ControlRect(a).left < ControlRect(b).left; });
    return buttons;
}

// A button label's width in pixels of the system font, its '&' not counted.
int LabelWidth(const std::string& label) {
    HDC dc = GetDC(0);
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and sets the rectangle to the size of the text. As left is 0,
    // right is the width; "&Yes" measures as "Yes", since DrawText takes the '&' as a prefix.
    DrawText(dc, label.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    ReleaseDC(0, dc);
    return rect.right;
}

RECT ScreenRect(HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

// Sets up a program with a module, a current task and a window class, from which the tests open
// their boxes. MessageBox returns only after the box is answered, so a test must queue its script
// steps before the call; they run inside the box's message loop.
class MessageBoxTest : public testsupport::DesktopTest {
  protected:
    explicit MessageBoxTest(desktop::Language language = desktop::Language::English)
        : DesktopTest(language) {
        // The handle comes first because the module entry, the task and the window class are all
        // tied to it.
        m_instance = Desk().Handles().Allocate(desktop::HandleKind::Module);
        Desk().Modules().Add(m_instance, "ASKER", {});
        // The task has to be current before a test opens anything: windows belong to the task that
        // creates them, and a task-modal box goes by that.
        Desk().Tasks().SetCurrent(Desk().Tasks().Create(Desk(), "ASKER", m_instance));
        standin::Register("Button", standin::ButtonProc);
        standin::Register("Static", standin::StaticProc);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = m_instance;
        wc.lpszClassName = "Asker";
        RegisterClass(&wc);
    }

    // A top-level window of the asking program's task, shown and active.
    HWND MakeWindow(int16_t x, int16_t y, int16_t width, int16_t height) {
        return CreateWindow("Asker", "Asker", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                            0, 0, m_instance, nullptr);
    }
    testsupport::InputScript& Script() { return m_script; }
    HINSTANCE Instance() const { return m_instance; }

    // Opens a box of the type and checks its buttons: their texts left to right, each wide
    // enough for its text in the system font, side by side inside the box. Enter closes it.
    void ExpectButtons(UINT type, const std::vector<std::string>& texts) {
        SCOPED_TRACE(type);
        // The step captures locals by reference. They are still alive when it runs, because that
        // happens within the MessageBox call at the end of this function.
        Script()
            .Then([&] {
                HWND box = GetActiveWindow();
                RECT client;
                GetClientRect(box, &client);
                std::vector<std::string> seen;
                int right = 0;
                for (HWND button : ButtonsOf(box)) {
                    seen.push_back(TextOf(button));
                    RECT rect = ControlRect(button);
                    // As right starts at 0, the first button may not begin outside the client
                    // area; after that each one must begin at or beyond the right edge of the one
                    // before.
                    EXPECT_GE(rect.left, right);
                    right = rect.right;
                    EXPECT_LE(rect.right, client.right);
                    // Four pixels of room on either side of the label is the least accepted.
                    EXPECT_GE(rect.right - rect.left, LabelWidth(seen.back()) + 8) << seen.back();
                }
                EXPECT_EQ(seen, texts);
            })
            .Key(VK_RETURN);
        // The answer depends on the type, so the check is just that there was one: MessageBox
        // returns 0 when it could not open the box.
        EXPECT_NE(MessageBox(0, "Question", "Plenwick", type), 0);
    }

  private:
    HINSTANCE m_instance = 0;
    testsupport::InputScript m_script{Desk()};
};

TEST_F(MessageBoxTest, ShowsItsTextCaptionIconAndButtonLikeADialog) {
    const char* text = "The number of lines in task list\rmust be a number between 1 and 30!";
    Script()
        .Then([&] {
            HWND box = GetActiveWindow();
            char class_name[16];
            GetClassName(box, class_name, sizeof class_name);
            // The class name Windows gives to its dialogs.
            EXPECT_STREQ(class_name, "#32770");
            EXPECT_EQ(TextOf(box), "Plenwick");
            EXPECT_EQ(ItemText(box, TEXT_ID), text);
            EXPECT_EQ(ItemText(box, IDOK), "OK");
            EXPECT_EQ(GetDlgItem(box, IDCANCEL), 0);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);

            // Two lines of the system font, to the right of the icon; the button centred below.
            HDC dc = GetDC(0);
            TEXTMETRIC metrics;
            GetTextMetrics(dc, &metrics);
            ReleaseDC(0, dc);
            RECT text_rect = ControlRect(GetDlgItem(box, TEXT_ID));
            RECT button = ControlRect(GetDlgItem(box, IDOK));
            RECT client;
            GetClientRect(box, &client);
            // The carriage return in the text must break the line, so the static needs room for at
            // least two.
            EXPECT_GE(text_rect.bottom - text_rect.top, 2 * metrics.tmHeight);
            EXPECT_GT(text_rect.left, GetSystemMetrics(SM_CXICON));
            EXPECT_GE(button.top, text_rect.bottom);
            // Left plus right is twice the button's centre, and client.right is twice the client
            // area's centre because its left is 0. One pixel of difference allows for an odd
            // remainder.
            EXPECT_LE(std::abs((button.left + button.right) - client.right), 1);
            EXPECT_LE(button.bottom, client.bottom);
            // Centred on the screen.
            RECT window = ScreenRect(box);
            // The same sum on a 640 by 480 screen: a box from 200 to 440 would be centred, as 200
            // + 440 = 640.
            EXPECT_LE(std::abs(window.left + window.right - 640), 1);
            EXPECT_LE(std::abs(window.top + window.bottom - 480), 1);
            // The icon is drawn at the top left of the client area.
            POINT icon{static_cast<int16_t>(text_rect.left / 2),
                       static_cast<int16_t>(text_rect.top + 16)};
            // The point lies halfway between the client edge and the text, in client coordinates;
            // the pixels are read from the screen, so it must be converted.
            ClientToScreen(box, &icon);
            HDC screen = GetDC(0);
            // Counts the pixels that are not white in a row of 25 across the icon. One is enough,
            // so the test does not depend on the picture itself.
            int coloured = 0;
            for (int dx = -12; dx <= 12; ++dx)
                coloured += GetPixel(screen, static_cast<int16_t>(icon.x + dx), icon.y) !=
                            RGB(255, 255, 255);
            ReleaseDC(0, screen);
            EXPECT_GT(coloured, 0);
        })
        .Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, text, "Plenwick", MB_OK | MB_ICONEXCLAMATION), IDOK);
    // One beep and no more, carrying the icon's bits; MB_OK is 0 and adds nothing to them.
    EXPECT_EQ(Desk().Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
}

TEST_F(MessageBoxTest, WithoutAnIconTheTextStartsAtTheLeftAndTheBeepIsPlain) {
    Script()
        .Then([] {
            HWND box = GetActiveWindow();
            EXPECT_LT(ControlRect(GetDlgItem(box, TEXT_ID)).left, GetSystemMetrics(SM_CXICON));
            // The window text keeps the tab and both '&' characters; prefixes are interpreted when
            // text is drawn, not when it is stored.
            EXPECT_EQ(ItemText(box, TEXT_ID), "Tabs\tand && stay");
        })
        .Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Tabs\tand && stay", "", MB_OK), IDOK);
    EXPECT_EQ(Desk().Beeps(), std::vector<UINT>{0});
}

TEST_F(MessageBoxTest, YesNoBoxAnswersByKeyboardAndMouse) {
    Script()
        .Then([] {
            HWND box = GetActiveWindow();
            EXPECT_EQ(ItemText(box, IDYES), "&Yes");
            EXPECT_EQ(ItemText(box, IDNO), "&No");
            EXPECT_EQ(GetDlgItem(box, IDOK), 0);
            EXPECT_EQ(GetDlgItem(box, IDCANCEL), 0);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDYES);
        })
        .Type("n"); // a button has the focus: the letter alone chooses
    EXPECT_EQ(MessageBox(0, "Kill?", "Plenwick", MB_YESNO | MB_ICONQUESTION), IDNO);

    Script().AltLetter('y');
    EXPECT_EQ(MessageBox(0, "Kill?", "Plenwick", MB_YESNO), IDYES);

    Script().ClickItem(IDNO);
    EXPECT_EQ(MessageBox(0, "Kill?", "Plenwick", MB_YESNO), IDNO);

    // MB_DEFBUTTON2 moves the starting focus to the second button, and Enter presses the button
    // with the focus.
    Script().Then([] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDNO); }).Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Kill?", "Plenwick", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST_F(MessageBoxTest, EscapeAnswersOnlyWhereThereIsACancelOrOnlyOk) {
    // 0 can serve as the mark for "no answer" because it is not the id of a button.
    struct Case {
        UINT type;
        int escape; // 0: Escape does nothing, Enter then gives the first button
        int first;
    };
    const Case cases[] = {
        {MB_OK, IDOK, IDOK},
        {MB_OKCANCEL, IDCANCEL, IDOK},
        {MB_ABORTRETRYIGNORE, 0, IDABORT},
        {MB_YESNOCANCEL, IDCANCEL, IDYES},
        {MB_YESNO, 0, IDYES},
        {MB_RETRYCANCEL, IDCANCEL, IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        HWND box = 0;
        Script().Then([&] { box = GetActiveWindow(); }).Key(VK_ESCAPE);
        // For MB_YESNO, Escape must leave the box open and active; the Enter that follows then
        // answers IDYES.
        if (!c.escape)
            Script()
                .Then([&] {
                    EXPECT_TRUE(IsWindow(box));
                    EXPECT_EQ(GetActiveWindow(), box);
                })
                .Key(VK_RETURN);
        EXPECT_EQ(MessageBox(0, "Question", "Plenwick", c.type), c.escape ? c.escape : c.first);
        EXPECT_FALSE(IsWindow(box));
        // Catches a box that closed too early: had Escape ended an MB_YESNO box, the later steps
        // would still be waiting.
        EXPECT_EQ(Script().Remaining(), 0u);
    }
}

TEST_F(MessageBoxTest, OwnerIsDisabledAndActiveAgainAndTheBoxSitsOverIt) {
    HWND owner = MakeWindow(300, 200, 300, 200);
    Script()
        .Then([&] {
            HWND box = GetActiveWindow();
            EXPECT_NE(box, owner);
            EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
            EXPECT_FALSE(IsWindowEnabled(owner));
            RECT window = ScreenRect(box);
            // The owner spans 300 to 600 across and 200 to 400 down, so a box centred over it has
            // edges adding up to 900 and 600.
            EXPECT_LE(std::abs(window.left + window.right - 900), 1);
            EXPECT_LE(std::abs(window.top + window.bottom - 600), 1);
        })
        .Key(VK_RETURN);
    EXPECT_EQ(MessageBox(owner, "Sure?", "Plenwick", MB_OK), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);

    // Over an owner at the edge of the screen the box stays on the screen.
    SetWindowPos(owner, 0, 560, 420, 80, 60, SWP_NOZORDER);
    // The owner now spans 560 to 640 and 420 to 480. A wider box centred on x = 600 would pass the
    // right edge, so it must be moved back until it ends at 640 and 480.
    Script()
        .Then([&] {
            RECT window = ScreenRect(GetActiveWindow());
            EXPECT_EQ(window.right, 640);
            EXPECT_EQ(window.bottom, 480);
        })
        .Key(VK_RETURN);
    EXPECT_EQ(MessageBox(owner, "A text long enough to make the box wider than its owner",
                         "Plenwick", MB_OK),
              IDOK);
}

TEST_F(MessageBoxTest, TaskModalBoxWithoutOwnerDisablesTheTasksWindows) {
    HWND window = MakeWindow(10, 10, 200, 100);
    Script().Then([&] { EXPECT_FALSE(IsWindowEnabled(window)); }).Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Task-modal", "Plenwick", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_TRUE(IsWindowEnabled(window));

    // The counterpart: without an owner and without MB_TASKMODAL, the task's windows stay enabled.
    Script().Then([&] { EXPECT_TRUE(IsWindowEnabled(window)); }).Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Application-modal", "Plenwick", MB_OK), IDOK);
}

TEST_F(MessageBoxTest, SystemModalBoxKeepsInputFromOtherWindows) {
    auto built = Build(R"(
task editor module=NOTEPAD
window doc task=editor title="Letter" at=0,0,150,100
)");
    // This window belongs to another task, so a box that was merely task-modal would not hold it
    // back.
    HWND doc = built.windows["doc"];
    HWND box = 0;
    Script()
        .Then([&] {
            box = GetActiveWindow();
            EXPECT_EQ(GetSysModalWindow(), box);
            // Drops the beep made when the box opened, so that the check below sees just what the
            // click causes.
            Desk().Beeps().clear();
        })
        .Click(POINT{60, 60})
        .Then([&] {
            // The click at (60, 60) falls within the window at 0,0,150,100. It must not activate
            // that window, and is answered by one plain beep.
            EXPECT_EQ(GetActiveWindow(), box);
            EXPECT_EQ(Desk().Beeps(), std::vector<UINT>{0});
        })
        .Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Out of memory", "Plenwick", MB_OK | MB_SYSTEMMODAL | MB_ICONHAND),
              IDOK);
    // Closing the box must also end the system-modal state, or other windows would stay cut off
    // from input; activation then goes back to the other task's window.
    EXPECT_EQ(GetSysModalWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), doc);
}

// A dialog that asks a question when OK is pressed, as a program checks its fields.
LRESULT AskingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // TRUE lets the dialog manager give the focus to the first control, here the OK button.
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    // The box opens for OK alone, and its own loop runs inside this call until it is answered. On
    // No, nothing ends the dialog and it stays open.
    if (wParam == IDOK && MessageBox(dialog, "Really?", "Plenwick", MB_YESNO) == IDYES)
        EndDialog(dialog, IDOK);
    if (wParam == IDCANCEL)
        EndDialog(dialog, IDCANCEL);
    return TRUE;
}

TEST_F(MessageBoxTest, BoxOwnedByADialogRunsInsideItsLoop) {
    desktop::DialogTemplate asking;
    // DS_SETFONT is what makes the point size and face name below count; sizes and positions are
    // in dialog units, which are based on that font.
    asking.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    asking.cx = 150;
    asking.cy = 60;
    asking.point_size = 8;
    asking.face = "Helv";
    desktop::DialogItemTemplate ok;
    ok.class_name = "Button";
    ok.id = IDOK;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x1; // BS_DEFPUSHBUTTON
    ok.x = 50;
    ok.y = 40;
    ok.cx = 40;
    ok.cy = 14;
    ok.text = "OK";
    asking.items.push_back(ok);
    HWND dialog = 0;
    // One script serves two nested loops. Enter opens the question, "n" answers it and returns to
    // the dialog, and the last two Enters ask again and take Yes, so RunModalDialog returns IDOK.
    Script()
        .Then([&] { dialog = GetActiveWindow(); })
        .Key(VK_RETURN) // OK: the question
        .Then([&] {
            HWND box = GetActiveWindow();
            EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
            EXPECT_FALSE(IsWindowEnabled(dialog));
        })
        .Type("n") // not yet
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_TRUE(IsWindowEnabled(dialog));
        })
        .Key(VK_RETURN)
        .Key(VK_RETURN); // the question again; Yes
    EXPECT_EQ(desktop::RunModalDialog(asking, Instance(), 0, AskingDialogProc, 0), IDOK);
    EXPECT_FALSE(IsWindow(dialog));
}

// The buttons of each box type, left to right, in the two languages of the system's texts.
struct SystemButtons {
    UINT type;
    std::vector<std::string> english;
    std::vector<std::string> german;
};
std::vector<SystemButtons> SystemButtonTable() {
    // The strings are compared whole, '&' included. In German, Abort and Cancel share a word and
    // differ by the prefix: "&Abbrechen" has a mnemonic, "Abbrechen" has none.
    return {
        {MB_OK, {"OK"}, {"OK"}},
        {MB_OKCANCEL, {"OK", "Cancel"}, {"OK", "Abbrechen"}},
        {MB_ABORTRETRYIGNORE,
         {"&Abort", "&Retry", "&Ignore"},
         {"&Abbrechen", "&Wiederholen", "&Ignorieren"}},
        {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, {"&Ja", "&Nein", "Abbrechen"}},
        {MB_YESNO, {"&Yes", "&No"}, {"&Ja", "&Nein"}},
        {MB_RETRYCANCEL, {"&Retry", "Cancel"}, {"&Wiederholen", "Abbrechen"}},
    };
}

TEST_F(MessageBoxTest, EveryTypeHasTheEnglishButtonsAndNoCaptionMeansError) {
    for (const SystemButtons& buttons : SystemButtonTable())
        ExpectButtons(buttons.type, buttons.english);
    Script().Then([] { EXPECT_EQ(TextOf(GetActiveWindow()), "Error"); }).Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Oops", nullptr, MB_OK), IDOK);
}

// A desktop whose user reads German: the system's buttons speak it.
class GermanMessageBoxTest : public MessageBoxTest {
  protected:
    // The language goes to the desktop at construction, so a second language needs a fixture class
    // of its own.
    GermanMessageBoxTest() : MessageBoxTest(desktop::Language::German) {}
};

TEST_F(GermanMessageBoxTest, EveryTypeHasTheGermanButtonsAndNoCaptionMeansFehler) {
    for (const SystemButtons& buttons : SystemButtonTable())
        ExpectButtons(buttons.type, buttons.german);
    Script().Then([] { EXPECT_EQ(TextOf(GetActiveWindow()), "Fehler"); }).Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Hoppla", nullptr, MB_OK), IDOK);
}

TEST_F(GermanMessageBoxTest, AnswersByTheGermanMnemonicsEnterAndEscape) {
    Script().Type("n"); // a button has the focus: the letter alone chooses
    EXPECT_EQ(MessageBox(0, "Beenden?", "Plenwick", MB_YESNO | MB_ICONQUESTION), IDNO);
    Script().AltLetter('n');
    EXPECT_EQ(MessageBox(0, "Beenden?", "Plenwick", MB_YESNO | MB_DEFBUTTON1), IDNO);
    // The focus starts on Nein here, so IDYES shows that the letter chose the button and not the
    // default.
    Script().Type("j");
    EXPECT_EQ(MessageBox(0, "Beenden?", "Plenwick", MB_YESNO | MB_DEFBUTTON2), IDYES);
    Script().Key(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "Beenden?", "Plenwick", MB_YESNO), IDYES);
    // Enter then presses the second button, which has the focus, so the answer is IDNO and not the
    // first button's IDYES.
    Script().Key(VK_ESCAPE).Key(VK_RETURN); // no Cancel: Escape does nothing
    EXPECT_EQ(MessageBox(0, "Beenden?", "Plenwick", MB_YESNO | MB_DEFBUTTON2), IDNO);
    Script().Key(VK_ESCAPE);
    EXPECT_EQ(MessageBox(0, "Speichern?", "Plenwick", MB_YESNOCANCEL), IDCANCEL);
    // "w" is the mnemonic of "&Wiederholen"; the answers keep the same ids in either language.
    Script().Type("w");
    EXPECT_EQ(MessageBox(0, "Laufwerk?", "Plenwick", MB_ABORTRETRYIGNORE), IDRETRY);
    Script().AltLetter('a');
    EXPECT_EQ(MessageBox(0, "Laufwerk?", "Plenwick", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2), IDABORT);
    Script().Type("i");
    EXPECT_EQ(MessageBox(0, "Laufwerk?", "Plenwick", MB_ABORTRETRYIGNORE), IDIGNORE);
    EXPECT_EQ(Script().Remaining(), 0u);
}

} // namespace

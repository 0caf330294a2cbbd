// DialogManagerTest.cpp: dialogs from templates: dialog units, creation and WM_INITDIALOG, the
// modal loop with its owner and EndDialog, system-modal dialogs, the keyboard interface, the
// default button, the dialog's colours and its items' numbers.
#include "desktop/dialogs/DialogCreation.h"
#include "desktop/dialogs/ModalDialog.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"
#include "tests/support/Printing.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

using testsupport::ControlRect;

// What the tests' dialog procedure saw and how it answers.
struct Recorder {
    // TRUE lets the dialog manager put the focus on the first tab stop; FALSE leaves it where the
    // dialog procedure put it.
    LRESULT init_answer = TRUE;
    std::function<void(HWND dialog, HWND first_tab_stop)> on_init;
    // Asked first about every message; a non-zero answer is the dialog procedure's.
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> on_message;
    std::vector<std::pair<WORD, WORD>> commands; // id and notification of each WM_COMMAND
    std::vector<UINT> messages;
};

// The dialog procedure is a plain function without a context argument, so it finds its recorder
// here. It uses the pointer unchecked; the fixture sets it before any dialog is made.
Recorder* s_recorder = nullptr; // the running test's

// Ends the dialog on IDOK and IDCANCEL with that id, on id 500 with 42.
LRESULT RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorder& r = *s_recorder;
    // Noted before on_message is asked, so the list also holds the messages that hook answers
    // itself.
    r.messages.push_back(message);
    if (r.on_message)
        if (LRESULT answer = r.on_message(dialog, message, wParam, lParam))
            return answer;
    switch (message) {
    case WM_INITDIALOG:
        // The hook runs before the answer is returned, so it can move the focus, fill controls or
        // even end the dialog during WM_INITDIALOG.
        if (r.on_init)
            r.on_init(dialog, static_cast<HWND>(wParam));
        return r.init_answer;
    case WM_COMMAND:
        // In this 16-bit packing wParam is the control's id and the high word of lParam its
        // notification code.
        r.commands.emplace_back(wParam, HIWORD(lParam));
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, wParam);
        // The result differs from the id on purpose: a caller that gets 42 got EndDialog's value,
        // not the command's number.
        if (wParam == 500)
            EndDialog(dialog, 42);
        return TRUE;
    default:
        // FALSE means not handled, which leaves the message to the dialog manager's default
        // treatment.
        return FALSE;
    }
}

// Builds one control for Dialog(), with position and size in dialog units. WS_CHILD and WS_VISIBLE
// are added here, so callers pass just the tab stop, group and control-specific bits.
desktop::DialogItemTemplate Item(const char* class_name, WORD id, DWORD style, int x, int y, int cx,
                                 int cy, const char* text = "") {
    desktop::DialogItemTemplate item;
    item.class_name = class_name;
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.cx = static_cast<int16_t>(cx);
    item.cy = static_cast<int16_t>(cy);
    item.text = text;
    return item;
}

// A modal dialog of 200 x 120 dialog units in 8-point Helv at 10, 10.
desktop::DialogTemplate Dialog(std::vector<desktop::DialogItemTemplate> items, DWORD style = 0) {
    // The order of the items is the Z order of the controls and so the order Tab walks. With
    // Helv's base units of 6 by 13 the client area is 200 * 6 / 4 = 300 by 120 * 13 / 8 = 195
    // pixels.
    desktop::DialogTemplate dialog;
    dialog.style =
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | style;
    dialog.x = dialog.y = 10;
    dialog.cx = 200;
    dialog.cy = 120;
    dialog.caption = "Test";
    dialog.point_size = 8;
    dialog.face = "Helv";
    dialog.items = std::move(items);
    return dialog;
}

int FocusId() {
    return GetDlgCtrlID(GetFocus());
}

// Asks the button itself how it is drawn now. The default id the dialog keeps can be another
// button's, as when a different push button has the focus.
bool ShowsDefault(HWND dialog, int id) {
    return (SendDlgItemMessage(dialog, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

// Looks in the active window, so it is meant for script steps that run while the dialog is active.
bool Checked(int id) {
    return IsDlgButtonChecked(GetActiveWindow(), id) != 0;
}

// Gives each test a module with the program's resources, a current task and a recording dialog
// procedure. A test queues its script steps first and then calls Options() or Run(), because those
// return only once the dialog has ended; the steps play from inside the modal loop.
class DialogManagerTest : public testsupport::DesktopTest {
  protected:
    DialogManagerTest() {
        // The handle comes first: the resources are registered under it, and the task and the
        // window classes are then tied to it.
        m_instance = Desk().Handles().Allocate(desktop::HandleKind::Module);
        Desk().Modules().Add(m_instance, "PLENWICK",
                             std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
        Desk().Tasks().SetCurrent(Desk().Tasks().Create(Desk(), "PLENWICK", m_instance));
        // The program's templates use its decorative class; the system's static stands in.
        WNDCLASS element{};
        GetClassInfo(0, "Static", &element);
        // Without the global flag and with the module as its instance, the copied class belongs to
        // the program, as its own registration would.
        element.style &= ~CS_GLOBALCLASS;
        element.hInstance = m_instance;
        element.lpszClassName = "DlgElement";
        RegisterClass(&element);
        s_recorder = &m_recorder;
    }
    ~DialogManagerTest() override { s_recorder = nullptr; }

    HINSTANCE Instance() const { return m_instance; }
    testsupport::InputScript& Script() { return m_script; }
    Recorder& Recorded() { return m_recorder; }

    // Runs the program's dialog 12 from its resources and returns the value given to EndDialog, or
    // -1 if the dialog could not be made.
    int Options(HWND owner = 0) {
        return DialogBox(m_instance, MAKEINTRESOURCE(12), owner, RecordingDialogProc);
    }
    // Runs a template built in memory, so a test can choose exactly the controls it needs without
    // a resource.
    int Run(const desktop::DialogTemplate& dialog, HWND owner = 0) {
        return desktop::RunModalDialog(dialog, m_instance, owner, RecordingDialogProc, 0);
    }
    // A plain top-level window of the program's task, shown and active.
    HWND MakeOwner() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = m_instance;
        wc.lpszClassName = "Owner";
        RegisterClass(&wc);
        return CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 400, 300, 0,
                            0, m_instance, nullptr);
    }

  private:
    HINSTANCE m_instance = 0;
    Recorder m_recorder;
    testsupport::InputScript m_script{Desk()};
};

TEST_F(DialogManagerTest, OptionsControlsSitAtTheirDialogUnitsInTemplateOrder) {
    // The template is loaded a second time beside the dialog, so the expected places come from the
    // resource and not from numbers copied into the test.
    std::optional<desktop::DialogTemplate> options =
        desktop::LoadDialogTemplate(Instance(), MAKEINTRESOURCE(12));
    ASSERT_TRUE(options);
    Script()
        .Then([&] {
            HWND dialog = GetActiveWindow();
            // 4 horizontal and 8 vertical dialog units make one base unit, so mapping them gives
            // the base units themselves: 4 * 6 / 4 = 6 and 8 * 13 / 8 = 13.
            RECT base{4, 8, 4, 8};
            MapDialogRect(dialog, &base);
            EXPECT_EQ(base, (RECT{6, 13, 6, 13})); // 8-point Helv
            // 362 * 6 / 4 = 543 exactly, while 222 * 13 / 8 = 360.75 must come out as 361: the
            // mapping rounds and does not cut off.
            RECT client, size{0, 0, 362, 222};
            GetClientRect(dialog, &client);
            MapDialogRect(dialog, &size);
            EXPECT_EQ(client, (RECT{0, 0, 543, 361}));
            RECT frame = client;
            AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE)));
            RECT window;
            // The position is rounded the same way: 63 * 6 / 4 = 94.5 gives 95 and 38 * 13 / 8 =
            // 61.75 gives 62.
            GetWindowRect(dialog, &window);
            // At 63, 38 dialog units on the screen (no owner); the frame around the client area.
            EXPECT_EQ(window, (RECT{95, 62, static_cast<int16_t>(95 + frame.right - frame.left),
                                    static_cast<int16_t>(62 + frame.bottom - frame.top)}));
            EXPECT_TRUE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
            LRESULT font = SendMessage(dialog, WM_GETFONT, 0, 0);
            EXPECT_NE(font, 0);
            HWND control = GetWindow(dialog, GW_CHILD);
            for (const desktop::DialogItemTemplate& item : options->items) {
                // A failed ASSERT leaves only this lambda; the Escape step after it still ends the
                // dialog.
                ASSERT_NE(control, 0) << "missing control " << item.id;
                EXPECT_EQ(GetWindowWord(control, GWW_ID), item.id); // Z order is template order
                // The size stands in the right and bottom fields so that it is rounded on its own
                // and added afterwards. Mapping the far edge instead can differ by a pixel: at 6
                // pixels to 4 units, x 1 and width 1 give 2 + 2 = 4, but edge 2 gives 3.
                RECT units{item.x, item.y, item.cx, item.cy};
                MapDialogRect(dialog, &units);
                EXPECT_EQ(
                    ControlRect(control),
                    (RECT{units.left, units.top, static_cast<int16_t>(units.left + units.right),
                          static_cast<int16_t>(units.top + units.bottom)}))
                    << "control " << item.id;
                EXPECT_EQ(GetWindowLong(control, GWL_STYLE), static_cast<LONG_PTR>(item.style));
                EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0), font);
                control = GetWindow(control, GW_HWNDNEXT);
            }
            // The sibling chain must end with the template's last item, so no extra control was
            // made.
            EXPECT_EQ(control, 0);
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, InitDialogComesAfterTheControlsAndBeforeTheDialogShows) {
    HWND seen = 0;
    // The checks run inside WM_INITDIALOG itself; the script steps below then look at the same
    // dialog once the modal loop is running.
    Recorded().on_init = [&](HWND dialog, HWND first_tab_stop) {
        seen = dialog;
        EXPECT_FALSE(IsWindowVisible(dialog));
        EXPECT_NE(GetDlgItem(dialog, 2), 0); // the last control is there
        // The dialog manager passes the first tab stop in wParam but has not focused it yet; that
        // waits for the answer.
        EXPECT_EQ(first_tab_stop, GetDlgItem(dialog, 180));
        EXPECT_NE(GetFocus(), first_tab_stop);
    };
    Script()
        .Then([&] {
            EXPECT_TRUE(IsWindowVisible(seen));
            EXPECT_EQ(GetActiveWindow(), seen);
            EXPECT_EQ(FocusId(), 180); // TRUE: the first tab stop has the focus
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
    std::vector<UINT>& messages = Recorded().messages;
    // The dialog procedure hears of the dialog font before WM_INITDIALOG, and nothing is
    // painted before it.
    auto init = std::find(messages.begin(), messages.end(), WM_INITDIALOG);
    ASSERT_NE(init, messages.end());
    // Both searches stop at init and return it when nothing is found. So "not init" means the font
    // message came earlier, and "init" means no colour request did.
    EXPECT_NE(std::find(messages.begin(), init, WM_SETFONT), init);
    EXPECT_EQ(std::find(messages.begin(), init, WM_CTLCOLOR), init);
}

TEST_F(DialogManagerTest, InitDialogFalseLeavesTheFocusToTheDialogProcedure) {
    Recorded().init_answer = FALSE;
    Script()
        .Then([] {
            // The focus is on the dialog window itself, from which the first Tab below goes to the
            // first tab stop.
            EXPECT_EQ(GetFocus(), GetActiveWindow()); // no control has it
        })
        .Key(VK_TAB)
        .Then([] { EXPECT_EQ(FocusId(), 180); })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);

    // The answer is still FALSE from above, so the focus the procedure sets on 196 must survive
    // the dialog's showing.
    Recorded().on_init = [](HWND dialog, HWND) { SetFocus(GetDlgItem(dialog, 196)); };
    Script().Then([] { EXPECT_EQ(FocusId(), 196); }).Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, EndDialogGivesItsResultAndDestroysTheDialog) {
    // Taken before any dialog exists, so the later counts show both that the font is made and that
    // it is freed with the dialog.
    size_t objects_before = Desk().Gdi().LiveObjectCount();
    HWND dialog = 0;
    Recorded().on_init = [&](HWND d, HWND) { dialog = d; };
    Script()
        .Then([&] {
            // Objects made for the dialog: its font.
            EXPECT_EQ(Desk().Gdi().LiveObjectCount(), objects_before + 1);
            // Posted, so the command is handled by the modal loop after this step has returned.
            // The procedure turns id 500 into the result 42.
            PostMessage(dialog, WM_COMMAND, 500, 0);
        })
        .Then([] { ADD_FAILURE() << "the dialog should have ended"; });
    EXPECT_EQ(
        Run(Dialog({Item("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 40, 14, "OK")})),
        42);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Desk().Gdi().LiveObjectCount(), objects_before);
    // The step left over is the one that fails the test. It stays queued for the next dialog too,
    // where it would play if that dialog waited for input.
    EXPECT_EQ(Script().Remaining(), 1u);

    // EndDialog already in WM_INITDIALOG: the dialog never shows and no input is waited for.
    Recorded().on_init = [&](HWND d, HWND) {
        dialog = d;
        EndDialog(d, 7);
    };
    // Returning 0 passes every message on to the normal handling, so on_init above still runs and
    // ends the dialog.
    Recorded().on_message = [&](HWND d, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_SHOWWINDOW && d == dialog && IsWindow(d))
            ADD_FAILURE() << "shown after EndDialog";
        return 0;
    };
    EXPECT_EQ(Run(Dialog({})), 7);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DialogManagerTest, MissingTemplateOrClassGivesMinusOne) {
    EXPECT_EQ(DialogBox(Instance(), MAKEINTRESOURCE(77), 0, RecordingDialogProc), -1);
    EXPECT_EQ(DialogBox(Instance(), "NOSUCHDIALOG", 0, RecordingDialogProc), -1);
    // Counted before MakeOwner adds its window, which explains the one extra window expected at
    // the end.
    size_t windows_before = testsupport::TopLevelOrder().size();
    // The dialog window is made before its items, so a control of an unknown class must also take
    // the half-built dialog away again.
    EXPECT_EQ(Run(Dialog({Item("NoSuchClass", 3, 0, 0, 0, 10, 10)})), -1);
    desktop::DialogTemplate own_class = Dialog({});
    // The class name is looked up only when the dialog is run. MakeOwner registers it in between;
    // without that call the -1 would come from an unknown class and not from the missing window
    // bytes.
    own_class.class_name = "Owner"; // a class without the dialog's window bytes
    MakeOwner();
    EXPECT_EQ(Run(own_class), -1);
    EXPECT_EQ(testsupport::TopLevelOrder().size(), windows_before + 1); // only the owner window
    const std::vector<UINT>& messages = Recorded().messages;
    // No failure may reach the dialog procedure as WM_INITDIALOG, not even where a window was
    // already made.
    EXPECT_EQ(std::find(messages.begin(), messages.end(), WM_INITDIALOG), messages.end());
}

TEST_F(DialogManagerTest, OwnerIsDisabledWhileTheDialogRunsAndActiveAgainAfter) {
    HWND owner = MakeOwner();
    // The owner must be active beforehand, or its being active at the end would say nothing about
    // the dialog giving activation back.
    ASSERT_EQ(GetActiveWindow(), owner);
    HWND dialog = 0;
    Recorded().on_init = [&](HWND d, HWND) { dialog = d; };
    // The owner spans 50 to 450 across, and the dialog starts about 15 pixels inside it with a
    // client area 300 wide. The click at x 430 therefore falls to the right of the dialog and on
    // the owner.
    Script()
        .Then([&] {
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
            // 10, 10 dialog units from the owner's client area.
            POINT origin{0, 0};
            ClientToScreen(owner, &origin);
            RECT window;
            GetWindowRect(dialog, &window);
            // 10 units across are 10 * 6 / 4 = 15 pixels, and 10 down are 10 * 13 / 8 = 16.25,
            // rounded to 16. With an owner these count from its client area, not from the screen's
            // corner.
            EXPECT_EQ(window.left, origin.x + 15);
            EXPECT_EQ(window.top, origin.y + 16);
        })
        .Click(POINT{430, 320}) // on the owner beside the dialog: refused, the dialog stays active
        .Then([&] { EXPECT_EQ(GetActiveWindow(), dialog); })
        .Key(VK_RETURN);
    EXPECT_EQ(
        Run(Dialog({Item("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 40, 14, "OK")}),
            owner),
        IDOK);
    // A disabled window takes no input, so the owner has to be enabled again as well as active and
    // focused.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(DialogManagerTest, SystemModalDialogKeepsInputFromOtherWindows) {
    // The letter covers x 0 to 90 and y 400 to 480. Options starts at x 95, so the click at 40,
    // 440 hits the letter and not the dialog.
    auto built = Build(R"(
task editor module=NOTEPAD
window doc task=editor title="Letter" at=0,400,90,80
)");
    HWND doc = built.windows["doc"];
    HWND dialog = 0;
    Recorded().on_init = [&](HWND d, HWND) { dialog = d; };
    Script()
        .Then([&] {
            EXPECT_EQ(GetSysModalWindow(), dialog);
            EXPECT_TRUE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
            // Emptied here so that the list checked after the click holds that click's beep alone.
            Desk().Beeps().clear();
        })
        .Click(POINT{40, 440}) // on the letter, beside the dialog
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_EQ(Desk().Beeps(), std::vector<UINT>{0});
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
    // The system-modal state must end with the dialog, or the letter could not become active
    // again.
    EXPECT_EQ(GetSysModalWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), doc);
}

TEST_F(DialogManagerTest, TabWalksTheTabStopsInTemplateOrderAndWraps) {
    // The ids are not in numeric order because the walk follows the template. The radio buttons
    // 190 to 192 appear once, by 190, since Tab leaves their group for 193. The last entry, 180,
    // is the wrap to the start.
    const std::vector<int> order = {181, 182, 185, 183, 186, 184, 189, 196,
                                    190, 193, 187, 188, 1,   2,   180};
    Script().Then([] { EXPECT_EQ(FocusId(), 180); });
    // The id is captured by value: the steps play only inside Options(), long after this loop has
    // ended.
    for (int id : order)
        Script().Key(VK_TAB).Then([id] { EXPECT_EQ(FocusId(), id); });
    Script()
        .Shift(VK_TAB)
        .Then([] { EXPECT_EQ(FocusId(), 2); })
        .Then([this] {
            // Shift comes up before the Tab is handled, as when a host delivers the keys
            // together: the Tab still goes backwards, as Shift was when it was pressed.
            desktop::InputKey(Desk(), VK_SHIFT, true, 0);
            // All four key events are put in within one step, so Shift is already released when
            // the dialog manager gets to the Tab.
            desktop::InputKey(Desk(), VK_TAB, true, 0);
            desktop::InputKey(Desk(), VK_TAB, false, 0);
            desktop::InputKey(Desk(), VK_SHIFT, false, 0);
        })
        .Then([] {
            EXPECT_EQ(FocusId(), 1);
            // GetKeyState is negative while a key is down, so this shows Shift is up although the
            // focus moved backwards, from 2 to 1.
            EXPECT_GE(GetKeyState(VK_SHIFT), 0);
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, TabIntoAnEditFieldSelectsItsText) {
    // The text "12" gives the field two characters, so a full selection runs from 0 to 2.
    Recorded().on_init = [](HWND dialog, HWND) { SetDlgItemInt(dialog, 196, 12, TRUE); };
    Script()
        .Then([] {
            HWND edit = GetDlgItem(GetActiveWindow(), 196);
            // Start and end both at 1 leave just a caret between the digits. A full selection seen
            // later must therefore come from the Tab.
            SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 1));
            // 189 is the tab stop just before 196, so a single Tab enters the field.
            SetFocus(GetDlgItem(GetActiveWindow(), 189));
        })
        .Key(VK_TAB)
        .Then([] {
            EXPECT_EQ(FocusId(), 196);
            // EM_GETSEL returns the start in the low word and the end in the high word.
            EXPECT_EQ(SendDlgItemMessage(GetActiveWindow(), 196, EM_GETSEL, 0, 0),
                      MAKELPARAM(0, 2));
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, MnemonicsOfOptions) {
    Script()
        .AltLetter('n') // the label of the history field: the field after it
        .Then([] { EXPECT_EQ(FocusId(), 196); })
        .Type("i") // the edit field takes letters
        .Then([] {
            EXPECT_EQ(FocusId(), 196);
            // The same letter is the mnemonic of check box 181, so its staying unchecked shows the
            // letter went to the field alone.
            EXPECT_FALSE(Checked(181));
            char text[8];
            GetDlgItemText(GetActiveWindow(), 196, text, sizeof text);
            EXPECT_STREQ(text, "i");
        })
        .AltLetter('i') // Alt reaches the check box from there: focused and clicked
        .Then([] {
            EXPECT_EQ(FocusId(), 181);
            EXPECT_TRUE(Checked(181));
        })
        .Type("m") // a check box takes no letters: the letter alone is a mnemonic
        .Then([] {
            EXPECT_EQ(FocusId(), 183);
            EXPECT_TRUE(Checked(183));
        })
        .Type("t") // a group box: the first tab stop of its group
        .Then([] {
            EXPECT_EQ(FocusId(), 190);
            // The mnemonic belongs to the group box, not to the radio button, so the button is
            // focused without being clicked.
            EXPECT_FALSE(Checked(190));
        })
        .Type("q") // no control has it: nothing happens
        .Then([] { EXPECT_EQ(FocusId(), 190); })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, ArrowsMoveWithinTheRadioGroupAndClickIt) {
    // Reaching the group by its mnemonic does not check a button, so 190 is checked beforehand for
    // the first expectation to hold.
    Recorded().on_init = [](HWND dialog, HWND) { CheckRadioButton(dialog, 190, 192, 190); };
    // Makes a script step that expects the focused button to be the only checked one of the three.
    // The id is copied, because the step runs after this call has returned.
    auto expect_radio = [](int focused) {
        return [focused] {
            EXPECT_EQ(FocusId(), focused);
            for (int id = 190; id <= 192; ++id)
                EXPECT_EQ(Checked(id), id == focused) << id;
        };
    };
    Script()
        .AltLetter('t')
        .Then(expect_radio(190))
        .Key(VK_DOWN)
        .Then(expect_radio(191))
        .Key(VK_RIGHT)
        .Then(expect_radio(192))
        .Key(VK_DOWN) // wraps within the group
        .Then(expect_radio(190))
        .Key(VK_UP)
        .Then(expect_radio(192))
        .Key(VK_TAB) // leaves the group for the next tab stop
        .Then([] {
            EXPECT_EQ(FocusId(), 193);
            // Tab moves the focus without clicking, so the choice made with the arrows stays.
            EXPECT_TRUE(Checked(192));
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, EnterGivesTheDefaultButtonAndEscapeCancel) {
    Script().Key(VK_RETURN);
    EXPECT_EQ(Options(), IDOK);
    // The notification 0 is the code of a button click, so the dialog procedure need not tell
    // Enter from the mouse.
    EXPECT_EQ(Recorded().commands.back(), (std::pair<WORD, WORD>{IDOK, 0}));
    Script().Key(VK_ESCAPE);
    EXPECT_EQ(Options(), IDCANCEL);
    // The system menu's Close, and WM_CLOSE, come as Cancel too.
    Script().Then([] { PostMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    // The recording procedure ends a dialog only on WM_COMMAND. A result of IDCANCEL therefore
    // proves that the close request was turned into that command.
    EXPECT_EQ(Options(), IDCANCEL);
    Script().Then([] { PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, FocusedPushButtonShowsTheDefaultBorderAndTakesEnter) {
    // Makes a step that checks OK and Cancel together, since the default border must be on one of
    // them and off the other at each point.
    auto defaults = [](bool one, bool two) {
        return [one, two] {
            EXPECT_EQ(ShowsDefault(GetActiveWindow(), 1), one);
            EXPECT_EQ(ShowsDefault(GetActiveWindow(), 2), two);
        };
    };
    // The focus starts on 180, the first tab stop, so Shift+Tab wraps back to Cancel, id 2, and
    // then to OK, id 1. Two Tabs forward from OK pass Cancel and wrap to 180.
    Script()
        .Then(defaults(true, false))
        .Shift(VK_TAB) // to Cancel
        .Then(defaults(false, true))
        .Shift(VK_TAB) // to OK
        .Then(defaults(true, false))
        .Key(VK_TAB) // Cancel again
        .Key(VK_TAB) // to a check box: the real default shows it again
        .Then(defaults(true, false))
        .ClickItem(IDCANCEL);
    EXPECT_EQ(Options(), IDCANCEL);

    // OK is the template's default button, so IDCANCEL as the result shows that the focused button
    // goes before it.
    Script().Shift(VK_TAB).Key(VK_RETURN); // Enter on a focused push button presses it
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, SetDefIdMovesTheDefaultButton) {
    Script()
        .Then([] {
            HWND dialog = GetActiveWindow();
            // The answer carries the id in the low word and DC_HASDEFID in the high word, which
            // marks the id as valid.
            EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
            // This moves the default without moving the focus. The focus is still on 180, no push
            // button, so the Enter below has to use the stored id.
            SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
            EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDCANCEL, DC_HASDEFID));
            EXPECT_FALSE(ShowsDefault(dialog, IDOK));
            EXPECT_TRUE(ShowsDefault(dialog, IDCANCEL));
        })
        .Key(VK_RETURN);
    EXPECT_EQ(Options(), IDCANCEL);
}

TEST_F(DialogManagerTest, DisabledAndHiddenControlsNeverTakeTheFocus) {
    // The two controls put out of reach lie between 10 and 13, so every move from one end to the
    // other has to step over both, forwards and backwards.
    Recorded().on_init = [](HWND dialog, HWND) {
        EnableWindow(GetDlgItem(dialog, 11), FALSE);
        ShowWindow(GetDlgItem(dialog, 12), SW_HIDE);
    };
    Script()
        .Key(VK_TAB)
        .Then([] { EXPECT_EQ(FocusId(), 13); })
        .Key(VK_LEFT) // the arrows pass over them too
        .Then([] { EXPECT_EQ(FocusId(), 10); })
        .Type("b") // the disabled button's mnemonic does nothing
        .Then([] {
            HWND dialog = GetActiveWindow();
            EXPECT_EQ(FocusId(), 10);
            EXPECT_FALSE(Checked(11));
            // With TRUE in lParam, wParam is the handle of the control to focus. With FALSE it is
            // a direction instead, 0 for the next tab stop and non-zero for the one before.
            SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, 13), TRUE);
            EXPECT_EQ(FocusId(), 13);
            SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE); // the next tab stop, wrapping
            // 13 is the last control, so the next tab stop is found by wrapping to 10.
            EXPECT_EQ(FocusId(), 10);
        })
        .Key(VK_ESCAPE);
    // WS_GROUP on the first item alone makes the four check boxes one group, so the arrow keys can
    // move among all of them.
    EXPECT_EQ(Run(Dialog({
                  Item("Button", 10, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 5, 5, 60, 12, "&a"),
                  Item("Button", 11, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 20, 60, 12, "&b"),
                  Item("Button", 12, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 35, 60, 12, "&c"),
                  Item("Button", 13, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 50, 60, 12, "&d"),
              })),
              IDCANCEL);
}

TEST_F(DialogManagerTest, ListBoxTakesLettersSoItsDialogNeedsAlt) {
    // The list box comes first in the template and so has the focus at the start. It asks for
    // characters itself, and the dialog may not treat a bare letter as a mnemonic there.
    Script()
        .Then([] { EXPECT_EQ(FocusId(), 100); })
        .Type("a")
        .Then([] {
            EXPECT_EQ(FocusId(), 100);
            // Unchecked here and checked after Alt+A: the same letter reaches the button only with
            // Alt.
            EXPECT_FALSE(Checked(20));
        })
        .AltLetter('a')
        .Then([] {
            EXPECT_EQ(FocusId(), 20);
            EXPECT_TRUE(Checked(20));
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Run(Dialog({
                  Item("ListBox", 100, WS_TABSTOP | WS_BORDER | WS_VSCROLL, 5, 5, 100, 60),
                  Item("Button", 20, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 70, 80, 12, "&Apply"),
              })),
              IDCANCEL);
}

TEST_F(DialogManagerTest, PushButtonMnemonicPressesItUnlessShared) {
    Script()
        .Type("g") // one "&Go": pressed where it is, the focus stays
        .Then([this] {
            // The press arrives as an ordinary click notification although the button never had
            // the focus.
            EXPECT_EQ(Recorded().commands.back(), (std::pair<WORD, WORD>{300, 0}));
            EXPECT_EQ(FocusId(), 10);
        })
        .Type("s") // two buttons with "&S": the next of them gets the focus, and so on
        .Then([] { EXPECT_EQ(FocusId(), 301); })
        .Type("s")
        .Then([] { EXPECT_EQ(FocusId(), 302); })
        .Type("s")
        .Then([] { EXPECT_EQ(FocusId(), 301); })
        .ClickItem(302) // a click moves the default border too
        .Then([] {
            // The click presses 302 and its command reaches the procedure, which ends the dialog
            // only for IDOK, IDCANCEL and 500, so the dialog stays open for these checks.
            EXPECT_EQ(FocusId(), 302);
            EXPECT_TRUE(ShowsDefault(GetActiveWindow(), 302));
            EXPECT_FALSE(ShowsDefault(GetActiveWindow(), 301));
        })
        .Key(VK_TAB) // no default button to give it back to
        .Then([] {
            EXPECT_EQ(FocusId(), 10);
            EXPECT_FALSE(ShowsDefault(GetActiveWindow(), 302));
        })
        .Key(VK_ESCAPE);
    // No item has BS_DEFPUSHBUTTON. The border therefore exists only while a push button has the
    // focus and disappears when Tab reaches the check box.
    EXPECT_EQ(Run(Dialog({
                  Item("Button", 10, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 60, 12, "Check"),
                  Item("Button", 300, WS_TABSTOP | BS_PUSHBUTTON, 5, 20, 40, 14, "&Go"),
                  Item("Button", 301, WS_TABSTOP | BS_PUSHBUTTON, 50, 20, 40, 14, "&Save"),
                  Item("Button", 302, WS_TABSTOP | BS_PUSHBUTTON, 95, 20, 40, 14, "&Send"),
              })),
              IDCANCEL);
    // Just one press of "&Go" in the whole run: neither the shared letters nor the later click and
    // Tab may repeat it.
    EXPECT_EQ(std::count(Recorded().commands.begin(), Recorded().commands.end(),
                         std::pair<WORD, WORD>{300, 0}),
              1);
}

TEST_F(DialogManagerTest, FocusComesBackWhenTheDialogIsActivatedAgain) {
    // The letter belongs to another task and is no owner of the dialog, so it stays enabled and
    // can be made active from within a step.
    auto built = Build(R"(
task editor module=NOTEPAD
window doc task=editor title="Letter" at=300,300,300,150
)");
    HWND doc = built.windows["doc"];
    HWND dialog = 0;
    Recorded().on_init = [&](HWND d, HWND) { dialog = d; };
    Script()
        .Key(VK_TAB)
        .Key(VK_TAB)
        .Then([&] {
            // Two Tabs lead from the check box over OK to 300, which is neither the first tab stop
            // nor the template's default. Coming back to it can only be remembered focus.
            EXPECT_EQ(FocusId(), 300);
            SetActiveWindow(doc);
            EXPECT_NE(GetFocus(), GetDlgItem(dialog, 300));
            SetActiveWindow(dialog);
            EXPECT_EQ(FocusId(), 300);
            // The border returns with the focus: 300 shows it again, although OK is the default
            // button of the template.
            EXPECT_TRUE(ShowsDefault(dialog, 300));
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(Run(Dialog({
                  Item("Button", 10, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 60, 12, "Check"),
                  Item("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 20, 40, 14, "OK"),
                  Item("Button", 300, WS_TABSTOP | BS_PUSHBUTTON, 50, 20, 40, 14, "More"),
              })),
              IDCANCEL);
}

TEST_F(DialogManagerTest, BackgroundComesFromTheDialogProceduresBrush) {
    // Made and freed by the test. The dialog procedure just hands out the handle, so the brush has
    // to live until the dialogs that paint with it are over.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    std::vector<LPARAM> asked;
    // Notes every colour request, then answers only the dialog's own. The low word of lParam is
    // the window asking and the high word its kind; 0 for the others leaves them to the default
    // colours.
    Recorded().on_message = [&](HWND dialog, UINT message, WPARAM wParam,
                                LPARAM lParam) -> LRESULT {
        if (message != WM_CTLCOLOR)
            return 0;
        asked.push_back(lParam);
        EXPECT_NE(wParam, 0); // the DC to paint with
        return HIWORD(lParam) == CTLCOLOR_DLG && LOWORD(lParam) == dialog ? red : 0;
    };
    // Reads the screen 3 pixels in from the bottom right of the client area, near 297, 192 of 300
    // by 195. The button ends near 68, 31, so the pixel is background.
    auto pixel = [] {
        RECT client;
        GetClientRect(GetActiveWindow(), &client);
        POINT corner{static_cast<int16_t>(client.right - 3),
                     static_cast<int16_t>(client.bottom - 3)};
        ClientToScreen(GetActiveWindow(), &corner);
        HDC screen = GetDC(0);
        COLORREF colour = GetPixel(screen, corner.x, corner.y);
        ReleaseDC(0, screen);
        return colour;
    };
    Script()
        .Then([&] {
            EXPECT_EQ(pixel(), RGB(255, 0, 0));
            HWND dialog = GetActiveWindow();
            EXPECT_NE(std::find(asked.begin(), asked.end(), MAKELPARAM(dialog, CTLCOLOR_DLG)),
                      asked.end());
            // A control's request reaches the dialog procedure, whose brush is the answer.
            HWND button = GetDlgItem(dialog, IDOK);
            // The requests are sent by hand here with a real DC, so the answers can be compared
            // directly instead of through painted pixels.
            HDC dc = GetDC(button);
            EXPECT_EQ(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(dialog, CTLCOLOR_DLG)), red);
            // The procedure returned 0 for the button, so the answer must be some other brush than
            // the dialog's.
            EXPECT_NE(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(button, CTLCOLOR_BTN)), red);
            ReleaseDC(button, dc);
        })
        .Key(VK_ESCAPE);
    desktop::DialogTemplate coloured =
        Dialog({Item("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 5, 40, 14, "OK")});
    EXPECT_EQ(Run(coloured), IDCANCEL);

    // Without the hook the procedure answers WM_CTLCOLOR with FALSE, so the second run of the same
    // template shows the dialog manager's own choice.
    Recorded().on_message = nullptr; // no answer: the window colour
    Script().Then([&] { EXPECT_EQ(pixel(), RGB(255, 255, 255)); }).Key(VK_ESCAPE);
    EXPECT_EQ(Run(coloured), IDCANCEL);
    DeleteObject(red);
}

TEST_F(DialogManagerTest, ModelessDialogShowsAsItsTemplateSaysAndKeepsItsOwnerEnabled) {
    // The owner is made first and must stay enabled, in contrast to a modal dialog, which disables
    // it for its whole run.
    HWND owner = MakeOwner();
    HWND dialog = CreateDialog(Instance(), MAKEINTRESOURCE(19), owner, RecordingDialogProc);
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    // Its keys work through IsDialogMessage in the program's own loop.
    Script().Key(VK_ESCAPE);
    MSG msg;
    // EndDialog hides a modeless dialog, and that is what ends the loop. Visibility is tested
    // before GetMessage, so the loop does not wait for another message once the dialog is gone
    // from the screen. A message IsDialogMessage has taken is already handled and must not be
    // dispatched again.
    while (IsWindowVisible(dialog) && GetMessage(&msg, 0, 0, 0))
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    EXPECT_EQ(Recorded().commands.back(), (std::pair<WORD, WORD>{IDCANCEL, 0}));
    EXPECT_TRUE(IsWindow(dialog)); // EndDialog hid it; its creator destroys it
    // No modal loop cleans up here, so the test destroys the window itself.
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, NumbersInDialogItems) {
    // Created without a modal loop, as the number functions need just the dialog and its edit
    // field.
    HWND dialog = desktop::CreateDialogFromTemplate(
        Dialog({Item("Edit", 5, WS_TABSTOP | WS_BORDER, 5, 5, 40, 12)}), Instance(), 0,
        RecordingDialogProc, 0, 0);
    ASSERT_NE(dialog, 0);
    struct Case {
        const char* text;
        BOOL is_signed;
        bool translated;
        UINT value;
    };
    // Numbers are held to 16 bits: 0 to 65535 unsigned and -32768 to 32767 signed. A negative
    // value comes back as its 16-bit pattern, so -5 is 65536 - 5 = 65531, or 0xFFFB. Blanks around
    // the digits are allowed; blanks inside them, a plus sign, trailing letters and a lone minus
    // are refused, with 0 as the value.
    const Case cases[] = {
        {"12", FALSE, true, 12},       {"  12  ", FALSE, true, 12},
        {"40000", FALSE, true, 40000}, {"65535", FALSE, true, 65535},
        {"65536", FALSE, false, 0},    {"-5", FALSE, false, 0},
        {"-5", TRUE, true, 0xFFFB},    {"32767", TRUE, true, 32767},
        {"32768", TRUE, false, 0},     {"-32768", TRUE, true, 0x8000},
        {"-32769", TRUE, false, 0},    {"", FALSE, false, 0},
        {"   ", FALSE, false, 0},      {"12a", FALSE, false, 0},
        {"1 2", FALSE, false, 0},      {"+5", TRUE, false, 0},
        {"-", TRUE, false, 0},         {"99999999999999999999", FALSE, false, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, 5, c.text);
        // Starts non-zero, so a refused text passes only if GetDlgItemInt really writes FALSE.
        BOOL translated = 7;
        EXPECT_EQ(GetDlgItemInt(dialog, 5, &translated, c.is_signed), c.value) << c.text;
        EXPECT_EQ(translated != FALSE, c.translated) << "\"" << c.text << "\"";
    }
    char text[16];
    // The same bits are written twice and only the last argument differs: signed they read "-5",
    // unsigned 65536 - 5 = "65531".
    SetDlgItemInt(dialog, 5, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(dialog, 5, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(dialog, 5, static_cast<UINT>(-5), FALSE);
    GetDlgItemText(dialog, 5, text, sizeof text);
    EXPECT_STREQ(text, "65531");
    // Starts as TRUE, so the check below shows that a missing control also clears the flag.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 99, &translated, FALSE), 0u); // no such control
    EXPECT_FALSE(translated);
    DestroyWindow(dialog);
}

TEST_F(DialogManagerTest, BaseUnitsOfTheSystemFontAndAdjustedRectangles) {
    LONG units = GetDialogBaseUnits();
    // The low word is the width of a base unit and the high word its height.
    auto x = static_cast<int16_t>(LOWORD(units)), y = static_cast<int16_t>(HIWORD(units));
    EXPECT_GT(x, 0);
    EXPECT_GT(y, 0);
    // One base unit and two: 4 and 8 units across map to x and 2 * x, 8 and 16 down to y and 2 *
    // y. No rounding is involved, whatever the font's size.
    RECT rect{4, 8, 8, 16};
    MapDialogRect(0, &rect); // not a dialog: the system font
    EXPECT_EQ(rect, (RECT{x, y, static_cast<int16_t>(2 * x), static_cast<int16_t>(2 * y)}));
    // A window made with the adjusted rectangle has the client area asked for.
    MakeOwner();
    // The three styles have different frames, and the last two differ in having a caption, so the
    // adjustment must follow the style rather than add a fixed border.
    for (DWORD style : {WS_POPUP | WS_CAPTION, WS_POPUP | WS_BORDER, WS_OVERLAPPEDWINDOW}) {
        // This is the client area wanted, in screen coordinates: 110 - 10 = 100 wide and 70 - 20 =
        // 50 high, with its corner at 10, 20. AdjustWindowRect moves the edges outwards to make
        // room for the frame.
        RECT window{10, 20, 110, 70};
        AdjustWindowRect(&window, style, FALSE);
        HWND popup = CreateWindow("Owner", "x", style, window.left, window.top,
                                  static_cast<int16_t>(window.right - window.left),
                                  static_cast<int16_t>(window.bottom - window.top), 0, 0,
                                  Instance(), nullptr);
        RECT client;
        GetClientRect(popup, &client);
        POINT origin{0, 0};
        ClientToScreen(popup, &origin);
        // Checking the corner as well as the size catches a frame of the right total width that is
        // split wrongly between the two sides.
        EXPECT_EQ(origin, (POINT{10, 20})) << std::hex << style;
        EXPECT_EQ(client, (RECT{0, 0, 100, 50})) << std::hex << style;
        DestroyWindow(popup);
    }
}

} // namespace

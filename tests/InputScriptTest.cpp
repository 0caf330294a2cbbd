// InputScriptTest.cpp: reading input scripts, and playing them into a fresh desktop: clicks,
// typing, dragging windows by their captions and restoring icons with a double click.
#include "hosts/InputScript.h"

#include "desktop/kernel/Programs.h"
#include "desktop/messages/Messaging.h"
#include "hosts/HostInput.h"
#include "hosts/ScriptPlayer.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/WindowProgram.h"

#include <gtest/gtest.h>

namespace {

using hosts::ScriptStep;
using K = ScriptStep::Kind;

// Parses a script that is expected to be good. A failure is recorded with its line and message,
// but the test goes on with an empty list, so the tests below assert the size before they index
// the steps.
std::vector<ScriptStep> Parse(std::string_view text) {
    hosts::ScriptError error{};
    auto steps = hosts::ParseInputScript(text, error);
    EXPECT_TRUE(steps) << "line " << error.line << ": " << error.message;
    return steps ? *steps : std::vector<ScriptStep>{};
}

TEST(InputScriptTest, StepsWithTheirPointsTextsAndLines) {
    auto steps = Parse("# a comment\n"
                       "click 120 200\n"
                       "\n"
                       "drag 10 20 300 400   # moves something\n"
                       "dblclick 5 6\n"
                       "rclick 7 8\n"
                       "type \"Grüße, Mom\"\n"
                       "wait \"Task List\"\n"
                       "pause 250\n"
                       "screenshot out.png\n");
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, K::Click);
    EXPECT_EQ(steps[0].point.x, 120);
    EXPECT_EQ(steps[0].point.y, 200);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, K::Drag);
    // A drag keeps its first two numbers in point and its last two in to. The comment behind them
    // on the same line is dropped.
    EXPECT_EQ(steps[1].to.x, 300);
    EXPECT_EQ(steps[1].to.y, 400);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].kind, K::DoubleClick);
    EXPECT_EQ(steps[3].kind, K::RightClick);
    EXPECT_EQ(steps[4].kind, K::Type);
    // The script is UTF-8 and the step holds one byte per character, ü as FC and ß as DF. The
    // literal is split because the e after \xDF would be read as one more hex digit.
    EXPECT_EQ(steps[4].text, "Gr\xFC\xDF"
                             "e, Mom"); // code page 1252
    EXPECT_EQ(steps[5].kind, K::Wait);
    EXPECT_EQ(steps[5].titles, std::vector<std::string>{"Task List"});
    EXPECT_EQ(steps[6].milliseconds, 250);
    // The file name shares the text field with typed text, and needs no quotes here.
    EXPECT_EQ(steps[7].text, "out.png");
}

TEST(InputScriptTest, WaitTakesTheTitlesOfEveryEdition) {
    auto steps = Parse("wait \"Task list\" \"Task-Liste\" \"Über\"\n");
    ASSERT_EQ(steps.size(), 1u);
    // One wait step carries all its titles in script order, each converted to code page 1252 like
    // typed text.
    EXPECT_EQ(steps[0].titles, (std::vector<std::string>{"Task list", "Task-Liste",
                                                         "\xDC"
                                                         "ber"}));
}

TEST(InputScriptTest, KeysWithModifiers) {
    struct Case {
        const char* word;
        // The key and its character are checked apart because either can stand without the other:
        // F10 has a key but character 0, and ü has the character FC but only FF as its key.
        WORD vk;
        uint8_t character;
        bool shift, control, alt;
    };
    // Names of modifiers and keys are read without regard to case, as "ctrl+shift+F10" and "enter"
    // show. Shift changes the character too, so Shift+a gives 'A', while Alt+x keeps 'x'; the
    // virtual key is the capital in both.
    const Case cases[] = {
        {"Tab", VK_TAB, '\t', false, false, false},
        {"Shift+Tab", VK_TAB, '\t', true, false, false},
        {"Alt+x", 'X', 'x', false, false, true},
        {"Ctrl+Esc", VK_ESCAPE, 27, false, true, false},
        {"ctrl+shift+F10", VK_F10, 0, true, true, false},
        {"Shift+a", 'A', 'A', true, false, false},
        {"7", '7', '7', false, false, false},
        {"enter", VK_RETURN, '\r', false, false, false},
        {"ü", 0xFF, 0xFC, false, false, false}, // no key of its own, a character all the same
    };
    for (const Case& c : cases) {
        auto steps = Parse(std::string("key ") + c.word);
        // ASSERT ends the test at a row that did not parse, since the checks below would otherwise
        // read past an empty vector.
        ASSERT_EQ(steps.size(), 1u) << c.word;
        EXPECT_EQ(steps[0].kind, K::Key) << c.word;
        EXPECT_EQ(steps[0].virtual_key, c.vk) << c.word;
        EXPECT_EQ(steps[0].character, c.character) << c.word;
        EXPECT_EQ(steps[0].shift, c.shift) << c.word;
        EXPECT_EQ(steps[0].control, c.control) << c.word;
        EXPECT_EQ(steps[0].alt, c.alt) << c.word;
    }
    EXPECT_EQ(Parse("key Alt+F4 Down Down Enter").size(), 4u); // one step per key
}

TEST(InputScriptTest, ClicksWithKeysHeld) {
    // The modifiers are a prefix joined to the step's word with plus signs, in either case, and
    // apply to every kind of click.
    auto steps = Parse("Ctrl+click 1 2\nShift+rclick 3 4\nctrl+shift+dblclick 5 6\nclick 7 8\n");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, K::Click);
    EXPECT_TRUE(steps[0].control && !steps[0].shift);
    EXPECT_EQ(steps[0].point.y, 2);
    EXPECT_EQ(steps[1].kind, K::RightClick);
    EXPECT_TRUE(steps[1].shift && !steps[1].control);
    EXPECT_EQ(steps[2].kind, K::DoubleClick);
    EXPECT_TRUE(steps[2].shift && steps[2].control);
    // Modifiers belong to their own step alone: the plain click after a Ctrl+Shift step has
    // neither.
    EXPECT_FALSE(steps[3].shift || steps[3].control);
}

TEST(InputScriptTest, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"click 10", 1, "click needs x and y"},
        {"move 1 2\n\nclick x 3", 3, "click needs x and y"},
        {"drag 1 2 3", 1, "drag needs x1 y1 x2 y2"},
        {"# fine\nkey Tab Hyper+A", 2, "unknown key 'Hyper+A'"},
        {"key", 1, "key needs at least one key"},
        {"jump 1 2", 1, "unknown step 'jump'"},
        {"type \"\xE2\x86\x92\"", 1, "the text has characters that code page 1252 cannot hold"},
        {"wait", 1, "wait needs at least one quoted title"},
        {"pause -5", 1, "pause needs milliseconds"},
        {"Ctrl+wait \"x\"", 1, "unknown step 'Ctrl+wait'"},
        {"Alt+click 1 2", 1, "unknown step 'Alt+click'"}, // Alt alone would open a menu bar
        {"Ctrl+click 1", 1, "click needs x and y"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so that no line or message of an earlier row can satisfy the
        // checks.
        hosts::ScriptError error{};
        // One bad line fails the whole script, even when good steps stand before it.
        EXPECT_FALSE(hosts::ParseInputScript(c.script, error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_EQ(error.message, c.message) << c.script;
    }
}

// Plays a script into the test's desktop, letting the simulated applications handle what each
// step brought, as the host's loop does between programs.
class PlayTest : public testsupport::DesktopTest {
  protected:
    // Parses and plays a whole script with a fresh player, and returns the player's problem, which
    // is empty when all steps went well. Tests may call it several times on one desktop; the
    // windows stay as the last script left them.
    std::string Play(std::string_view script) {
        hosts::HostInput input(Desk());
        hosts::ScriptPlayer player(Parse(script), {}, input);
        // The tasks get a turn before the first step, so that it meets windows that have already
        // handled what was waiting for them.
        desktop::RunOtherTasks(Desk());
        // Each true answer asks for another round, with a turn for the tasks in between. The first
        // false ends the script, either at its end or at a step that failed.
        while (player(Desk()))
            desktop::RunOtherTasks(Desk());
        return player.Problem();
    }
    // Screen coordinates of the window, or of its icon while it is minimised; the icon tests rely
    // on the latter.
    RECT WindowRect(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
};

// The numbers after at= are x, y, width and height. The letter covers x 40 to 340 and y 30 to 230,
// the calculator x 300 to 500 and y 200 to 350, so they overlap only in a corner. The calculator
// is built last and starts as the active window.
constexpr const char* two_windows =
    "task editor module=NOTEPAD\n"
    "task calc module=CALC\n"
    "window letter task=editor title=\"Letter\" at=40,30,300,200\n"
    "window calc task=calc title=\"Calculator\" at=300,200,200,150\n";

TEST_F(PlayTest, ClickActivatesTheWindowUnderIt) {
    auto built = Build(two_windows);
    // Without this start the click would prove nothing, as the letter might be active already.
    ASSERT_EQ(GetActiveWindow(), built.windows["calc"]);
    // The point lies inside the letter and clear of the calculator.
    EXPECT_EQ(Play("click 100 150"), "");
    EXPECT_EQ(GetActiveWindow(), built.windows["letter"]);
    EXPECT_EQ(testsupport::TopLevelOrder().front(), built.windows["letter"]);
}

TEST_F(PlayTest, DraggingTheCaptionMovesTheWindow) {
    auto built = Build(two_windows);
    HWND letter = built.windows["letter"];
    // The caption runs along the top, inside the 4-pixel sizing frame.
    EXPECT_EQ(Play("drag 150 40 250 140"), "");
    RECT r = WindowRect(letter);
    // The drag goes 100 right and 100 down, so 40,30 becomes 140,130. The unchanged width below
    // shows that the window was moved and not sized.
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(GetActiveWindow(), letter);
    EXPECT_EQ(GetCapture(), 0) << "the move loop gives the mouse back";
    // Dragging the client area moves nothing.
    EXPECT_EQ(Play("drag 200 250 10 10"), "");
    // After the first drag the window covers 140,130 to 440,330, so 200,250 is inside it and well
    // below the caption.
    EXPECT_EQ(WindowRect(letter).left, 140);
}

TEST_F(PlayTest, DoubleClickOnAnIconRestoresItAndDraggingMovesIt) {
    auto built = Build("task calc module=CALC\n"
                       "window calc task=calc title=\"Calculator\" at=300,200,200,150 minimized\n");
    HWND calc = built.windows["calc"];
    ASSERT_TRUE(IsIconic(calc));
    RECT icon = WindowRect(calc);
    // A point 16 pixels inside the icon, so that the presses land on it and not on its edge.
    int x = icon.left + 16, y = icon.top + 16;
    // Moved a little, the icon keeps its new place the next time the window is minimised.
    EXPECT_EQ(Play("drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                   std::to_string(x + 100) + " " + std::to_string(y - 50)),
              "");
    EXPECT_EQ(WindowRect(calc).left, icon.left + 100);
    // The double click goes to the icon's new place, since the old one is now bare desktop.
    EXPECT_EQ(Play("dblclick " + std::to_string(x + 100) + " " + std::to_string(y - 50)), "");
    EXPECT_FALSE(IsIconic(calc));
    // The window returns to the x it was built with: dragging the icon leaves the normal position
    // alone.
    EXPECT_EQ(WindowRect(calc).left, 300);
    ShowWindow(calc, SW_MINIMIZE);
    EXPECT_EQ(WindowRect(calc).left, icon.left + 100);
    EXPECT_EQ(WindowRect(calc).top, icon.top - 50);
}

TEST_F(PlayTest, TwoClicksApartAreNoDoubleClick) {
    auto built = Build("task calc module=CALC\n"
                       "window calc task=calc title=\"Calculator\" minimized\n");
    RECT icon = WindowRect(built.windows["calc"]);
    std::string at = std::to_string(icon.left + 5) + " " + std::to_string(icon.top + 5);
    // Both clicks hit the same spot of the icon directly after one another, yet as separate steps
    // they must not be taken for a double click, which would restore the window.
    EXPECT_EQ(Play("click " + at + "\nclick " + at), "");
    EXPECT_TRUE(IsIconic(built.windows["calc"]));
}

TEST_F(PlayTest, WaitingForAMissingWindowReportsIt) {
    Build(two_windows);
    // The first wait is met at once and the script goes on; the second gives up, which ends Play
    // with a message that names the step's own line instead of looping on.
    EXPECT_EQ(Play("wait \"Letter\"\nclick 5 5\nwait \"Task List\"\nclick 5 5"),
              "line 3: no window \"Task List\" appeared");
}

// A program that keeps what its window is typed.
std::string s_typed;

// A window procedure gets no pointer to the test, so the characters are gathered in a variable of
// the file, which the test clears before it starts the program.
LRESULT TypistProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        s_typed.push_back(static_cast<char>(wParam));
        return 0;
    }
    // Creating the window sends messages through here as well, and it needs the default answers to
    // come into being.
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int TypistMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return static_cast<int>(
        testsupport::RunWindowProgram(instance, "Typist", TypistProc, {10, 10, 210, 110}));
}

TEST_F(PlayTest, TypedTextReachesTheFocusedWindow) {
    s_typed.clear();
    hosts::HostInput input(Desk());
    hosts::ScriptPlayer player(Parse("type \"Hi, Mom\"\nkey Ctrl+A Shift+b Enter"), {}, input);
    // Here the desktop itself asks the player for input while a real program runs, instead of the
    // loop in Play. The lambda holds the player by reference, so player and input must live until
    // the program has ended.
    Desk().SetInputSource([&](desktop::Desktop& d) { return player(d); });
    // The program is left by this exception once the script has no more input to give, so the
    // throw is the normal end of the run.
    EXPECT_THROW(desktop::RunProgram(Desk(), "TYPIST", {}, TypistMain), desktop::InputExhausted);
    // Ctrl+A arrives as the control character 1, Shift+b as a capital and Enter as a carriage
    // return. The literal is split since B is a hex digit.
    EXPECT_EQ(s_typed, "Hi, Mom\x01"
                       "B\r");
    EXPECT_TRUE(player.Finished());
}

// A program that keeps the keys held at each button press in its window.
std::string s_clicks;

// Writes one group per button press: the button, then c for Ctrl and s for Shift in that fixed
// order, then a blank. Ctrl+Shift+rclick thus leaves "Rcs ".
LRESULT ClickedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        s_clicks += message == WM_LBUTTONDOWN ? "L" : "R";
        // The held keys come as bits in wParam of the mouse message itself.
        s_clicks += (wParam & MK_CONTROL) ? "c" : "";
        s_clicks += (wParam & MK_SHIFT) ? "s" : "";
        s_clicks += ' ';
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int ClickedMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return static_cast<int>(
        testsupport::RunWindowProgram(instance, "Clicked", ClickedProc, {10, 10, 210, 110}));
}

TEST_F(PlayTest, ClicksWithKeysHeldReachTheWindowWithThoseKeys) {
    s_clicks.clear();
    hosts::HostInput input(Desk());
    // The point must lie in the client area, because a press on the caption or frame arrives as a
    // different message that the procedure does not record.
    hosts::ScriptPlayer player(
        Parse("click 100 80\nCtrl+click 100 80\nShift+click 100 80\nCtrl+Shift+rclick 100 80\n"
              "click 100 80"),
        {}, input);
    Desk().SetInputSource([&](desktop::Desktop& d) { return player(d); });
    EXPECT_THROW(desktop::RunProgram(Desk(), "CLICKED", {}, ClickedMain), desktop::InputExhausted);
    EXPECT_EQ(s_clicks, "L Lc Ls Rcs L ") << "the keys are released after their click";
    EXPECT_TRUE(player.Finished());
}

} // namespace

// EditTest.cpp: single-line edit fields: the layout arithmetic, typing and deleting, selection by
// keys, mouse and EM_SETSEL, the text limit and the width limit, scrolling, notifications and
// what the field shows.
#include "desktop/controls/EditLayout.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"
#include "tests/support/ControlTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using desktop::Box;

namespace {

// Exercises single-line edit fields at two levels. The layout functions are called directly with
// made-up character widths, so their results are plain sums, while the window tests create real
// "Edit" children of a parent whose procedure writes what it is told into a ParentLog. Keys and
// mouse input go in through the simulated desktop, and results come back as text, selection,
// notifications or counted pixels. Painting has to be pumped before pixels are counted, and tests
// that compare the notification list empty it after their setup.
struct ParentLog {
    std::vector<WORD> notifications;
    std::vector<std::string> text_at_change; // the field's text at each EN_CHANGE
    // Zero means the parent gives no colours of its own and WM_CTLCOLOR goes on to DefWindowProc.
    HBRUSH answer_brush = 0;
    COLORREF answer_text = 0;
};

// Finds its log through the window's own storage at offset 0, so it needs no global. While that
// value is null, messages get default handling alone. Commands are recorded and still passed on to
// DefWindowProc; a colour request that is answered returns early.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLong(hwnd, 0));
    if (log && message == WM_COMMAND) {
        // In 16-bit Windows WM_COMMAND packs the notification code into the high word of lParam
        // and the control's handle into the low word.
        log->notifications.push_back(HIWORD(lParam));
        if (HIWORD(lParam) == EN_CHANGE) {
            char buffer[256] = {};
            // The text is read while the field is still inside its notification, which shows that
            // the edit is already done when EN_CHANGE arrives.
            GetWindowText(static_cast<HWND>(LOWORD(lParam)), buffer, sizeof buffer);
            log->text_at_change.push_back(buffer);
        }
    }
    if (log && message == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_EDIT && log->answer_brush) {
        SetTextColor(wParam, log->answer_text);
        // Without this the characters would be drawn on boxes of the DC's background colour
        // instead of on the returned brush.
        SetBkMode(wParam, TRANSPARENT);
        return log->answer_brush;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr COLORREF black = RGB(0, 0, 0), navy = RGB(0, 0, 128);

class EditTest : public testsupport::ControlTest {
  protected:
    // The log is attached in the constructor's body, when m_log has been constructed; the base
    // class runs before that.
    EditTest() : ControlTest("EDITS", "EditParent", ParentProc) { AttachLog(&m_log); }

    // Width, x and y are ints for the callers' convenience and are narrowed to the 16-bit
    // coordinates CreateWindow takes. The field gets m_font, the font BoundaryPixel measures with;
    // with different fonts the computed mouse positions would miss their characters.
    HWND Make(DWORD style, const char* text = "", int width = 150, int x = 10, int y = 10) {
        HWND e = CreateWindow("Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style,
                              static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<int16_t>(width), 20, m_parent, 187, 0, nullptr);
        SendMessage(e, WM_SETFONT, m_font, 0);
        return e;
    }
    // Sends the upper-case code as the virtual key and the character itself beside it. The two
    // match for letters and digits, which is what these tests type; other characters need Key with
    // an explicit code, as the a-umlaut does.
    void Type(const std::string& text) {
        for (char c : text)
            Key(static_cast<WORD>(std::toupper(static_cast<unsigned char>(c))),
                static_cast<uint8_t>(c));
    }
    std::string TextOf(HWND e) {
        char buffer[512] = {};
        GetWindowText(e, buffer, sizeof buffer);
        return buffer;
    }
    // EM_GETSEL packs the start into the low word and the end into the high word, smaller index
    // first, even when the selection was made leftwards.
    std::pair<int, int> Sel(HWND e) {
        LRESULT sel = SendMessage(e, EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }
    // The x where the boundary before character index is drawn, in client coordinates.
    int BoundaryPixel(HWND e, const std::string& shown, int index) {
        // Counts from the first character, so the result holds only while the field is not
        // scrolled.
        HDC dc = GetDC(e);
        SelectObject(dc, m_font);
        int x = desktop::edit_margin + LOWORD(GetTextExtent(dc, shown.c_str(), index));
        ReleaseDC(e, dc);
        return x;
    }

    ParentLog m_log;
};

TEST(EditLayoutTest, BoundariesPointsAndScrolling) {
    std::vector<int> advances = {5, 7, 3, 9, 6};
    // The arguments after the widths are the first visible character and the wanted boundary: 5 +
    // 7 + 3 = 15. With the first two characters scrolled off, boundary 4 lies at 3 + 9 = 12, and
    // boundary 0 at -(5 + 7) = -12, left of the field.
    EXPECT_EQ(desktop::BoundaryX(advances, 0, 3), 15);
    EXPECT_EQ(desktop::BoundaryX(advances, 2, 4), 12);
    EXPECT_EQ(desktop::BoundaryX(advances, 2, 0), -12);
    // The nearest boundary: halfway through a character decides.
    EXPECT_EQ(desktop::BoundaryAt(advances, 0, 0), 0);
    EXPECT_EQ(desktop::BoundaryAt(advances, 0, 2), 0);
    // The first character is 5 wide, so its middle is 2.5: x = 2 stays at boundary 0 and x = 3
    // goes to 1. Further on, 11 lies between 5 and 12, past the middle at 8.5, and gives 2.
    EXPECT_EQ(desktop::BoundaryAt(advances, 0, 3), 1);
    EXPECT_EQ(desktop::BoundaryAt(advances, 0, 11), 2);
    EXPECT_EQ(desktop::BoundaryAt(advances, 0, 500), 5);
    // Points left of the text box reach hidden characters. Character 1 covers -7 to 0 with its
    // middle at -3.5, so -3 gives boundary 2 and -5 gives 1.
    EXPECT_EQ(desktop::BoundaryAt(advances, 2, -3), 2);
    EXPECT_EQ(desktop::BoundaryAt(advances, 2, -5), 1);
    EXPECT_EQ(desktop::BoundaryAt(advances, 2, -20), 0);
    // Least scrolling: the caret just inside a field 20 pixels wide.
    EXPECT_EQ(desktop::FirstToShow(advances, 0, 2, 20), 0);
    // From character 0 the caret would stand at 24, outside the 20 pixels; from character 1 it
    // stands at 7 + 3 + 9 = 19 and just fits.
    EXPECT_EQ(desktop::FirstToShow(advances, 0, 4, 20), 1);
    EXPECT_EQ(desktop::FirstToShow(advances, 0, 5, 20), 2);
    // A caret left of the first visible character pulls the view back exactly to the caret.
    EXPECT_EQ(desktop::FirstToShow(advances, 3, 1, 20), 1);
    EXPECT_EQ(desktop::TextWidth(advances), 30);
}

TEST(EditLayoutTest, TextBoxAndWords) {
    // The line is centred: (18 - 13) / 2 = 2 above it, and 2 + 13 = 15 is its bottom. A field
    // lower than the font, as in the next case, uses its full height from 0 to 10 instead of a
    // negative top.
    EXPECT_EQ(desktop::EditTextBox({0, 0, 100, 18}, 13), (Box{2, 2, 98, 15}));
    EXPECT_EQ(desktop::EditTextBox({0, 0, 100, 10}, 13), (Box{2, 0, 98, 10}));
    auto word = desktop::WordAt("run  C:\\APPS\\x.exe now", 9);
    // Index 9 is the first P of APPS. The backslashes at 7 and 12 end the word, giving 8 to 12;
    // the end is exclusive.
    EXPECT_EQ(word.begin, 8);
    EXPECT_EQ(word.end, 12);
    // A run of spaces counts as a word of its own, here the two at 3 and 4.
    word = desktop::WordAt("run  C:\\APPS", 3);
    EXPECT_EQ(word.begin, 3);
    EXPECT_EQ(word.end, 5);
}

TEST_F(EditTest, TypingEditsTheTextAndTellsTheParent) {
    HWND e = Make(ES_AUTOHSCROLL);
    SetFocus(e);
    // Drops what taking the focus reported, so that the list below holds the typing alone.
    m_log.notifications.clear();
    Type("12");
    EXPECT_EQ(TextOf(e), "12");
    EXPECT_EQ(m_log.notifications, (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(m_log.text_at_change, (std::vector<std::string>{"1", "12"}));
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    Key(VK_HOME);
    // Inserted at the front this makes "012"; Backspace at the end then leaves "01".
    Type("0");
    Key(VK_END);
    Key(VK_BACK, 8);
    EXPECT_EQ(TextOf(e), "01");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(e), "1");
    Key(VK_DELETE);
    Key(VK_DELETE); // the text is empty now: nothing happens
    Key(VK_BACK, 8);
    EXPECT_EQ(TextOf(e), "");
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 0}));
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
    HWND e = Make(ES_AUTOHSCROLL, "Notepad");
    SetFocus(e);
    // An empty selection at 7 puts the caret behind the last character, the fixed end from which
    // Shift+Left then extends.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(7, 7));
    Key(VK_LEFT, 0, true);
    Key(VK_LEFT, 0, true);
    Key(VK_LEFT, 0, true);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 7}));
    Type("x");
    EXPECT_EQ(TextOf(e), "Notex");
    Key(VK_HOME, 0, true);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 5}));
    Key(VK_RIGHT); // a selection collapses to its end
    EXPECT_EQ(Sel(e), (std::pair<int, int>{5, 5}));
}

TEST_F(EditTest, SetSelSelectsAllOrNothingAndReplaceSelInserts) {
    HWND e = Make(ES_AUTOHSCROLL, "20");
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF)); // what Tab in a dialog sends
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 2}));
    // A start of 0xFFFF, -1 as a signed word, removes the selection instead of setting one.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 0}));
    // An end beyond the text is cut to its length, so 40 becomes 2.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 40));
    EXPECT_EQ(Sel(e), (std::pair<int, int>{1, 2}));
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("5x"));
    EXPECT_EQ(TextOf(e), "25x");
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 0, 0), 3);
    char buffer[8] = {};
    // EM_GETLINE reads the buffer's size from its first word, low byte first, and adds no
    // terminating zero; hence the string below is built with an explicit length.
    buffer[0] = 2; // room for two characters
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_EQ(std::string(buffer, 2), "25");
}

TEST_F(EditTest, SetTextStartsOverAndIsNotLimited) {
    HWND e = Make(ES_AUTOHSCROLL, "abc");
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 3));
    SendMessage(e, EM_SETMODIFY, TRUE, 0);
    // The limit applies to what the user enters. SetWindowText below puts in 13 characters in
    // spite of it, and also clears the selection and the modified flag.
    SendMessage(e, EM_LIMITTEXT, 2, 0);
    m_log.notifications.clear();
    SetWindowText(e, "a longer text");
    EXPECT_EQ(TextOf(e), "a longer text");
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(m_log.notifications, (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(GetWindowTextLength(e), 13);
}

TEST_F(EditTest, LimitCutsWhatIsTypedAndSaysSo) {
    HWND e = Make(ES_AUTOHSCROLL);
    SendMessage(e, EM_LIMITTEXT, 2, 0);
    SetFocus(e);
    Type("123");
    EXPECT_EQ(TextOf(e), "12");
    // The third character is refused, and EN_MAXTEXT is the last thing the parent hears.
    EXPECT_EQ(m_log.notifications.back(), EN_MAXTEXT);
    // A selection makes room.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 1));
    Type("9");
    EXPECT_EQ(TextOf(e), "92");
}

TEST_F(EditTest, WithoutAutoScrollTheFieldHoldsWhatItsWidthShows) {
    HWND narrow = Make(0, "", 24); // the Options dialog's number fields are this narrow
    SetFocus(narrow);
    Type("123456789");
    std::string kept = TextOf(narrow);
    // The exact count depends on the font's digit widths, so the test asks for a range and for an
    // unbroken beginning of what was typed.
    EXPECT_GE(kept.size(), 2u);
    EXPECT_LT(kept.size(), 9u);
    EXPECT_EQ(kept, std::string("123456789").substr(0, kept.size()));
    EXPECT_EQ(m_log.notifications.back(), EN_MAXTEXT);
    // For a single-line field this message returns the index of the first visible character, not a
    // line.
    EXPECT_EQ(SendMessage(narrow, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // With ES_AUTOHSCROLL the text goes on and scrolls to keep the caret in view.
    HWND wide = Make(ES_AUTOHSCROLL, "", 24, 10, 40);
    SetFocus(wide);
    Type("123456789");
    EXPECT_EQ(TextOf(wide), "123456789");
    EXPECT_GT(SendMessage(wide, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    Key(VK_HOME);
    EXPECT_EQ(SendMessage(wide, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, MouseSetsTheCaretSelectsByDragAndWordByDoubleClick) {
    HWND e = Make(ES_AUTOHSCROLL, "run C:\\APPS\\calc.exe");
    Pump();
    std::string text = "run C:\\APPS\\calc.exe";
    int y = 10;
    auto press = [&](int index, bool down, bool shift = false) {
        // The index is turned into pixels and then into screen coordinates, because the input
        // functions work on the whole desktop, not on one window.
        POINT p = ScreenOf(e, BoundaryPixel(e, text, index), y);
        if (shift)
            desktop::InputKey(Desk(), VK_SHIFT, true, 0);
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, down, p);
        if (shift)
            desktop::InputKey(Desk(), VK_SHIFT, false, 0);
        Pump();
    };
    press(4, true);
    press(4, false);
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 4}));
    // With Shift held the press keeps the old anchor at 4 and moves the other end to 6.
    press(6, true, true);
    press(6, false);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 6}));
    // Moves the desktop's clock on so that the next press starts a new click and is not taken as
    // the second half of a double click.
    Desk().SetTime(Desk().Time() + 1000);
    press(1, true);
    desktop::InputMouseMove(Desk(), ScreenOf(e, BoundaryPixel(e, text, 3), y));
    Pump();
    press(3, false);
    EXPECT_EQ(Sel(e), (std::pair<int, int>{1, 3}));
    Desk().SetTime(Desk().Time() + 1000);
    press(14, true);
    press(14, false);
    Desk().SetTime(Desk().Time() + 100);
    press(14, true); // a double click
    press(14, false);
    // Index 14 lies in "calc", which runs from 12 up to the dot at 16.
    EXPECT_EQ(Sel(e), (std::pair<int, int>{12, 16}));
}

TEST_F(EditTest, FocusNotificationsAndTheSelectionShownOnlyWithTheFocus) {
    HWND e = Make(ES_AUTOHSCROLL, "Some text");
    HWND keeps = Make(ES_AUTOHSCROLL | ES_NOHIDESEL, "Some text", 150, 10, 40);
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(keeps, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    Pump();
    Box area{0, 0, 100, 18};
    // Both fields have everything selected, but without the focus just the one with ES_NOHIDESEL
    // paints the highlight.
    EXPECT_EQ(CountPixels(e, area, navy), 0);
    EXPECT_GT(CountPixels(keeps, area, navy), 50);
    m_log.notifications.clear();
    SetFocus(e);
    Pump();
    EXPECT_GT(CountPixels(e, area, navy), 50);
    SetFocus(m_parent);
    Pump();
    EXPECT_EQ(CountPixels(e, area, navy), 0);
    EXPECT_EQ(m_log.notifications, (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(EditTest, CaretIsAOnePixelLineAtItsBoundaryWhileFocused) {
    HWND e = Make(ES_AUTOHSCROLL, "");
    Pump();
    RECT r;
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // With no text the caret stands at the left edge of the formatting rectangle, so its column is
    // one pixel wide from there.
    Box caret_column{r.left, r.top, r.left + 1, r.bottom};
    EXPECT_EQ(CountPixels(e, caret_column, black), 0);
    SetFocus(e);
    Pump();
    // A count equal to the height means the line is unbroken from top to bottom; the next column
    // must stay empty.
    EXPECT_EQ(CountPixels(e, caret_column, black), r.bottom - r.top);
    EXPECT_EQ(CountPixels(e, {r.left + 1, r.top, r.left + 2, r.bottom}, black), 0);
}

TEST_F(EditTest, PaintsWithTheParentsColours) {
    m_log.answer_brush = CreateSolidBrush(RGB(255, 255, 0));
    m_log.answer_text = RGB(0, 128, 0);
    HWND e = Make(ES_AUTOHSCROLL, "Text");
    Pump();
    // A point far to the right of the short text, so it shows the parent's brush and no part of a
    // letter.
    EXPECT_EQ(PixelOf(e, 140, 9), RGB(255, 255, 0));
    EXPECT_GT(CountPixels(e, {0, 0, 60, 18}, RGB(0, 128, 0)), 10);
    EXPECT_EQ(CountPixels(e, {0, 0, 60, 18}, black), 0);
    DeleteObject(m_log.answer_brush);
}

TEST_F(EditTest, PasswordFieldsShowStarsAndKeepTheText) {
    HWND secret = Make(ES_PASSWORD | ES_AUTOHSCROLL, "abc");
    HWND stars = Make(ES_AUTOHSCROLL, "***", 150, 10, 40);
    Pump();
    EXPECT_EQ(TextOf(secret), "abc");
    EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
    Box area{0, 0, 60, 18};
    // Equal counts of black pixels stand for equal pictures: "abc" is drawn as three stars.
    EXPECT_EQ(CountPixels(secret, area, black), CountPixels(stars, area, black));
}

TEST_F(EditTest, CaseStylesAndReadOnly) {
    HWND upper = Make(ES_UPPERCASE | ES_AUTOHSCROLL);
    SetFocus(upper);
    Type("ab");
    Key(0xDE, 0xE4); // a-umlaut
    // 0xE4 becomes 0xC4, its capital in the Windows ANSI character set, so upper-casing goes
    // beyond A to Z.
    EXPECT_EQ(TextOf(upper), "AB\xC4");
    HWND fixed = Make(ES_READONLY | ES_AUTOHSCROLL, "keep", 150, 10, 40);
    SetFocus(fixed);
    Type("x");
    Key(VK_BACK, 8);
    EXPECT_EQ(TextOf(fixed), "keep");
    SendMessage(fixed, EM_SETREADONLY, FALSE, 0);
    Type("x");
    // The caret has been at 0 since the field was created, so the x lands in front.
    EXPECT_EQ(TextOf(fixed), "xkeep");
}

} // namespace

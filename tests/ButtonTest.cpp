// ButtonTest.cpp: push buttons, check boxes, radio buttons and group boxes: their geometry, their
// behaviour under the mouse and the keyboard, and the pixels that show their state.
#include "desktop/controls/ButtonGeometry.h"
#include "desktop/controls/Face.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"
#include "tests/support/ControlTest.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using desktop::Box;

namespace {

// What the parent window of the buttons hears.
struct ParentLog {
    std::vector<std::pair<WORD, WORD>> commands; // control id, notification
    std::vector<WORD> colour_kinds;              // WM_CTLCOLOR kinds asked
    HBRUSH answer_brush = 0;                     // WM_CTLCOLOR answer; 0: DefWindowProc's
    COLORREF answer_text = RGB(0, 0, 0);
};

// The log pointer sits in the window's extra bytes, and messages that find it null get default
// handling. In these 16-bit message layouts the high word of lParam carries the notification code
// or the kind of control asking for colours.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLong(hwnd, 0));
    if (log && message == WM_COMMAND)
        log->commands.emplace_back(wParam, HIWORD(lParam));
    if (log && message == WM_CTLCOLOR) {
        log->colour_kinds.push_back(HIWORD(lParam));
        if (log->answer_brush) {
            SetTextColor(wParam, log->answer_text);
            // Without this the text would be drawn on the device context's own background colour
            // instead of the answered brush.
            SetBkMode(wParam, TRANSPARENT);
            return log->answer_brush;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ButtonTest : public testsupport::ControlTest {
  protected:
    // The log is attached in the constructor body, when m_log already exists, not in the
    // initialiser list.
    ButtonTest() : ControlTest("BUTTONS", "ButtonParent", ParentProc) { AttachLog(&m_log); }

    // Positions are in the parent's client area, the same system that ClickAt uses, so a test can
    // aim at a button from its numbers.
    HWND Make(DWORD style, const char* text, int x, int y, int w, int h, WORD id) {
        HWND b =
            CreateWindow("Button", text, WS_CHILD | WS_VISIBLE | style, static_cast<int16_t>(x),
                         static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h),
                         m_parent, id, 0, nullptr);
        // The last 0 asks for no immediate repaint; tests that look at pixels call Pump to get the
        // painting done.
        SendMessage(b, WM_SETFONT, m_font, 0);
        return b;
    }

    // A click of the left button at a point of the parent's client area.
    void ClickAt(int x, int y, int release_x, int release_y) {
        // Each input is pumped through before the next, so the button has handled the press before
        // the mouse moves. A release point outside the button turns the click into a drag off it.
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, Screen(x, y));
        Pump();
        desktop::InputMouseMove(Desk(), Screen(release_x, release_y));
        Pump();
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false,
                                  Screen(release_x, release_y));
        Pump();
    }
    void ClickAt(int x, int y) { ClickAt(x, y, x, y); }
    POINT Screen(int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(m_parent, &p);
        return p;
    }

    ParentLog m_log;
};

// In the tests below grey serves both as the shadow of a pressed button and as the text of a
// disabled one.
constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128),
                   face = RGB(192, 192, 192), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);

// Right and bottom edges are exclusive: a frame of 1 in a 60 by 20 client leaves a face from 1 to
// 59 and from 1 to 19. The default button's frame of 2 takes one more pixel on each side.
TEST(ButtonGeometryTest, PushButtonOutlineLeavesCornersAndDefaultIsHeavier) {
    Box client{0, 0, 60, 20};
    desktop::PushLayout normal = desktop::LayOutPush(client, false);
    EXPECT_EQ(normal.frame, 1);
    EXPECT_EQ(normal.face, (Box{1, 1, 59, 19}));
    desktop::PushLayout heavy = desktop::LayOutPush(client, true);
    EXPECT_EQ(heavy.frame, 2);
    EXPECT_EQ(heavy.face, (Box{2, 2, 58, 18}));
    // The last pixels are 59 and 19, so these are the four corners. No outline line may cover
    // them, because the parent's background has to show there.
    for (const auto* layout : {&normal, &heavy})
        for (const Box& line : layout->outline)
            for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 19}, {59, 19}})
                EXPECT_FALSE(line.Contains(x, y)) << "corner " << x << "," << y;
    // Pressed, the text moves down and to the right.
    EXPECT_EQ(desktop::PushTextBox(normal, true), normal.face.Offset(2, 2));
}

// The square is 13 pixels wide and centred by whole pixels: (20 - 13) / 2 gives 3, so it spans 3
// to 16. Text starts 4 pixels after it, at 17; with the text on the left the same distances count
// from the right edge, giving 87 and 83.
TEST(ButtonGeometryTest, CheckSquareIsCentredAndTextFollowsIt) {
    desktop::CheckLayout right = desktop::LayOutCheck({0, 0, 100, 20}, false);
    EXPECT_EQ(right.mark, (Box{0, 3, 13, 16}));
    EXPECT_EQ(right.text, (Box{17, 0, 100, 20}));
    desktop::CheckLayout left = desktop::LayOutCheck({0, 0, 100, 20}, true);
    EXPECT_EQ(left.mark, (Box{87, 3, 100, 16}));
    EXPECT_EQ(left.text, (Box{0, 0, 83, 20}));
}

// A text height of 14 puts the frame's top at 7. The text, 40 wide, runs from 8 to 48, and the gap
// in the frame is 2 pixels wider on either side.
TEST(ButtonGeometryTest, GroupFrameRunsThroughTheMiddleOfItsText) {
    desktop::GroupLayout g = desktop::LayOutGroup({0, 0, 150, 60}, 40, 14);
    EXPECT_EQ(g.frame, (Box{0, 7, 150, 60}));
    EXPECT_EQ(g.text, (Box{8, 0, 48, 14}));
    EXPECT_EQ(g.gap, (Box{6, 0, 50, 14}));
}

TEST(ButtonGeometryTest, FaceHasHighlightAboveAndTwoPixelShadowBelow) {
    auto strips = desktop::FaceStrips({0, 0, 20, 10}, 2, false);
    ASSERT_FALSE(strips.empty());
    EXPECT_EQ(strips.front(), (desktop::FaceStrip{{0, 0, 20, 10}, COLOR_BTNFACE}));
    // Strips are painted in order, so the last one that contains a point decides its colour. The
    // lambda refers to strips itself, so assigning the pressed strips further down makes it answer
    // for those.
    auto colour_at = [&](int x, int y) {
        int colour = -1;
        for (const auto& s : strips)
            if (s.box.Contains(x, y))
                colour = s.colour;
        return colour;
    };
    EXPECT_EQ(colour_at(5, 0), COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(colour_at(0, 5), COLOR_BTNHIGHLIGHT);
    // With a height of 10 the shadow takes rows 8 and 9, and with a width of 20 columns 18 and 19.
    EXPECT_EQ(colour_at(5, 9), COLOR_BTNSHADOW);
    EXPECT_EQ(colour_at(5, 8), COLOR_BTNSHADOW);
    EXPECT_EQ(colour_at(19, 5), COLOR_BTNSHADOW);
    EXPECT_EQ(colour_at(18, 5), COLOR_BTNSHADOW);
    EXPECT_EQ(colour_at(5, 5), COLOR_BTNFACE);
    auto pressed = desktop::FaceStrips({0, 0, 20, 10}, 2, true);
    strips = pressed;
    EXPECT_EQ(colour_at(5, 0), COLOR_BTNSHADOW);
    // A pressed face has no shadow at the bottom right; the shadow has moved to the top edge.
    EXPECT_EQ(colour_at(19, 9), COLOR_BTNFACE);
}

// The dialog manager uses these codes to tell default buttons and radio buttons from the rest, so
// they must follow the style. A group box answers as static, like a label.
TEST_F(ButtonTest, DialogCodesByKind) {
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND b = Make(c.style, "x", 0, 0, 50, 20, 1);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        // Each button is destroyed before the next is made, as they share one place and one id.
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, MouseClickTogglesAutoCheckBoxAndTellsTheParent) {
    HWND box = Make(BS_AUTOCHECKBOX, "&Show", 10, 10, 100, 16, 120);
    Pump();
    // The box covers 10 to 110 across and 10 to 26 down, so this point is inside it and the later
    // release at 300, 200 is outside.
    ClickAt(20, 18);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(GetFocus(), box);
    ASSERT_EQ(m_log.commands.size(), 1u);
    EXPECT_EQ(m_log.commands[0], (std::pair<WORD, WORD>{120, BN_CLICKED}));
    ClickAt(20, 18);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
    // Released outside: no click, and the button is no longer pressed.
    ClickAt(20, 18, 300, 200);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
    // Two complete clicks have been reported; the one dragged off adds nothing, and the capture
    // taken by the press must be gone as well.
    EXPECT_EQ(m_log.commands.size(), 2u);
    EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, PlainCheckBoxOnlyReportsTheClick) {
    HWND box = Make(BS_CHECKBOX, "Plain", 10, 10, 100, 16, 7);
    Pump();
    ClickAt(20, 18);
    // Without the automatic style a click leaves the mark alone. The owner has to set it with
    // BM_SETCHECK, as the next lines do.
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(m_log.commands.size(), 1u);
    SendMessage(box, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
}

TEST_F(ButtonTest, ThreeStateCyclesThroughIndeterminate) {
    HWND box = Make(BS_AUTO3STATE, "Three", 10, 10, 100, 16, 7);
    Pump();
    std::vector<LRESULT> seen;
    for (int i = 0; i < 3; ++i) {
        ClickAt(20, 18);
        seen.push_back(SendMessage(box, BM_GETCHECK, 0, 0));
    }
    // Starting from 0, three clicks pass through checked (1) and indeterminate (2) and come back
    // to unchecked.
    EXPECT_EQ(seen, (std::vector<LRESULT>{1, 2, 0}));
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonOnRelease) {
    HWND push = Make(BS_PUSHBUTTON, "&Go", 10, 10, 60, 20, 5);
    SetFocus(push);
    Pump();
    desktop::InputKey(Desk(), VK_SPACE, true, ' ');
    Pump();
    EXPECT_TRUE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The key going down only presses the button. A command at this point would mean that it fires
    // before the release.
    EXPECT_TRUE(m_log.commands.empty());
    desktop::InputKey(Desk(), VK_SPACE, false, ' ');
    Pump();
    EXPECT_FALSE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(m_log.commands, (std::vector<std::pair<WORD, WORD>>{{5, BN_CLICKED}}));
}

// The key is released when the other button has the focus, and that button never saw it go down.
// Both report to the same log, so an empty log shows that neither of them clicked.
TEST_F(ButtonTest, LosingTheFocusWhilePressedCancelsTheClick) {
    HWND push = Make(BS_PUSHBUTTON, "Go", 10, 10, 60, 20, 5);
    HWND other = Make(BS_PUSHBUTTON, "Other", 100, 10, 60, 20, 6);
    SetFocus(push);
    desktop::InputKey(Desk(), VK_SPACE, true, ' ');
    Pump();
    SetFocus(other);
    desktop::InputKey(Desk(), VK_SPACE, false, ' ');
    Pump();
    EXPECT_TRUE(m_log.commands.empty());
    EXPECT_FALSE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

// WS_GROUP on a and d makes two groups: a, b, plain, c and then d, e. BM_SETCHECK marks a single
// button without clearing its neighbours, so a and plain can both start checked.
TEST_F(ButtonTest, AutoRadioUnchecksTheOthersOfItsGroupOnly) {
    HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "a", 10, 10, 80, 16, 190);
    HWND b = Make(BS_AUTORADIOBUTTON, "b", 10, 30, 80, 16, 191);
    HWND plain = Make(BS_RADIOBUTTON, "plain", 10, 50, 80, 16, 199);
    HWND c = Make(BS_AUTORADIOBUTTON, "c", 10, 70, 80, 16, 192);
    HWND d = Make(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "d", 10, 90, 80, 16, 193);
    HWND e = Make(BS_AUTORADIOBUTTON, "e", 10, 110, 80, 16, 194);
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(plain, BM_SETCHECK, 1, 0);
    SendMessage(d, BM_SETCHECK, 1, 0);
    Pump();
    ClickAt(15, 78); // c
    auto checks = [&] {
        std::vector<LRESULT> v;
        for (HWND w : {a, b, plain, c, d, e})
            v.push_back(SendMessage(w, BM_GETCHECK, 0, 0));
        return v;
    };
    // Clicking c clears a but leaves plain, which lacks the automatic style, and d, which is in
    // the other group.
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 1, 1, 0}));
    ClickAt(15, 118); // e
    // Clicking e clears d, while c in the first group keeps its mark.
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(m_log.commands.back(), (std::pair<WORD, WORD>{194, BN_CLICKED}));
}

TEST_F(ButtonTest, BmClickGoesThroughPressAndRelease) {
    HWND box = Make(BS_AUTOCHECKBOX, "x", 10, 10, 80, 16, 9);
    SendMessage(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(m_log.commands.size(), 1u);
    // A disabled box must ignore BM_CLICK: the mark stays at 1, and the count of commands is still
    // 1 at the end, after the group box has been tried too.
    EnableWindow(box, FALSE);
    SendMessage(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    HWND group = Make(BS_GROUPBOX, "Group", 100, 10, 80, 60, 10);
    SendMessage(group, BM_CLICK, 0, 0);
    EXPECT_EQ(m_log.commands.size(), 1u);
}

// The transparent hit test lets a click reach the controls inside the frame. The button messages
// are then sent straight to the group box, past any hit test, to show that it ignores them by
// itself.
TEST_F(ButtonTest, GroupBoxLetsClicksThroughAndNeverTakesTheFocus) {
    HWND group = Make(BS_GROUPBOX, "Sort &tasks", 5, 5, 150, 80, 11);
    POINT inside = Screen(50, 50);
    // The hit test takes screen coordinates, whereas the button messages below take the control's
    // own client coordinates.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTTRANSPARENT);
    SendMessage(group, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    SendMessage(group, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_NE(GetFocus(), group);
    EXPECT_TRUE(m_log.commands.empty());
}

TEST_F(ButtonTest, DefaultButtonHasTheHeavyBorderAndBmSetStyleSwitchesIt) {
    HWND ok = Make(BS_DEFPUSHBUTTON, "Ok", 10, 10, 60, 22, 1);
    HWND cancel = Make(BS_PUSHBUTTON, "Cancel", 80, 10, 60, 22, 2);
    Pump();
    // The second line of the border, one pixel in, is black only on the default button.
    EXPECT_EQ(PixelOf(ok, 30, 1), black);
    EXPECT_EQ(PixelOf(cancel, 30, 1), white);
    EXPECT_EQ(PixelOf(ok, 30, 0), black);
    EXPECT_EQ(PixelOf(cancel, 30, 0), black);
    SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessage(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    Pump();
    EXPECT_EQ(PixelOf(ok, 30, 1), white);
    EXPECT_EQ(PixelOf(cancel, 30, 1), black);
    EXPECT_EQ(SendMessage(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The message replaces the button kind in the low word of the style. The high word, with the
    // window's own flags, has to come through unchanged.
    EXPECT_EQ(GetWindowLong(cancel, GWL_STYLE) & 0xFFFF0000, WS_CHILD | WS_VISIBLE);
}

TEST_F(ButtonTest, PushButtonUsesTheParentBrushOnlyAroundItsFace) {
    // The brush has to be in place before the first paint asks for it, and it must outlive the
    // painting, since ParentProc hands out this same handle each time.
    m_log.answer_brush = CreateSolidBrush(red);
    m_log.answer_text = blue;
    HWND push = Make(BS_PUSHBUTTON, "Go", 10, 10, 60, 22, 5);
    Pump();
    // The exact comparison also checks that one paint asks the parent just once.
    EXPECT_EQ(m_log.colour_kinds, (std::vector<WORD>{CTLCOLOR_BTN}));
    EXPECT_EQ(PixelOf(push, 0, 0), red);                     // a rounded-off corner
    EXPECT_EQ(PixelOf(push, 30, 10), face);                  // the face keeps its colour
    // The box leaves out the one-pixel outline of the 60 by 22 button, and with it the corners
    // where red is allowed.
    EXPECT_EQ(CountPixels(push, {1, 1, 59, 21}, red), 0);    // nothing red inside
    EXPECT_EQ(CountPixels(push, {1, 1, 59, 21}, blue), 0);   // button text is COLOR_BTNTEXT
    EXPECT_GT(CountPixels(push, {10, 4, 50, 18}, black), 5); // the text
    DeleteObject(m_log.answer_brush);
}

TEST_F(ButtonTest, CheckBoxPaintsWithTheParentsColoursAndShowsTheCross) {
    m_log.answer_brush = CreateSolidBrush(red);
    m_log.answer_text = blue;
    HWND box = Make(BS_AUTOCHECKBOX, "Show", 10, 10, 100, 19, 5);
    Pump();
    EXPECT_EQ(PixelOf(box, 90, 1), red);
    EXPECT_GT(CountPixels(box, {17, 0, 100, 19}, blue), 5);
    // With a height of 19 the square again starts at row 3, so inside its one-pixel frame 11 by 11
    // pixels remain. The cross therefore meets the corners 1, 4 and 11, 14 and has its centre at
    // 6, 9.
    Box inner{1, 4, 12, 15}; // inside the square's frame
    EXPECT_EQ(CountPixels(box, inner, black), 0);
    SendMessage(box, BM_SETCHECK, 1, 0);
    Pump();
    EXPECT_EQ(PixelOf(box, 1, 4), black); // the cross from corner to corner
    EXPECT_EQ(PixelOf(box, 11, 14), black);
    EXPECT_EQ(PixelOf(box, 11, 4), black);
    EXPECT_EQ(PixelOf(box, 6, 9), black);
    EXPECT_EQ(PixelOf(box, 6, 5), white);
    DeleteObject(m_log.answer_brush);
}

// With answer_brush at 0, ParentProc passes the colour question on to DefWindowProc, so white and
// black here are the system's answer.
TEST_F(ButtonTest, DefaultColoursComeFromTheSystemWhenTheParentAnswersNothing) {
    HWND box = Make(BS_CHECKBOX, "Show", 10, 10, 100, 19, 5);
    Pump();
    EXPECT_EQ(PixelOf(box, 90, 1), white);
    EXPECT_GT(CountPixels(box, {17, 0, 100, 19}, black), 5);
}

TEST_F(ButtonTest, FocusShowsADottedRectangleAroundTheText) {
    HWND box = Make(BS_AUTOCHECKBOX, "Show", 10, 10, 100, 19, 5);
    HWND other = Make(BS_AUTOCHECKBOX, "Other", 10, 40, 100, 19, 6);
    // The focus is first put on the other box to get a count without the rectangle. The area
    // starts at 16, one pixel before the text, to take in the rectangle's left edge.
    SetFocus(other);
    Pump();
    Box text_area{16, 0, 100, 19};
    int unfocused = CountPixels(box, text_area, black);
    SetFocus(box);
    Pump();
    int focused = CountPixels(box, text_area, black);
    EXPECT_GT(focused, unfocused + 10);
    EXPECT_TRUE(SendMessage(box, BM_GETSTATE, 0, 0) & BST_FOCUS);
    SetFocus(other);
    Pump();
    // The count must return exactly to its first value, so no dot of the rectangle may be left
    // behind.
    EXPECT_EQ(CountPixels(box, text_area, black), unfocused);
}

TEST_F(ButtonTest, DisabledButtonDrawsGreyText) {
    HWND box = Make(BS_CHECKBOX, "Show", 10, 10, 100, 19, 5);
    EnableWindow(box, FALSE);
    Pump();
    // The area begins at 17 to keep out the check square, whose black frame would spoil the count
    // of 0.
    Box text_area{17, 0, 100, 19};
    EXPECT_EQ(CountPixels(box, text_area, black), 0);
    EXPECT_GT(CountPixels(box, text_area, grey), 5);
}

TEST_F(ButtonTest, HeldDownButtonShowsItsPressedFace) {
    HWND push = Make(BS_PUSHBUTTON, "Go", 10, 10, 60, 22, 5);
    Pump();
    EXPECT_EQ(PixelOf(push, 30, 1), white); // the highlight
    // BM_SETSTATE shows the button pressed without mouse or capture, so the picture is tested
    // apart from the input.
    SendMessage(push, BM_SETSTATE, TRUE, 0);
    Pump();
    EXPECT_EQ(PixelOf(push, 30, 1), grey); // a shadow line on top instead
    // The button is 22 high, so row 20 is the last one inside the outline. It holds the shadow
    // when the button is up and plain face when it is down.
    EXPECT_EQ(PixelOf(push, 30, 20), face);
}

} // namespace

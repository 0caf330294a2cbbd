// ScrollBarTest.cpp: scroll bars: where their parts lie, what a click or a drag on each part
// tells the owner, the position calls, and the colours a scroll bar control paints with.
#include "desktop/controls/ScrollBarGeometry.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"
#include "tests/support/ControlTest.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using desktop::Box;
using desktop::ScrollPart;

namespace {

// Checks scroll bars at two levels. The geometry tests call the layout, hit test and thumb
// arithmetic directly on plain boxes, with no window. The control tests make a real ScrollBar
// child, feed it mouse and key input and pump the queue; the bar's messages reach ParentProc,
// which writes them into the ParentLog that the test then reads. A vertical bar of 17 by 117 with
// the range 0 to 10 recurs, so the pixel positions worked out in the geometry tests also explain
// the clicks and colours further down.
struct Scroll {
    UINT message;
    WPARAM code;
    int pos;
    HWND bar;
    bool operator==(const Scroll&) const = default;
};

// What the parent window has been told, plus the one answer it can give back. The fixture owns the
// log; the window only holds a pointer to it.
struct ParentLog {
    std::vector<Scroll> scrolls;
    std::vector<WORD> colour_kinds;
    // While this is 0, WM_CTLCOLOR goes on to DefWindowProc. The test that sets a brush also
    // creates and deletes it.
    HBRUSH answer_brush = 0;
};

// Finds the log through the pointer kept in window long 0. A null pointer there means nothing is
// recorded, which covers messages that arrive before AttachLog. Scroll messages are noted and
// still passed on to DefWindowProc.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLong(hwnd, 0));
    // Both scroll messages carry the position in the low word of lParam and the bar's handle in
    // the high word. The position goes through int16_t so that a negative one keeps its sign.
    if (log && (message == WM_VSCROLL || message == WM_HSCROLL))
        log->scrolls.push_back({message, wParam, static_cast<int16_t>(LOWORD(lParam)),
                                static_cast<HWND>(HIWORD(lParam))});
    // Here the high word of lParam is the kind of control that asks, and a brush returned from
    // this message is the one the control paints its background with.
    if (log && message == WM_CTLCOLOR) {
        log->colour_kinds.push_back(HIWORD(lParam));
        if (log->answer_brush)
            return log->answer_brush;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScrollBarTest : public testsupport::ControlTest {
  protected:
    // The log is attached in the constructor's body because m_log is already built there; while
    // the base class is being constructed it is not.
    ScrollBarTest() : ControlTest("SCROLLS", "ScrollParent", ParentProc) { AttachLog(&m_log); }
    // Position and size are in the parent's client pixels. The child and visible bits are added
    // here, so a test passes only the styles it is about. The 7 is the child's id.
    HWND Make(DWORD style, int x, int y, int w, int h) {
        return CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | style, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), static_cast<int16_t>(w),
                            static_cast<int16_t>(h), m_parent, 7, 0, nullptr);
    }
    // The point is relative to w, and ScreenOf turns it into the screen point that input takes.
    // Pump comes last so that the bar has handled the button before the caller looks at the log or
    // the pixels.
    void Press(HWND w, int x, int y) {
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, ScreenOf(w, x, y));
        Pump();
    }
    void Release(HWND w, int x, int y) {
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false, ScreenOf(w, x, y));
        Pump();
    }
    // The point may lie outside w; tests use that to slide off an arrow or drag beyond the end of
    // the bar.
    void MoveTo(HWND w, int x, int y) {
        desktop::InputMouseMove(Desk(), ScreenOf(w, x, y));
        Pump();
    }

    ParentLog m_log;
};

// Each arrow takes 17 of the 117 pixels. The track runs from 16 to 101 and so overlaps each arrow
// by one pixel. Its 85 pixels less the 17 of the thumb leave 68 for the thumb to travel.
TEST(ScrollBarGeometryTest, ArrowsTrackAndThumbOfAVerticalBar) {
    desktop::ScrollBarLayout l = desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 10, 0});
    EXPECT_EQ(l.up, (Box{0, 0, 17, 17}));
    EXPECT_EQ(l.down, (Box{0, 100, 17, 117}));
    EXPECT_EQ(l.track, (Box{0, 16, 17, 101}));
    EXPECT_EQ(l.thumb, (Box{0, 16, 17, 33})); // on the up arrow's lower edge
    l = desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 10, 10});
    EXPECT_EQ(l.thumb, (Box{0, 84, 17, 101})); // on the down arrow's upper edge
    // Halfway through the range is half of the 68 pixels of travel: 16 + 34 = 50.
    l = desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 10, 5});
    EXPECT_EQ(l.thumb, (Box{0, 50, 17, 67}));
    l = desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 10, 25}); // out of range: clamped
    EXPECT_EQ(l.thumb, (Box{0, 84, 17, 101}));
}

TEST(ScrollBarGeometryTest, NoThumbWithoutRangeRoomOrWhenDisabled) {
    EXPECT_TRUE(desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 0, 0}).thumb.Empty());
    EXPECT_TRUE(desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 9, 3}, false).thumb.Empty());
    // Two full arrows would need 34 pixels and there are only 20, so each gets half and no room is
    // left for a thumb, although the range is not empty.
    desktop::ScrollBarLayout tiny = desktop::LayOutScrollBar({0, 0, 17, 20}, true, {0, 9, 3});
    EXPECT_EQ(tiny.up, (Box{0, 0, 17, 10}));
    EXPECT_EQ(tiny.down, (Box{0, 10, 17, 20}));
    EXPECT_TRUE(tiny.thumb.Empty());
}

// For a horizontal bar, up means the left arrow and down the right one; the numbers along the bar
// are the same as for the vertical one.
TEST(ScrollBarGeometryTest, HorizontalBarIsTheVerticalOneTurned) {
    desktop::ScrollBarLayout l = desktop::LayOutScrollBar({0, 0, 117, 17}, false, {0, 10, 5});
    EXPECT_EQ(l.up, (Box{0, 0, 17, 17}));
    EXPECT_EQ(l.down, (Box{100, 0, 117, 17}));
    EXPECT_EQ(l.thumb, (Box{50, 0, 67, 17}));
}

// Walks the edges of the parts. Right and bottom edges are exclusive, so 66 is the last pixel of
// the thumb and 117 is already outside. Where the track overlaps an arrow, at 16 and 100, the
// arrow wins.
TEST(ScrollBarGeometryTest, PartsAtPointsAndThumbPositions) {
    desktop::ScrollBarLayout l = desktop::LayOutScrollBar({0, 0, 17, 117}, true, {0, 10, 5});
    struct Case {
        int y;
        ScrollPart part;
    } cases[] = {{0, ScrollPart::LineUp},     {16, ScrollPart::LineUp},
                 {17, ScrollPart::PageUp},    {49, ScrollPart::PageUp},
                 {50, ScrollPart::Thumb},     {66, ScrollPart::Thumb},
                 {67, ScrollPart::PageDown},  {99, ScrollPart::PageDown},
                 {100, ScrollPart::LineDown}, {117, ScrollPart::None}};
    for (const Case& c : cases)
        EXPECT_EQ(desktop::HitScrollBar(l, 8, c.y), c.part) << "y " << c.y;
    // The point must be inside across the bar as well: the bar is 17 wide, so x 17 is one pixel
    // too far.
    EXPECT_EQ(desktop::HitScrollBar(l, 17, 60), ScrollPart::None);
    // A thumb dragged anywhere stands for the nearest position, within the range.
    EXPECT_EQ(desktop::PositionOfThumb(l, {0, 10, 5}, 16), 0);
    EXPECT_EQ(desktop::PositionOfThumb(l, {0, 10, 5}, 50), 5);
    // One position is worth 6.8 pixels here. A thumb at 53 has travelled 37, which is 5.4
    // positions and rounds to 5.
    EXPECT_EQ(desktop::PositionOfThumb(l, {0, 10, 5}, 53), 5);
    EXPECT_EQ(desktop::PositionOfThumb(l, {0, 10, 5}, 84), 10);
    EXPECT_EQ(desktop::PositionOfThumb(l, {0, 10, 5}, 300), 10);
    // Positions count from the low end of the range given, so a thumb far above the track yields
    // -5 and not 0.
    EXPECT_EQ(desktop::PositionOfThumb(l, {-5, 5, 0}, -40), -5);
}

// A glyph is a list of thin boxes, rows for up and down, columns for right. They run from top to
// bottom or from left to right, so the tip comes first for up and last for down and right.
TEST(ScrollBarGeometryTest, ArrowTrianglesPointTheirWay) {
    auto up = desktop::ArrowGlyph({1, 1, 16, 16}, desktop::ArrowDirection::Up);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_EQ(up.front().right - up.front().left, 1); // the tip first
    EXPECT_EQ(up.back().right - up.back().left, 7);
    EXPECT_EQ(up.front().left, 8); // centred
    auto down = desktop::ArrowGlyph({1, 1, 16, 16}, desktop::ArrowDirection::Down);
    EXPECT_EQ(down.front().right - down.front().left, 7);
    EXPECT_EQ(down.back().right - down.back().left, 1);
    auto right = desktop::ArrowGlyph({1, 1, 16, 16}, desktop::ArrowDirection::Right);
    EXPECT_EQ(right.back().bottom - right.back().top, 1);
    EXPECT_EQ(right.back().right - right.back().left, 1);
}

TEST_F(ScrollBarTest, PositionCallsClampAndAnswerTheOldPosition) {
    HWND bar = Make(SBS_VERT, 10, 10, 17, 117);
    int16_t lo = -1, hi = -1;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0); // a control starts with an empty range
    EXPECT_EQ(hi, 0);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 4, TRUE), 0);
    // The answer is the position before the call, 4, while the 40 asked for is cut to the end of
    // the range, as the next line shows.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 4);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    // Shrinking the range pulls the position along, from 10 to 5.
    SetScrollRange(bar, SB_CTL, 0, 5, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
    // A window that keeps no scroll bar of its own has none to set.
    EXPECT_EQ(SetScrollPos(m_parent, SB_VERT, 3, FALSE), 0);
    EXPECT_EQ(GetScrollPos(m_parent, SB_VERT), 0);
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndTrackTellTheParent) {
    HWND bar = Make(SBS_VERT, 10, 10, 17, 117);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, FALSE);
    Pump();
    // With the thumb at 50 to 67, these points hit the up arrow, the down arrow, the track above
    // the thumb and the track below it. The codes expected further down must stay in the same
    // order.
    for (int y : {8, 108, 30, 80}) {
        Press(bar, 8, y);
        Release(bar, 8, y);
    }
    std::vector<Scroll> expected;
    for (WPARAM code : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN}) {
        expected.push_back({WM_VSCROLL, code, 0, bar});
        // Letting go ends every click with SB_ENDSCROLL. Both messages carry position 0, since
        // only thumb messages report a place.
        expected.push_back({WM_VSCROLL, SB_ENDSCROLL, 0, bar});
    }
    EXPECT_EQ(m_log.scrolls, expected);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5); // the owner moves the bar, not the bar itself
    // A capture left behind after the release would keep sending mouse input to the bar.
    EXPECT_EQ(GetCapture(), 0);
}

// The bar remembers where in the thumb it was grabbed and subtracts that from each later mouse
// position. Tracking messages are sent only when the resulting position changes, and the release
// reports the last one before SB_ENDSCROLL.
TEST_F(ScrollBarTest, DraggedThumbReportsWhereItIsAndWhereItWasLeft) {
    HWND bar = Make(SBS_HORZ, 10, 10, 117, 17);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, FALSE);
    Pump();
    Press(bar, 55, 8);  // on the thumb, 5 pixels into it
    MoveTo(bar, 62, 8); // thumb at 57: position 6
    MoveTo(bar, 63, 8); // still 6: nothing new to say
    // Far beyond the bar's right end: the drag goes on there, and the position stops at 10.
    MoveTo(bar, 500, 8);
    Release(bar, 500, 8);
    std::vector<Scroll> expected = {{WM_HSCROLL, SB_THUMBTRACK, 6, bar},
                                    {WM_HSCROLL, SB_THUMBTRACK, 10, bar},
                                    {WM_HSCROLL, SB_THUMBPOSITION, 10, bar},
                                    {WM_HSCROLL, SB_ENDSCROLL, 0, bar}};
    EXPECT_EQ(m_log.scrolls, expected);
}

// The range is left at 0 to 0 as created, so even a click on an arrow sends nothing.
TEST_F(ScrollBarTest, EmptyRangeTakesNoClicks) {
    HWND bar = Make(SBS_VERT, 10, 10, 17, 117);
    Press(bar, 8, 8);
    Release(bar, 8, 8);
    EXPECT_TRUE(m_log.scrolls.empty());
}

// Each key gives its own scroll code followed by SB_ENDSCROLL. Home means SB_TOP, the start of the
// range, and not a line or page step.
TEST_F(ScrollBarTest, KeysScrollAFocusedBar) {
    HWND bar = Make(SBS_VERT | WS_TABSTOP, 10, 10, 17, 117);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    SetFocus(bar);
    for (WORD key : {VK_DOWN, VK_NEXT, VK_HOME}) {
        desktop::InputKey(Desk(), key, true, 0);
        desktop::InputKey(Desk(), key, false, 0);
    }
    Pump();
    std::vector<WPARAM> codes;
    for (const Scroll& s : m_log.scrolls)
        codes.push_back(s.code);
    EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL,
                                          SB_TOP, SB_ENDSCROLL}));
}

// The brush is in place before the bar exists, so its first painting already gets it. Position 10
// puts the thumb at 84 to 101, which leaves y 40 on bare track.
TEST_F(ScrollBarTest, TrackUsesTheParentsBrushAndTheThumbIsRaised) {
    m_log.answer_brush = CreateSolidBrush(RGB(255, 0, 0));
    HWND bar = Make(SBS_VERT, 10, 10, 17, 117);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 10, TRUE);
    Pump();
    EXPECT_EQ(m_log.colour_kinds.back(), CTLCOLOR_SCROLLBAR);
    EXPECT_EQ(PixelOf(bar, 8, 40), RGB(255, 0, 0));     // the track
    EXPECT_EQ(PixelOf(bar, 8, 92), RGB(192, 192, 192)); // the thumb's face
    EXPECT_EQ(PixelOf(bar, 8, 84), RGB(0, 0, 0));       // its outline
    EXPECT_EQ(PixelOf(bar, 8, 85), RGB(255, 255, 255)); // its highlight
    EXPECT_EQ(PixelOf(bar, 0, 40), RGB(0, 0, 0));       // the bar's outline
    DeleteObject(m_log.answer_brush);
}

TEST_F(ScrollBarTest, HeldArrowLooksPressed) {
    HWND bar = Make(SBS_VERT, 10, 10, 17, 117);
    // Needed for the press to count, because a bar with an empty range ignores clicks.
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    Pump();
    // Row 0 is the outline, so row 1 holds the raised arrow's highlight. It turns to the dark
    // shade while the arrow is held.
    EXPECT_EQ(PixelOf(bar, 8, 1), RGB(255, 255, 255));
    Press(bar, 8, 8);
    EXPECT_EQ(PixelOf(bar, 8, 1), RGB(128, 128, 128));
    MoveTo(bar, 8, 60); // off the arrow: it comes up again
    EXPECT_EQ(PixelOf(bar, 8, 1), RGB(255, 255, 255));
    Release(bar, 8, 60);
}

// An aligned bar keeps the edge it is aligned to and gives up the rest of the thickness asked for.
// The right one keeps 100 + 60 = 160 and the bottom one 10 + 60 = 70. GetWindowRect answers in
// screen coordinates, so these numbers rely on the parent's client area starting at the screen's
// origin.
TEST_F(ScrollBarTest, AlignmentStylesGiveTheStandardThickness) {
    HWND left = Make(SBS_VERT | SBS_LEFTALIGN, 10, 10, 60, 100);
    HWND right = Make(SBS_VERT | SBS_RIGHTALIGN, 100, 10, 60, 100);
    HWND bottom = Make(SBS_HORZ | SBS_BOTTOMALIGN, 200, 10, 100, 60);
    RECT r;
    GetWindowRect(left, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));
    GetWindowRect(right, &r);
    EXPECT_EQ(r.right, 160);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));
    GetWindowRect(bottom, &r);
    EXPECT_EQ(r.bottom, 70);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYHSCROLL));
}

} // namespace

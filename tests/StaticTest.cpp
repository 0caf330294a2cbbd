// StaticTest.cpp: static controls: text alignment, word wrap and mnemonics, frames and
// rectangles, icons, the colours asked of the parent, and that they take no input.
#include "desktop/controls/StaticStyles.h"
#include "desktop/kernel/Programs.h"
#include "platform/Windows.h"
#include "tests/support/ControlTest.h"

#include <gtest/gtest.h>
#include <vector>

using desktop::Box;

namespace {

// Exercises static controls by creating them under a parent window, letting the pending messages
// run and then reading back the pixels that were painted. The parent's procedure fills its own
// background grey, notes the kind of each WM_CTLCOLOR it receives and, once a test has given it a
// brush, answers with that brush and text colour. Parent and test share one log, so the answers
// have to be set before the messages are pumped and the recorded kinds are read afterwards. One
// test needs no window at all and checks only how style bits map to a kind, a text format and a
// system colour.
struct ParentLog {
    std::vector<WORD> colour_kinds;
    HBRUSH answer_brush = 0;
    COLORREF answer_text = 0;
};

// The log pointer is kept in the window's extra bytes at offset 0. While it is null, colour
// requests go straight to DefWindowProc, but painting and erasing work the same.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLong(hwnd, 0));
    if (log && message == WM_CTLCOLOR) {
        // The high word of lParam carries the kind of control that asks, the low word its window.
        log->colour_kinds.push_back(HIWORD(lParam));
        // The request is recorded even without a brush; it then falls through to DefWindowProc,
        // which supplies the default colours.
        if (log->answer_brush) {
            SetTextColor(wParam, log->answer_text);
            // In opaque mode the text output would fill the character cells with the DC's
            // background colour instead of leaving the brush's colour visible between the strokes.
            SetBkMode(wParam, TRANSPARENT);
            return log->answer_brush;
        }
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region, so WM_PAINT does not keep coming back, and sends
        // WM_ERASEBKGND when an erase is due. The grey background therefore comes from the branch
        // below.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(wParam, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        // Nonzero says that the background has been erased, so no further erasing is asked for.
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Pixels are compared with these values exactly. grey is what GRAY_BRUSH paints on the parent,
// light is what COLOR_BACKGROUND is expected to give.
constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128),
                   light = RGB(192, 192, 192), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);

class StaticTest : public testsupport::ControlTest {
  protected:
    // The log is attached in the body because m_log is constructed only after the base class; by
    // then its address refers to a finished object.
    StaticTest() : ControlTest("STATICS", "StaticParent", ParentProc) { AttachLog(&m_log); }

    // Creates a visible child at a position in the parent's client area. Nothing can be read from
    // its pixels until the caller has pumped the messages that paint it.
    HWND Make(DWORD style, const char* text, int x, int y, int w, int h) {
        HWND s =
            CreateWindow("Static", text, WS_CHILD | WS_VISIBLE | style, static_cast<int16_t>(x),
                         static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h),
                         m_parent, 0xFFFF, 0, nullptr);
        // The zero lParam asks for no immediate redraw; the first paint then uses this font, the
        // one whose height the wrapping test measures.
        SendMessage(s, WM_SETFONT, m_font, 0);
        return s;
    }
    // The columns (or rows) of a control that hold a pixel of the colour: first and last.
    std::pair<int, int> InkColumns(HWND control, COLORREF colour) {
        RECT r;
        GetClientRect(control, &r);
        // Both stay -1 when no column holds the colour. Ink in columns 3, 5 and 6 gives {3, 6}:
        // first is set once, last moves along, and the gap at 4 goes unnoticed.
        int first = -1, last = -1;
        for (int x = 0; x < r.right; ++x)
            if (CountPixels(control, {x, 0, x + 1, r.bottom}, colour) > 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
    // Counts the rows with ink rather than the span between them, since each comparison adds 0 or
    // 1. Ink in rows 2 to 9 and 15 to 22 gives 16, without the blank rows between.
    int InkRows(HWND control, COLORREF colour) {
        RECT r;
        GetClientRect(control, &r);
        int rows = 0;
        for (int y = 0; y < r.bottom; ++y)
            rows += CountPixels(control, {0, y, r.right, y + 1}, colour) > 0;
        return rows;
    }

    ParentLog m_log;
};

TEST(StaticStylesTest, KindsFormatsAndColours) {
    struct Case {
        DWORD style;
        desktop::StaticKind kind;
        UINT format;
    } cases[] = {
        {SS_LEFT, desktop::StaticKind::Text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS},
        {SS_CENTER, desktop::StaticKind::Text, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS},
        {SS_RIGHT, desktop::StaticKind::Text, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},
        {SS_SIMPLE, desktop::StaticKind::Text, DT_LEFT | DT_SINGLELINE},
        {SS_LEFTNOWORDWRAP, desktop::StaticKind::Text, DT_LEFT | DT_EXPANDTABS},
        {SS_LEFT | SS_NOPREFIX, desktop::StaticKind::Text,
         DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX},
        {SS_ICON, desktop::StaticKind::Icon, 0},
        {SS_BLACKRECT, desktop::StaticKind::Rect, 0},
        {SS_GRAYFRAME, desktop::StaticKind::Frame, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::StaticKindOf(c.style), c.kind) << c.style;
        // The zero format in the icon, rectangle and frame cases is only a filler and is not
        // compared.
        if (c.kind == desktop::StaticKind::Text) {
            EXPECT_EQ(desktop::StaticTextFormat(c.style), c.format) << c.style;
        }
    }
    // The results are system colour indexes, not RGB values. A text style has no shape colour and
    // gives nullopt.
    EXPECT_EQ(desktop::StaticShapeColour(SS_BLACKFRAME), COLOR_WINDOWFRAME);
    EXPECT_EQ(desktop::StaticShapeColour(SS_GRAYRECT), COLOR_BACKGROUND);
    EXPECT_EQ(desktop::StaticShapeColour(SS_WHITEFRAME), COLOR_WINDOW);
    EXPECT_EQ(desktop::StaticShapeColour(SS_LEFT), std::nullopt);
}

TEST_F(StaticTest, TakesNoInput) {
    HWND s = Make(SS_LEFT, "&Number", 10, 10, 100, 14);
    EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // HTTRANSPARENT makes the hit test go on to the window beneath, so a click on the label
    // reaches the parent.
    EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, MAKELPARAM(20, 20)), HTTRANSPARENT);
}

TEST_F(StaticTest, AsksForStaticColoursAndPaintsWithThem) {
    m_log.answer_brush = CreateSolidBrush(red);
    m_log.answer_text = blue;
    HWND s = Make(SS_LEFT, "Some text", 10, 10, 100, 14);
    Pump();
    // Comparing the whole vector also proves that the control asked just once for this paint.
    EXPECT_EQ(m_log.colour_kinds, (std::vector<WORD>{CTLCOLOR_STATIC}));
    // This point lies near the lower right corner, beyond the short left-aligned text, so its
    // colour comes from the brush alone.
    EXPECT_EQ(PixelOf(s, 98, 12), red);
    EXPECT_GT(CountPixels(s, {0, 0, 100, 14}, blue), 10);
    EXPECT_EQ(CountPixels(s, {0, 0, 100, 14}, black), 0);
    // The brush belongs to the test and has to outlive the pumping, because the parent hands it
    // out with its answer.
    DeleteObject(m_log.answer_brush);
}

TEST_F(StaticTest, WordsWrapUnlessTheStyleSaysNot) {
    const char* text = "The number of commands in the history";
    HWND wraps = Make(SS_LEFT, text, 10, 10, 80, 60);
    HWND simple = Make(SS_LEFTNOWORDWRAP, text, 10, 80, 80, 60);
    Pump();
    int line = 0;
    {
        HDC dc = GetDC(wraps);
        // A fresh DC holds the system font; without this the metrics would describe another font
        // than the control's.
        SelectObject(dc, m_font);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        line = tm.tmHeight;
        ReleaseDC(wraps, dc);
    }
    // A single line cannot ink more rows than its height, so exceeding it proves a second line.
    // The unwrapped text is simply cut off at the control's right edge.
    EXPECT_GT(InkRows(wraps, black), line + 2);
    EXPECT_LE(InkRows(simple, black), line);
}

TEST_F(StaticTest, AlignmentFollowsTheStyle) {
    HWND left = Make(SS_LEFT, "Ok", 10, 10, 120, 14);
    HWND centre = Make(SS_CENTER, "Ok", 10, 30, 120, 14);
    HWND right = Make(SS_RIGHT, "Ok", 10, 50, 120, 14);
    Pump();
    auto [l0, l1] = InkColumns(left, black);
    auto [c0, c1] = InkColumns(centre, black);
    auto [r0, r1] = InkColumns(right, black);
    EXPECT_LE(l0, 1);
    // The middle of a control 120 wide is 60. On the right the last column is 119, so 116 allows
    // for a few empty columns beside the last letter.
    EXPECT_NEAR((c0 + c1) / 2, 60, 2);
    EXPECT_GE(r1, 116);
    // Equal ink widths show that the alignment only moves the text and cuts nothing off.
    EXPECT_EQ(l1 - l0, c1 - c0);
    EXPECT_EQ(l1 - l0, r1 - r0);
}

TEST_F(StaticTest, MnemonicIsUnderlinedUnlessNoPrefix) {
    HWND plain = Make(SS_LEFT, "Number", 10, 10, 120, 14);
    HWND mnemonic = Make(SS_LEFT, "&Number", 10, 30, 120, 14);
    HWND no_prefix = Make(SS_LEFT | SS_NOPREFIX, "&Number", 10, 50, 120, 14);
    Pump();
    // The underline adds ink under the N and nothing else moves.
    EXPECT_EQ(InkColumns(plain, black).second, InkColumns(mnemonic, black).second);
    EXPECT_GT(CountPixels(mnemonic, {0, 0, 120, 14}, black),
              CountPixels(plain, {0, 0, 120, 14}, black));
    // Without prefixes the '&' itself is drawn, so the text is wider.
    EXPECT_GT(InkColumns(no_prefix, black).second, InkColumns(plain, black).second);
}

TEST_F(StaticTest, DisabledTextIsGrey) {
    HWND s = Make(SS_LEFT, "Number", 10, 10, 120, 14);
    // Disabled before the first pump, so the only paint is already that of a disabled control and
    // no black is left over from an earlier one.
    EnableWindow(s, FALSE);
    Pump();
    EXPECT_EQ(CountPixels(s, {0, 0, 120, 14}, black), 0);
    EXPECT_GT(CountPixels(s, {0, 0, 120, 14}, grey), 10);
}

TEST_F(StaticTest, FramesLeaveTheirInsideAndRectanglesFillIt) {
    HWND frame = Make(SS_BLACKFRAME, "", 10, 10, 40, 20);
    HWND white_frame = Make(SS_WHITEFRAME, "", 60, 10, 40, 20);
    HWND grey_rect = Make(SS_GRAYRECT, "", 110, 10, 40, 20);
    HWND black_rect = Make(SS_BLACKRECT, "", 160, 10, 40, 20);
    Pump();
    EXPECT_EQ(PixelOf(frame, 0, 0), black);
    // The last pixel of a 40 by 20 control is (39, 19), so the frame reaches both opposite
    // corners.
    EXPECT_EQ(PixelOf(frame, 39, 19), black);
    EXPECT_EQ(PixelOf(frame, 20, 10), grey); // the parent's background shows through
    EXPECT_EQ(PixelOf(white_frame, 39, 5), white);
    EXPECT_EQ(PixelOf(white_frame, 20, 10), grey);
    // 40 times 20 is 800: every pixel has to have the colour, edges included.
    EXPECT_EQ(CountPixels(grey_rect, {0, 0, 40, 20}, light), 800); // the desktop's colour
    EXPECT_EQ(CountPixels(black_rect, {0, 0, 40, 20}, black), 800);
    // Frames and rectangles take system colours directly and never send the parent a WM_CTLCOLOR.
    EXPECT_TRUE(m_log.colour_kinds.empty());
}

TEST_F(StaticTest, IconStaticTakesTheIconsSizeAndShowsIt) {
    // A text of '#' and a decimal number names a resource by its number, here that of
    // IDI_ASTERISK. The size of 5 by 5 is deliberately wrong, to show that the icon's size
    // replaces it.
    HWND icon = Make(SS_ICON, "#32516", 10, 10, 5, 5);
    Pump();
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
    HICON shown = static_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0));
    EXPECT_EQ(shown, LoadIcon(0, IDI_ASTERISK));
    EXPECT_LT(CountPixels(icon, {0, 0, 32, 32}, white), 32 * 32); // something was drawn
    HICON other = LoadIcon(0, IDI_HAND);
    // STM_SETICON returns the icon it replaces.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, other, 0), shown);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), other);
}

TEST_F(StaticTest, NewTextIsPainted) {
    HWND s = Make(SS_LEFT, "", 10, 10, 120, 14);
    // The first paint is finished here, so the text found later can only come from a repaint
    // caused by SetWindowText.
    Pump();
    EXPECT_EQ(CountPixels(s, {0, 0, 120, 14}, black), 0);
    SetWindowText(s, "Now");
    Pump();
    EXPECT_GT(CountPixels(s, {0, 0, 120, 14}, black), 10);
}

} // namespace

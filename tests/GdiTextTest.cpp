// GdiTextTest.cpp: text output: DrawText's placement, mnemonics, tabs and line breaks,
// TextOut and ExtTextOut, tabbed text and extents, measured with a font of plain blocks so that
// every position can be worked out by hand; and a look at the real system font.
#include "desktop/gdi/Font.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// Every character advances 6 pixels and draws a 5 x 7 block from 1 to 7 pixels below the cell
// top (the baseline is 8 below it); a space draws nothing. Cells are 10 pixels high.
class BlockFont : public desktop::Font {
  public:
    explicit BlockFont(bool fixed) {
        m_metrics = {10, 8, 2, 0, 2, 6, 6, 400, false, false, fixed};
        m_block = {5, 7, 0, 7, 6, std::vector<uint8_t>(35, 255)};
        m_space = {0, 0, 0, 0, 6, {}};
    }
    const desktop::FontMetrics& Metrics() const override { return m_metrics; }
    const desktop::Glyph& GlyphOf(uint8_t c) const override { return c == ' ' ? m_space : m_block; }
    int TextWidth(std::string_view text) const override {
        return 6 * static_cast<int>(text.size());
    }
    std::string Description() const override { return "blocks"; }

  private:
    desktop::FontMetrics m_metrics;
    desktop::Glyph m_block;
    desktop::Glyph m_space;
};

class GdiTextTest : public testsupport::DesktopTest {
  protected:
    GdiTextTest() {
        Desk().Gdi().SetFontOpener([](const desktop::FontRequest& request) {
            return std::make_shared<BlockFont>(request.face == "Courier");
        });
        HDC screen = GetDC(0);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, 100, 40);
        ReleaseDC(0, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        Clear();
    }
    ~GdiTextTest() override {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }

    void Clear() { PatBlt(m_dc, 0, 0, 100, 40, WHITENESS); }

    // The smallest rectangle around the pixels that are not white; empty when there are none.
    RECT Ink(COLORREF background = white) const {
        RECT ink{100, 40, 0, 0};
        for (int16_t y = 0; y < 40; ++y)
            for (int16_t x = 0; x < 100; ++x)
                if (GetPixel(m_dc, x, y) != background) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max<int16_t>(ink.right, x + 1);
                    ink.bottom = std::max<int16_t>(ink.bottom, y + 1);
                }
        return ink.right == 0 ? RECT{0, 0, 0, 0} : ink;
    }

    // The width DrawText gives a single line of text.
    int Width(const char* text, UINT format) {
        RECT r{0, 0, 0, 0};
        DrawText(m_dc, text, -1, &r, format | DT_CALCRECT | DT_SINGLELINE);
        return r.right;
    }

    HDC m_dc = 0;
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_old = 0;
};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST_F(GdiTextTest, DrawTextPlacesItsLineAsTheFlagsSay) {
    struct Case {
        UINT format;
        RECT ink; // of "ab": 12 pixels wide, blocks 1 to 7 below the line's top
    };
    const Case cases[] = {
        {DT_SINGLELINE, {0, 1, 11, 8}},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, {44, 16, 55, 23}},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {88, 31, 99, 38}},
        {DT_CENTER | DT_VCENTER, {44, 1, 55, 8}}, // vertical placement needs DT_SINGLELINE
    };
    for (const Case& c : cases) {
        Clear();
        RECT rect{0, 0, 100, 40};
        EXPECT_EQ(DrawText(m_dc, "ab", -1, &rect, c.format), 10);
        EXPECT_TRUE(Same(Ink(), c.ink)) << std::hex << c.format << ": " << Show(Ink());
    }
}

TEST_F(GdiTextTest, DrawTextClipsToItsRectangleUnlessToldNotTo) {
    RECT rect{10, 0, 20, 10};
    DrawText(m_dc, "abcdef", -1, &rect, DT_SINGLELINE);
    EXPECT_TRUE(Same(Ink(), RECT{10, 1, 20, 8})) << Show(Ink());
    Clear();
    DrawText(m_dc, "abcdef", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_TRUE(Same(Ink(), RECT{10, 1, 45, 8})) << Show(Ink());
    // A mnemonic's underline beside the rectangle, on a row inside it, goes with its character.
    Clear();
    RECT left_part{0, 0, 12, 10};
    DrawText(m_dc, "abcd&e", -1, &left_part, DT_SINGLELINE);
    EXPECT_TRUE(Same(Ink(), RECT{0, 1, 11, 8})) << Show(Ink());
}

TEST_F(GdiTextTest, AmpersandUnderlinesTheNextCharacterUnlessNoPrefix) {
    RECT rect{0, 0, 100, 40};
    DrawText(m_dc, "a&bc", -1, &rect, DT_SINGLELINE);
    // "abc": the underline is one row below the baseline, under b only.
    for (int16_t x = 0; x < 20; ++x)
        EXPECT_EQ(GetPixel(m_dc, x, 9), x >= 6 && x < 12 ? black : white) << x;
    EXPECT_EQ(Width("a&bc", 0), 18);
    EXPECT_EQ(Width("a&&b", 0), 18); // draws "a&b"
    EXPECT_EQ(Width("a&&b", DT_NOPREFIX), 24);
    EXPECT_EQ(Width("ab&", 0), 12); // a lone '&' at the end draws nothing
    Clear();
    DrawText(m_dc, "a&&b", -1, &rect, DT_SINGLELINE);
    EXPECT_EQ(Ink().bottom, 8); // no underline
    Clear();
    DrawText(m_dc, "&ab", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(Ink().bottom, 8);
    EXPECT_EQ(Ink().right, 17);
}

TEST_F(GdiTextTest, TabsExpandToEightAverageCharactersOrTheTabStopWidth) {
    EXPECT_EQ(Width("a\tb", DT_EXPANDTABS), 54);         // b at 48
    EXPECT_EQ(Width("abcdefgh\tb", DT_EXPANDTABS), 102); // next stop is 96
    EXPECT_EQ(Width("a\tb", 0), 18);                     // the tab is a character
    RECT rect{10, 0, 100, 40};
    DrawText(m_dc, "a\tb", -1, &rect, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (2 << 8));
    // Stops count from the line's start: b at 10 + 12.
    EXPECT_EQ(GetPixel(m_dc, 22, 4), black);
    EXPECT_EQ(GetPixel(m_dc, 21, 4), white);
    EXPECT_EQ(GetPixel(m_dc, 16, 4), white);
    // DT_TABSTOP's width byte holds DT_CALCRECT's bit, so this width is seen by drawing.
    Clear();
    rect = {0, 0, 100, 40};
    DrawText(m_dc, "a\tb", -1, &rect, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    EXPECT_EQ(Ink().right, 29); // b at 24
}

TEST_F(GdiTextTest, WordBreakAndLineBreaksMakeLinesAndCalcRectMeasuresThem) {
    struct Case {
        const char* text;
        UINT format;
        int height;
        int right; // after DT_CALCRECT on a rectangle 0..40 wide
    };
    const Case cases[] = {
        {"aaa bbb ccc", DT_WORDBREAK, 30, 40},  // "aaa bbb" is 42 wide: a line each
        {"aa bb ccc", DT_WORDBREAK, 20, 40},    // "aa bb" fits in 30
        {"aaaaaaaaaa b", DT_WORDBREAK, 20, 40}, // a long word keeps its own line
        {"ab", DT_WORDBREAK, 10, 12},           // one line: the rectangle ends with it
        {"a\r\nb\nc", 0, 30, 40},
        {"a\nb", DT_SINGLELINE, 10, 18}, // the line feed is a character
    };
    for (const Case& c : cases) {
        RECT rect{0, 0, 40, 0};
        EXPECT_EQ(DrawText(m_dc, c.text, -1, &rect, c.format | DT_CALCRECT), c.height) << c.text;
        EXPECT_EQ(rect.bottom, c.height) << c.text;
        EXPECT_EQ(rect.right, c.right) << c.text;
    }
    RECT rect{0, 0, 40, 40};
    DrawText(m_dc, "aaa bbb ccc", -1, &rect, DT_WORDBREAK | DT_CENTER);
    EXPECT_TRUE(Same(Ink(), RECT{11, 1, 28, 28})) << Show(Ink()); // three lines of 18, centred
    EXPECT_EQ(GetPixel(m_dc, 11, 21), black);
}

TEST_F(GdiTextTest, TextOutFillsItsCellsWhenOpaqueAndFollowsTheAlignment) {
    SetBkColor(m_dc, red);
    EXPECT_TRUE(TextOut(m_dc, 2, 3, "ab", 2));
    EXPECT_EQ(GetPixel(m_dc, 2, 3), red);    // the cell's top row has no ink
    EXPECT_EQ(GetPixel(m_dc, 13, 12), red);  // its bottom-right corner
    EXPECT_EQ(GetPixel(m_dc, 14, 3), white); // past the text
    EXPECT_EQ(GetPixel(m_dc, 2, 4), black);
    Clear();
    SetBkMode(m_dc, TRANSPARENT);
    TextOut(m_dc, 2, 3, "ab", 2);
    EXPECT_EQ(GetPixel(m_dc, 2, 3), white);
    EXPECT_TRUE(Same(Ink(), RECT{2, 4, 13, 11})) << Show(Ink());
    struct Case {
        UINT align;
        RECT ink; // of "ab" drawn at 50, 20
    };
    for (Case c : {Case{TA_BASELINE, {50, 13, 61, 20}}, Case{TA_BOTTOM, {50, 11, 61, 18}},
                   Case{TA_RIGHT, {38, 21, 49, 28}}, Case{TA_CENTER, {44, 21, 55, 28}}}) {
        Clear();
        SetTextAlign(m_dc, c.align);
        TextOut(m_dc, 50, 20, "ab", 2);
        EXPECT_TRUE(Same(Ink(), c.ink)) << c.align << ": " << Show(Ink());
    }
    // With TA_UPDATECP the current position is the start and moves past the text.
    Clear();
    SetTextAlign(m_dc, TA_UPDATECP);
    MoveTo(m_dc, 5, 0);
    TextOut(m_dc, 90, 30, "ab", 2);
    TextOut(m_dc, 90, 30, "c", 1);
    EXPECT_TRUE(Same(Ink(), RECT{5, 1, 22, 8})) << Show(Ink());
    EXPECT_EQ(GetCurrentPosition(m_dc), static_cast<DWORD>(MAKELONG(23, 0)));
}

// A clip region of two boxes side by side: the text's cell lies in the left one only, and the
// right one, beside it, stays as it was.
TEST_F(GdiTextTest, OpaqueTextBesideAClipBoxLeavesThatBoxAlone) {
    HRGN left = CreateRectRgn(0, 0, 30, 20);
    HRGN right = CreateRectRgn(40, 0, 100, 20);
    CombineRgn(left, left, right, RGN_OR);
    SelectClipRgn(m_dc, left);
    SetBkColor(m_dc, red);
    EXPECT_TRUE(TextOut(m_dc, 2, 3, "ab", 2));
    SelectClipRgn(m_dc, 0); // GetPixel reads only inside the clip region
    EXPECT_EQ(GetPixel(m_dc, 2, 3), red);
    EXPECT_EQ(GetPixel(m_dc, 13, 12), red);
    EXPECT_TRUE(Same(Ink(), RECT{2, 3, 14, 13})) << Show(Ink());
    DeleteObject(left);
    DeleteObject(right);
}

TEST_F(GdiTextTest, ExtTextOutOpaquesAndClipsToItsRectangle) {
    SetBkColor(m_dc, red);
    SetBkMode(m_dc, TRANSPARENT);
    RECT rect{0, 0, 8, 10};
    ExtTextOut(m_dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, "abc", 3, nullptr);
    EXPECT_EQ(GetPixel(m_dc, 0, 0), red);
    EXPECT_EQ(GetPixel(m_dc, 7, 9), red);
    EXPECT_EQ(GetPixel(m_dc, 6, 4), black);
    EXPECT_TRUE(Same(Ink(), rect)) << Show(Ink());
    Clear();
    const int16_t spacing[] = {10, 10, 10};
    ExtTextOut(m_dc, 0, 0, 0, nullptr, "abc", 3, spacing);
    EXPECT_EQ(GetPixel(m_dc, 20, 4), black);
    EXPECT_EQ(GetPixel(m_dc, 15, 4), white);
}

TEST_F(GdiTextTest, TabbedTextRepeatsOneStopOrUsesTheListedOnes) {
    SetBkMode(m_dc, TRANSPARENT);
    const int16_t every20[] = {20};
    LONG extent = TabbedTextOut(m_dc, 5, 0, "a\tb\tc", 5, 1, every20, 5);
    EXPECT_EQ(LOWORD(extent), 46); // c at 45, measured from 5
    EXPECT_EQ(HIWORD(extent), 10);
    for (int16_t x : {5, 25, 45})
        EXPECT_EQ(GetPixel(m_dc, x, 4), black) << x;
    EXPECT_EQ(GetPixel(m_dc, 11, 4), white);
    const int16_t listed[] = {10, 30};
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(m_dc, "a\tb\tc", 5, 2, listed)), 36);
    // Past the last stop a tab moves one space on.
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(m_dc, "a\tb\tc\td", 7, 2, listed)), 48);
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(m_dc, "a\tb", 3, 0, nullptr)), 54);
    // Stops count from the tab origin, not from where the text starts.
    Clear();
    const int16_t every8[] = {8};
    TabbedTextOut(m_dc, 10, 0, "\tb", 2, 1, every8, 0);
    EXPECT_TRUE(Same(Ink(), RECT{16, 1, 21, 8})) << Show(Ink());
}

TEST_F(GdiTextTest, ExtentsAndMetricsComeFromTheSelectedFont) {
    DWORD extent = GetTextExtent(m_dc, "abc", 3);
    EXPECT_EQ(LOWORD(extent), 18);
    EXPECT_EQ(HIWORD(extent), 10);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(m_dc, &tm));
    EXPECT_EQ(tm.tmHeight, 10);
    EXPECT_EQ(tm.tmAscent, 8);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(tm.tmWeight, 400);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH); // variable pitch
    HFONT courier = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                               FIXED_PITCH | FF_MODERN, "Courier");
    HGDIOBJ old = SelectObject(m_dc, courier);
    GetTextMetrics(m_dc, &tm);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    char face[32] = {};
    EXPECT_EQ(GetTextFace(m_dc, sizeof face, face), 7);
    EXPECT_STREQ(face, "Courier");
    SelectObject(m_dc, old);
    DeleteObject(courier);
}

TEST_F(GdiTextTest, UnderlinedAndStruckOutFontsDrawTheirLines) {
    HFONT underlined = CreateFont(0, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ old = SelectObject(m_dc, underlined);
    SetBkMode(m_dc, TRANSPARENT);
    TextOut(m_dc, 0, 0, "a b", 3);
    for (int16_t x = 0; x < 18; ++x)
        EXPECT_EQ(GetPixel(m_dc, x, 9), black) << x; // under the space too
    EXPECT_EQ(GetPixel(m_dc, 18, 9), white);
    HFONT struck = CreateFont(0, 0, 0, 0, FW_NORMAL, 0, 0, 1, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    SelectObject(m_dc, struck);
    Clear();
    TextOut(m_dc, 0, 0, "a b", 3);
    EXPECT_EQ(GetPixel(m_dc, 8, 6), black); // through the space's cell
    EXPECT_EQ(GetPixel(m_dc, 8, 5), white);
    EXPECT_EQ(GetPixel(m_dc, 8, 9), white);
    SelectObject(m_dc, old);
    DeleteObject(underlined);
    DeleteObject(struck);
}

// The real system font: a bold face, drawing ink where DrawText says its text is.
TEST(GdiRealFontTest, SystemFontDrawsInsideTheMeasuredBox) {
    testsupport::TempFolder folder;
    desktop::DesktopScope scope(testsupport::TestDesktopConfig(folder));
    HDC dc = GetDC(0);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmHeight, 10);
    EXPECT_EQ(tm.tmWeight, 700);
    RECT measured{0, 0, 0, 0};
    int height = DrawText(dc, "Hello \xA4", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(height, tm.tmHeight);
    EXPECT_EQ(measured.right, LOWORD(GetTextExtent(dc, "Hello \xA4", 7)));
    RECT area{0, 0, 200, 50};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawText(dc, "Hello \xA4", -1, &area, DT_SINGLELINE);
    const desktop::Framebuffer& screen = scope.GetDesktop().Gdi().Screen();
    int inked = 0, outside = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            if (screen.Pixel(x, y) != white) {
                ++inked;
                if (x >= measured.right + 2 || y >= measured.bottom)
                    ++outside;
            }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(outside, 0);
    ReleaseDC(0, dc);
}

} // namespace

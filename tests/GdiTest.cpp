// GdiTest.cpp: drawing objects, shapes, regions, bitmaps and blits, read back pixel by pixel.
#include "desktop/gdi/Color.h"
#include "desktop/gdi/Dib.h"
#include "desktop/gdi/PngFile.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Checks a GDI implementation by drawing through its API into memory DCs and comparing the
// resulting pixels, return codes and object properties with expected values. Most tests take a
// white surface from Canvas, draw on it, then turn it into text with Read and compare that with a
// picture in the source, so a failure shows the wrong shape directly. PackedDib builds in-memory
// bitmaps for the DIB and stretch tests. The fixture owns each canvas until its destructor runs;
// objects a test creates itself must be deselected and deleted by that test. The last tests cover
// object lifetime, leak counting and saving the screen as PNG.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF light_grey = RGB(192, 192, 192);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// A picture of pixels, one line of characters a row, starting and ending with a line break.
using Picture = std::string;

class GdiTest : public testsupport::DesktopTest {
  protected:
    // The derived destructor body runs before the base class is torn down, so the desktop is still
    // there for these calls. The order matters: a bitmap selected into a DC cannot be deleted, so
    // the DC first gets its original bitmap back, then the DC goes, then the canvas bitmap.
    ~GdiTest() override {
        for (auto& [dc, bitmap] : m_canvases) {
            SelectObject(dc, bitmap.second);
            DeleteDC(dc);
            DeleteObject(bitmap.first);
        }
    }

    // A memory DC on a white colour bitmap (a monochrome one when asked).
    HDC Canvas(int16_t width = 10, int16_t height = 10, bool monochrome = false) {
        // The colour bitmap has to be made compatible with the screen DC. Made from the new memory
        // DC it would be monochrome, because such a DC starts out holding a one-bit bitmap.
        HDC screen = GetDC(0);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = monochrome ? CreateBitmap(width, height, 1, 1, nullptr)
                                    : CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(0, screen);
        HBITMAP old = SelectObject(dc, bitmap);
        // A bitmap created without initial bits has no contents to rely on, so the surface is
        // painted white before a test draws on it. WHITENESS uses neither the brush nor a source.
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        // Both handles are kept: the new bitmap to delete, and the one the DC came with, to select
        // back first.
        m_canvases[dc] = {bitmap, old};
        return dc;
    }

    // The pixels as characters: '.' white, '#' black, 'g' grey, 'l' light grey, 'r' red,
    // 'G' green, 'b' blue, '?' anything else.
    static Picture Read(HDC dc, int width = 10, int height = 10) {
        static const std::map<COLORREF, char> names{{white, '.'},      {black, '#'}, {grey, 'g'},
                                                    {light_grey, 'l'}, {red, 'r'},   {green, 'G'},
                                                    {blue, 'b'}};
        // The leading line break matches the raw string literals, whose text starts with the break
        // right after the opening parenthesis.
        Picture picture = "\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // GetPixel obeys the clip region and returns CLR_INVALID outside it, which is not
                // in the table and would show as '?'. Tests that set a clip therefore remove it
                // before reading the picture.
                auto it =
                    names.find(GetPixel(dc, static_cast<int16_t>(x), static_cast<int16_t>(y)));
                picture.push_back(it == names.end() ? '?' : it->second);
            }
            picture.push_back('\n');
        }
        return picture;
    }

  private:
    std::map<HDC, std::pair<HBITMAP, HBITMAP>> m_canvases; // bitmap and the DC's first bitmap
};

// A packed DIB: header, colour table, then the rows given top first (stored bottom-up).
std::vector<uint8_t> PackedDib(int width, const std::vector<std::vector<uint8_t>>& rows_top_first,
                               int bits, const std::vector<COLORREF>& table) {
    // Zero initialisation leaves biCompression at 0, which is BI_RGB, so the rows are taken as
    // uncompressed.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height marks the DIB as bottom-up, which is why the rows are written in reverse
    // below.
    header.biHeight = static_cast<LONG>(rows_top_first.size());
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    // The table may be shorter than the bit depth allows: four colours with 4-bit pixels gives
    // biClrUsed 4, and the pixel data then starts right after those four entries. For 24 bits the
    // table is empty.
    header.biClrUsed = static_cast<DWORD>(table.size());
    std::vector<uint8_t> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);
    for (COLORREF c : table) {
        // Colour table entries are stored as blue, green, red and a reserved zero, the reverse of
        // the order in which RGB takes its arguments.
        bytes.insert(bytes.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    }
    for (auto row = rows_top_first.rbegin(); row != rows_top_first.rend(); ++row) {
        std::vector<uint8_t> stored = *row;
        // DIB rows are padded to a multiple of four bytes. Three 24-bit pixels take 9 bytes, and
        // (9 + 3) / 4 * 4 gives 12; a row that already has 4 bytes stays at 4.
        stored.resize((stored.size() + 3) / 4 * 4, 0);
        bytes.insert(bytes.end(), stored.begin(), stored.end());
    }
    return bytes;
}

TEST_F(GdiTest, StockObjectsHaveTheirDocumentedKindsAndColoursAndSurviveDeletion) {
    struct Case {
        int index;
        COLORREF color;
    };
    for (Case c : {Case{WHITE_BRUSH, white}, Case{LTGRAY_BRUSH, light_grey}, Case{GRAY_BRUSH, grey},
                   Case{DKGRAY_BRUSH, RGB(64, 64, 64)}, Case{BLACK_BRUSH, black}}) {
        HGDIOBJ brush = GetStockObject(c.index);
        LOGBRUSH info{};
        // GetObject returns the number of bytes it wrote, so a full structure is required before
        // its fields are compared.
        ASSERT_EQ(GetObject(brush, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.lbStyle, BS_SOLID);
        EXPECT_EQ(info.lbColor, c.color) << c.index;
        // Deleting a stock object reports success but has no effect: the next line must get the
        // same handle again.
        EXPECT_EQ(DeleteObject(brush), TRUE);
        EXPECT_EQ(GetStockObject(c.index), brush);
    }
    LOGBRUSH hollow{};
    GetObject(GetStockObject(NULL_BRUSH), sizeof hollow, &hollow);
    EXPECT_EQ(hollow.lbStyle, BS_NULL);
    LOGPEN pen{};
    GetObject(GetStockObject(NULL_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_NULL));
    LOGFONT font{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "System");
    GetObject(GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "Helv");
    EXPECT_EQ(GetStockObject(9), 0);  // no such stock object
    EXPECT_EQ(GetStockObject(17), 0); // past the last
}

// Without a pen the fill loses one more column and row than the box's exclusive edges already
// take. The box (2,1)-(6,4) covers columns 2 to 5 and rows 1 to 3, but only columns 2 to 4 and
// rows 1 to 2 are painted. The box (7,7)-(9,9) shrinks to the single pixel (7,7).
TEST_F(GdiTest, RectangleWithNullPenFillsOnePixelShortOfRightAndBottom) {
    HDC dc = Canvas();
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 2, 1, 6, 4);
    Rectangle(dc, 7, 7, 9, 9); // a one-pixel line of a frame
    EXPECT_EQ(Read(dc),
              R"(
..........
..###.....
..###.....
..........
..........
..........
..........
.......#..
..........
..........
)");
}

TEST_F(GdiTest, RectangleWithPenOutlinesInsideTheBoxAndFillsWithin) {
    HDC dc = Canvas();
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    // The outline lies on columns 1 to 6 and rows 1 to 5, inside the exclusive right and bottom
    // edges 7 and 6. The brush fills what remains, columns 2 to 5 and rows 2 to 4.
    Rectangle(dc, 1, 1, 7, 6); // black pen by default
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // With the null brush only the outline is drawn, so the two inner pixels at (7,7) and (8,7)
    // keep the white of the canvas.
    Rectangle(dc, 6, 6, 10, 9);
    EXPECT_EQ(Read(dc),
              R"(
..........
.######...
.#gggg#...
.#gggg#...
.#gggg#...
.######...
......####
......#..#
......####
..........
)");
}

TEST_F(GdiTest, EllipseFillsTheInscribedShapeAndOutlinesItWithThePen) {
    // Odd sizes give the shape a middle pixel, (4,3), so the expected picture is symmetrical both
    // ways and any one-sided rounding would show.
    HDC dc = Canvas(9, 7);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Ellipse(dc, 0, 0, 9, 7);
    EXPECT_EQ(Read(dc, 9, 7), R"(
..#####..
.#ggggg#.
#ggggggg#
#ggggggg#
#ggggggg#
.#ggggg#.
..#####..
)");
}

TEST_F(GdiTest, FillFrameInvertAndFocusRectanglesStopBeforeRightAndBottom) {
    HDC dc = Canvas();
    RECT fill{1, 1, 4, 3};
    EXPECT_EQ(FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    RECT frame{5, 0, 10, 4};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    RECT corner{9, 9, 10, 10};
    // In place of a brush handle, FillRect accepts a system colour index plus one. The expected
    // 'g' at (9,9) also fixes the button shadow colour of this desktop as RGB(128, 128, 128).
    FillRect(dc, &corner, static_cast<HBRUSH>(COLOR_BTNSHADOW + 1)); // a system colour
    RECT backwards{4, 4, 1, 6};                                      // right of left: nothing
    FillRect(dc, &backwards, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // This covers row 2, columns 0 to 2, and overlaps the filled box on purpose: white, black,
    // black becomes black, white, white, while the black pixel at column 3 is left as it was.
    RECT invert{0, 2, 3, 3};
    InvertRect(dc, &invert);
    // The focus rectangle inverts every other pixel of its one-pixel border, here those where x +
    // y is odd: (0,5), (2,5) and (4,5) on the top edge, (5,6) on the right, (0,7) on the left, and
    // (1,8), (3,8) and (5,8) at the bottom.
    RECT focus{0, 5, 6, 9};
    DrawFocusRect(dc, &focus);
    Picture drawn = R"(
.....ggggg
.###.g...g
#..#.g...g
.....ggggg
..........
#.#.#.....
.....#....
#.........
.#.#.#....
.........g
)";
    EXPECT_EQ(Read(dc), drawn);
    // Inverting twice, and the focus rectangle twice, give back what was there.
    InvertRect(dc, &invert);
    InvertRect(dc, &invert);
    DrawFocusRect(dc, &focus);
    DrawFocusRect(dc, &focus);
    EXPECT_EQ(Read(dc), drawn);
}

// The pattern operations are bitwise on the colours. Black is all zero bits, so XOR with it
// changes nothing, and white is all one bits, so XOR with it inverts. The steps build on each
// other's result, so their order cannot be changed without redoing the pictures.
TEST_F(GdiTest, PatBltOperationsCombinePatternAndDestination) {
    HDC dc = Canvas(4, 1);
    SetPixel(dc, 1, 0, black);
    SetPixel(dc, 3, 0, black);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 2, 1, PATINVERT); // black pattern: no change
    EXPECT_EQ(Read(dc, 4, 1), R"(
.#.#
)");
    PatBlt(dc, 0, 0, 2, 1, DSTINVERT);
    EXPECT_EQ(Read(dc, 4, 1), R"(
#..#
)");
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Only columns 2 and 3 are touched: white and black there become black and white, turning
    // "#..#" into "#.#.".
    PatBlt(dc, 2, 0, 2, 1, PATINVERT);
    EXPECT_EQ(Read(dc, 4, 1), R"(
#.#.
)");
    PatBlt(dc, 0, 0, 1, 1, WHITENESS);
    PatBlt(dc, 1, 0, 1, 1, BLACKNESS);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    PatBlt(dc, 2, 0, 1, 1, PATCOPY);
    EXPECT_EQ(Read(dc, 4, 1), R"(
.#g.
)");
    EXPECT_EQ(PatBlt(dc, 0, 0, 1, 1, SRCCOPY), FALSE); // needs a source
}

TEST_F(GdiTest, LinesLeaveOutTheirEndPoint) {
    HDC dc = Canvas(6, 4);
    // The first line paints columns 0 to 4 of row 0 and leaves out (5,0). The second starts there
    // and paints it, then stops before (5,3), which stays white. This is how connected lines paint
    // a shared corner just once.
    MoveTo(dc, 0, 0);
    LineTo(dc, 5, 0);
    LineTo(dc, 5, 3);
    MoveTo(dc, 0, 1);
    // The diagonal paints (0,1), (1,2) and (2,3). Its end point (3,4) is below the four-row
    // canvas, yet the current position still moves there; the result packs x in the low word and y
    // in the high word.
    LineTo(dc, 3, 4);
    EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(3, 4)));
    EXPECT_EQ(Read(dc, 6, 4), R"(
######
#....#
.#...#
..#...
)");
}

// The pattern's pixel (0,0) lies on the brush origin, which is in device terms.
TEST_F(GdiTest, PatternBrushIsAnchoredOnTheBrushOrigin) {
    HDC dc = Canvas();
    HBITMAP cells = CreateBitmap(8, 8, 1, 32, nullptr);
    HDC cell_dc = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(cell_dc, cells);
    PatBlt(cell_dc, 0, 0, 8, 8, WHITENESS);
    SetPixel(cell_dc, 0, 0, red);
    SetPixel(cell_dc, 1, 0, blue); // tells x from y
    SetPixel(cell_dc, 0, 1, green);
    // The bitmap has to leave the DC before it is deleted further down, since a selected bitmap
    // cannot be deleted.
    SelectObject(cell_dc, old);
    DeleteDC(cell_dc);
    HBRUSH brush = CreatePatternBrush(cells);
    DeleteObject(cells); // the brush keeps its own copy
    // The origins cover no shift, an unequal shift that would reveal swapped axes, the largest
    // shift within a cell, a whole cell, and one beyond a cell. For the last, 13 acts like 5 when
    // drawing, but GetBrushOrg must still report 13.
    for (POINT origin : {POINT{0, 0}, POINT{3, 5}, POINT{7, 7}, POINT{8, 8}, POINT{13, 2}}) {
        // Under the classic GDI rules a brush picks up a new origin only when it is realized
        // again, so it is reset before each change of origin.
        UnrealizeObject(brush);
        SetBrushOrg(dc, origin.x, origin.y);
        EXPECT_EQ(GetBrushOrg(dc), static_cast<DWORD>(MAKELONG(origin.x, origin.y)));
        RECT all{0, 0, 10, 10};
        FillRect(dc, &all, brush);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // The remainder in C++ keeps the sign of the dividend, hence the second step. With
                // x = 0 and origin 3, -3 % 8 is -3, adding 8 gives 5, and 5 is the pattern column
                // that falls there.
                int px = ((x - origin.x) % 8 + 8) % 8, py = ((y - origin.y) % 8 + 8) % 8;
                COLORREF expected = px == 0 && py == 0   ? red
                                    : px == 1 && py == 0 ? blue
                                    : px == 0 && py == 1 ? green
                                                         : white;
                ASSERT_EQ(GetPixel(dc, x, y), expected)
                    << "origin " << origin.x << "," << origin.y << " at " << x << "," << y;
            }
    }
    DeleteObject(brush);
}

TEST_F(GdiTest, MonochromePatternTakesTheTextAndBackgroundColoursOfTheDc) {
    HDC dc = Canvas(4, 2);
    // Rows of a one-bit bitmap are padded to 16 bits, so each pattern byte is followed by a zero
    // byte. 0x55 is 01010101, so its 0 bits fall on even columns; these take the text colour and
    // the 1 bits the background colour, which gives "rbrb" for the first row.
    const uint8_t rows[8 * 2] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0}; // 0 bits where x + y is even
    HBITMAP cells = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(cells);
    SetTextColor(dc, red);
    SetBkColor(dc, blue);
    RECT all{0, 0, 4, 2};
    FillRect(dc, &all, brush);
    EXPECT_EQ(Read(dc, 4, 2), R"(
rbrb
brbr
)");
    // The colours are taken when drawing, from the DC drawn in.
    SetTextColor(dc, black);
    SetBkColor(dc, white);
    FillRect(dc, &all, brush);
    EXPECT_EQ(Read(dc, 4, 2), R"(
#.#.
.#.#
)");
    DeleteObject(brush);
    DeleteObject(cells);
}

TEST_F(GdiTest, HatchBrushLeavesItsGapsAloneWhenTransparent) {
    HDC dc = Canvas(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, black);
    RECT all{0, 0, 8, 8};
    // In the default opaque mode the gaps between hatch lines are painted with the background
    // colour, so a light grey one makes them visible against the white canvas.
    SetBkColor(dc, light_grey);
    FillRect(dc, &all, hatch);
    EXPECT_EQ(Read(dc, 8, 4), R"(
lll#llll
lll#llll
lll#llll
########
)");
    // The canvas is wiped first, otherwise the grey gaps from the opaque fill would remain and
    // hide whether the transparent fill left them alone.
    PatBlt(dc, 0, 0, 8, 8, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &all, hatch);
    EXPECT_EQ(Read(dc, 8, 1), "\n...#....\n");
    DeleteObject(hatch);
}

TEST_F(GdiTest, CombineRgnGivesTheAreaAndItsKind) {
    struct Case {
        int mode;
        int kind;
        RECT box;
        std::vector<POINT> inside;
        std::vector<POINT> outside;
    };
    // a = (0,0)-(10,10), b = (5,5)-(15,15)
    const std::vector<Case> cases{
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{5, 5}, {9, 9}}, {{4, 4}, {10, 10}}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {{0, 0}, {14, 14}, {7, 7}}, {{14, 0}, {0, 14}}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{0, 0}, {14, 14}}, {{7, 7}, {14, 0}}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {{0, 0}, {9, 4}, {4, 9}}, {{5, 5}, {9, 9}}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{0, 0}, {9, 9}}, {{10, 10}}},
    };
    // The points are chosen at the borders, because right and bottom are exclusive: (9,9) is in a
    // but (10,10) is not. For RGN_DIFF an L shape remains, so the box is still all of a while
    // (5,5) lies outside. RGN_COPY takes the first source and ignores b.
    for (const Case& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        // CombineRgn replaces the contents of an existing region and does not create one, so an
        // empty region is made first to receive the result.
        HRGN dst = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(dst, a, b, c.mode), c.kind) << c.mode;
        RECT box{};
        EXPECT_EQ(GetRgnBox(dst, &box), c.kind);
        EXPECT_EQ(box.left, c.box.left) << c.mode;
        EXPECT_EQ(box.top, c.box.top) << c.mode;
        EXPECT_EQ(box.right, c.box.right) << c.mode;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.mode;
        for (POINT p : c.inside)
            EXPECT_TRUE(PtInRegion(dst, p.x, p.y)) << c.mode << " " << p.x << "," << p.y;
        for (POINT p : c.outside)
            EXPECT_FALSE(PtInRegion(dst, p.x, p.y)) << c.mode << " " << p.x << "," << p.y;
        // The destination may be a source.
        HRGN copy = CreateRectRgn(0, 0, 0, 0);
        // A copy needs no second source, so 0 is accepted here. The copy then serves as both
        // source and destination, and the result must equal the one built in a separate region.
        CombineRgn(copy, a, 0, RGN_COPY);
        EXPECT_EQ(CombineRgn(copy, copy, b, c.mode), c.kind);
        EXPECT_TRUE(EqualRgn(copy, dst));
        for (HRGN r : {a, b, dst, copy})
            DeleteObject(r);
    }
}

TEST_F(GdiTest, RegionsReportEmptinessErrorsAndTheirOffsets) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(0, 0, 10, 10);
    HRGN dst = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(dst, a, b, RGN_DIFF), NULLREGION);
    // The box starts with ones so that the zeros written for an empty region can be told from a
    // box left untouched.
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetRgnBox(dst, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    // An unusable source handle and an unknown mode must both give ERROR rather than a region
    // kind.
    EXPECT_EQ(CombineRgn(dst, a, 0x7FFF, RGN_AND), ERROR);
    EXPECT_EQ(CombineRgn(dst, a, b, 9), ERROR);
    // Two halves make the same area as the whole, and one rectangle again.
    HRGN left = CreateRectRgn(0, 0, 5, 10);
    HRGN right = CreateRectRgn(5, 0, 10, 10);
    // The areas touch at column 5 without overlapping. The union has to be merged back into one
    // rectangle, or the kind would be COMPLEXREGION.
    EXPECT_EQ(CombineRgn(dst, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(dst, a));
    EXPECT_EQ(OffsetRgn(dst, 3, -2), SIMPLEREGION);
    GetRgnBox(dst, &box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, -2);
    SetRectRgn(dst, 9, 9, 2, 2); // corners in any order
    GetRgnBox(dst, &box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 9);
    for (HRGN r : {a, b, dst, left, right})
        EXPECT_TRUE(DeleteObject(r));
}

TEST_F(GdiTest, RectInRegionIsTrueWhenAnyPartLiesInside) {
    HRGN region = CreateRectRgn(0, 0, 20, 20);
    HRGN hole = CreateRectRgn(5, 5, 15, 15);
    // This leaves a ring five pixels wide: the outer square without its middle, columns and rows 5
    // to 14.
    CombineRgn(region, region, hole, RGN_DIFF);
    struct Case {
        RECT rect;
        bool inside;
    };
    // The first rectangle lies wholly in the hole. The second reaches the ring by column 4 alone,
    // and the third by pixels such as (15,15). The fourth starts at 20, which the exclusive right
    // edge leaves out, and the last meets the region only at (0,0).
    for (Case c :
         {Case{{6, 6, 14, 14}, false}, Case{{4, 6, 14, 14}, true}, Case{{14, 14, 16, 16}, true},
          Case{{20, 0, 30, 10}, false}, Case{{5, 5, 15, 15}, false}, Case{{-5, -5, 1, 1}, true}}) {
        EXPECT_EQ(RectInRegion(region, &c.rect) != FALSE, c.inside)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
    DeleteObject(region);
    DeleteObject(hole);
}

TEST_F(GdiTest, FillRgnPaintsTheRegionOnlyAndFrameRgnItsEdge) {
    HDC dc = Canvas(8, 6);
    HRGN region = CreateRectRgn(1, 1, 7, 5);
    HRGN hole = CreateRectRgn(3, 2, 5, 4);
    CombineRgn(region, region, hole, RGN_DIFF);
    FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // The frame is drawn inside the region's edge. The hole is only two pixels square, so a frame
    // one pixel thick covers it entirely and leaves the grey around it untouched.
    FrameRgn(dc, hole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    EXPECT_EQ(Read(dc, 8, 6),
              R"(
........
.gggggg.
.gg##gg.
.gg##gg.
.gggggg.
........
)");
    DeleteObject(region);
    DeleteObject(hole);
}

TEST_F(GdiTest, ClipRegionAndClipRectanglesLimitDrawing) {
    HDC dc = Canvas(6, 3);
    HRGN clip = CreateRectRgn(1, 0, 5, 3);
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    DeleteObject(clip); // the DC keeps a copy
    // Taking the single pixel (2,1) out of the clip makes it complex, and the fill below leaves
    // that pixel white. The bounding box does not change, so GetClipBox still reports columns 1 to
    // 5.
    EXPECT_EQ(ExcludeClipRect(dc, 2, 1, 3, 2), COMPLEXREGION);
    RECT all{0, 0, 6, 3};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(GetPixel(dc, 0, 0), desktop::CLR_INVALID); // outside the clip
    // Selecting region 0 removes the clip, so that Read can see the pixels outside it too.
    SelectClipRgn(dc, 0);
    EXPECT_EQ(Read(dc, 6, 3), R"(
.####.
.#.##.
.####.
)");
    // With no clip set, the intersection starts from the whole surface, so the result is just row
    // 2 and the grey fill of the full canvas reaches that row only.
    EXPECT_EQ(IntersectClipRect(dc, 0, 2, 6, 3), SIMPLEREGION);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_FALSE(PtVisible(dc, 0, 0));
    EXPECT_TRUE(PtVisible(dc, 0, 2));
    SelectClipRgn(dc, 0);
    EXPECT_EQ(Read(dc, 6, 3), R"(
.####.
.#.##.
gggggg
)");
}

TEST_F(GdiTest, SaveDcAndRestoreDcBringBackColoursObjectsAndClip) {
    HDC dc = Canvas(4, 1);
    HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
    // SaveDC returns the depth of the saved states, counted from 1, and RestoreDC accepts that
    // number as well as a negative count from the top.
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetTextColor(dc, red);
    SelectObject(dc, brush);
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, blue);
    // -1 drops the latest save and returns to the state at that moment, with red text. Restoring
    // to level 1 then brings back the state from before any change.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), red);
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), black);
    // SelectObject returns the object it replaces, so getting the white brush here shows that the
    // restore undid the earlier selection of the black one.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 4, 1};
    FillRect(dc, &all, static_cast<HBRUSH>(brush));
    EXPECT_EQ(Read(dc, 4, 1), R"(
####
)");                                // the clip went with the restore
    EXPECT_FALSE(RestoreDC(dc, 1)); // nothing saved any more
}

TEST_F(GdiTest, DefaultDcStateIsWhiteBrushBlackPenSystemFontOpaqueBlackOnWhite) {
    HDC dc = Canvas();
    EXPECT_EQ(GetTextColor(dc), black);
    EXPECT_EQ(GetBkColor(dc), white);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetBrushOrg(dc), 0u);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    // The current object is read by selecting another and looking at what comes back, so each of
    // these lines also changes the DC. Canvas selects only a bitmap, which leaves brush, pen and
    // font at their defaults.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // A refused mode returns 0, which differs from the TRANSPARENT that a successful call would
    // report as the previous mode.
    EXPECT_EQ(SetBkMode(dc, 7), 0); // no such mode
}

TEST_F(GdiTest, CompatibleBitmapOfAFreshMemoryDcIsMonochrome) {
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP mono = CreateCompatibleBitmap(memory, 16, 4);
    HBITMAP colour = CreateCompatibleBitmap(screen, 16, 4);
    // A size of zero does not fail; the result is a bitmap one pixel wide with one bit a pixel, as
    // checked below.
    HBITMAP empty = CreateCompatibleBitmap(screen, 0, 5);
    BITMAP info{};
    ASSERT_EQ(GetObject(mono, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmWidthBytes, 2);
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmHeight, 4);
    GetObject(empty, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // With no buffer, GetObject returns the size the caller has to provide.
    EXPECT_EQ(GetObject(mono, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), 0);
    // 30000 x 30000 pixels of 4 bytes come to 3,600,000,000 bytes, more than a signed 32-bit size
    // can hold.
    EXPECT_EQ(CreateBitmap(30000, 30000, 1, 32, nullptr), 0); // more than memory allows
    EXPECT_EQ(CreateBitmap(4, 4, 4, 1, nullptr), 0);          // planar bitmaps are not offered
    for (HBITMAP b : {mono, colour, empty})
        DeleteObject(b);
    DeleteDC(memory);
    ReleaseDC(0, screen);
}

TEST_F(GdiTest, BitmapBitsAreWordAlignedRowsTopFirst) {
    // A 1 bit reads as white and a 0 bit as black. The top three bits of 0xA0 are 101, giving
    // ".#.", and those of 0x40 are 010, giving "#.#". The second byte of each row is padding.
    const uint8_t bits[] = {0xA0, 0x00, 0x40, 0x00}; // 3 x 2, 1 bit, rows of 2 bytes
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, bits);
    HDC dc = CreateCompatibleDC(0);
    HBITMAP old = SelectObject(dc, bitmap);
    EXPECT_EQ(Read(dc, 3, 2), R"(
.#.
#.#
)");
    uint8_t back[4] = {};
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof back, back), 4);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(bits, bits + 4));
    const uint8_t colour[] = {0, 0, 255, 0, 255, 0, 0, 0}; // 2 x 1, 32 bits: blue-green-red
    HBITMAP rgb = CreateBitmap(2, 1, 1, 32, colour);
    // Selecting the colour bitmap also releases the monochrome one from the DC, which lets it be
    // deleted below.
    SelectObject(dc, rgb);
    EXPECT_EQ(Read(dc, 2, 1), R"(
rb
)");
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(rgb);
}

TEST_F(GdiTest, DibsOfOneFourAndEightBitsAndTwentyFourBitsBecomeTheirColours) {
    struct Case {
        int bits;
        std::vector<COLORREF> table;
        std::vector<std::vector<uint8_t>> rows; // 3 x 2, top first
    };
    // The rows encode nearly the same picture at each depth. In 4 bits, 0x12 0x30 holds indices 1,
    // 2, 3 and an unused nibble, so red, blue, green. In 1 bit, 0x40 starts 010, so red, blue,
    // red. In 24 bits each pixel is blue, green, red, so 0, 0, 255 is red.
    const std::vector<Case> cases{
        {1, {red, blue}, {{0x40}, {0xA0}}},
        {4, {white, red, blue, green}, {{0x12, 0x30}, {0x21, 0x00}}},
        {8, {white, red, blue, green}, {{1, 2, 3}, {2, 1, 0}}},
        {24, {}, {{0, 0, 255, 255, 0, 0, 0, 255, 0}, {255, 0, 0, 0, 0, 255, 255, 255, 255}}},
    };
    const Picture expected[] = {"\nrbr\nbrb\n", "\nrbG\nbr.\n", "\nrbG\nbr.\n", "\nrbG\nbr.\n"};
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP old = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<uint8_t> dib = PackedDib(3, cases[i].rows, cases[i].bits, cases[i].table);
        const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
        // The pixels follow the 40-byte header and 4 bytes for each table entry: offset 48 with
        // two colours, 56 with four, and 40 for 24 bits, which has no table.
        const uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER) + 4 * cases[i].table.size();
        HBITMAP bitmap =
            CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
        ASSERT_NE(bitmap, 0) << cases[i].bits;
        HBITMAP previous = SelectObject(dc, bitmap);
        // Only the first selection returns the bitmap the DC was created with. It is selected back
        // before each deletion, because a bitmap still in the DC could not be deleted.
        if (!old)
            old = previous;
        EXPECT_EQ(Read(dc, 3, 2), expected[i]) << cases[i].bits << " bits";
        SelectObject(dc, old);
        DeleteObject(bitmap);
        // The same bytes as a resource holds them.
        bitmap = desktop::CreateBitmapFromPackedDib(dib);
        ASSERT_NE(bitmap, 0);
        SelectObject(dc, bitmap);
        EXPECT_EQ(Read(dc, 3, 2), expected[i]) << cases[i].bits << " bits, packed";
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(0, screen);
}

TEST_F(GdiTest, PackedDibsThatAreCutShortOrCompressedAreRefused) {
    // The complete DIB has 56 bytes: 40 of header, 8 of colour table and two rows padded to 4.
    // Dropping only the last byte, which is mere padding, is already enough for refusal.
    std::vector<uint8_t> dib = PackedDib(3, {{0x40}, {0xA0}}, 1, {black, white});
    std::vector<uint8_t> short_dib(dib.begin(), dib.end() - 1);
    EXPECT_EQ(desktop::CreateBitmapFromPackedDib(short_dib), 0);
    std::vector<uint8_t> compressed = dib;
    // Offset 16 is the low byte of biCompression, after three 4-byte and two 2-byte fields.
    compressed[16] = 1; // BI_RLE8
    EXPECT_EQ(desktop::CreateBitmapFromPackedDib(compressed), 0);
    // Twenty bytes do not even hold the 40-byte header, so this must be refused before any later
    // field is used.
    EXPECT_EQ(desktop::CreateBitmapFromPackedDib(std::span<const uint8_t>(dib.data(), 20)), 0);
    // A black-and-white 1-bit DIB becomes a monochrome bitmap.
    HBITMAP mono = desktop::CreateBitmapFromPackedDib(dib);
    BITMAP info{};
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(mono);
}

// The dialog pattern: light grey, white where x and y are both odd; 4 bits, 16 colours.
TEST_F(GdiTest, DialogPatternDibMakesABrushWithWhiteDotsOnOddPixels) {
    std::vector<COLORREF> table{
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
        RGB(192, 192, 192), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    std::vector<std::vector<uint8_t>> rows;
    // Each byte holds two pixels, the left one in the high nibble. Index 8 is light grey and 15 is
    // white, so 0x8F puts white on odd columns; only odd rows use it.
    for (int y = 0; y < 8; ++y)
        rows.push_back(y % 2 ? std::vector<uint8_t>{0x8F, 0x8F, 0x8F, 0x8F}
                             : std::vector<uint8_t>{0x88, 0x88, 0x88, 0x88});
    HBITMAP pattern = desktop::CreateBitmapFromPackedDib(PackedDib(8, rows, 4, table));
    HBRUSH brush = CreatePatternBrush(pattern);
    HDC dc = Canvas(4, 3);
    // An origin of 1 shifts the dots onto even columns: device column 0 falls on pattern column 7,
    // which is odd and therefore white, so row 1 reads ".l.l".
    SetBrushOrg(dc, 1, 0);
    RECT all{0, 0, 4, 3};
    FillRect(dc, &all, brush);
    EXPECT_EQ(Read(dc, 4, 3), R"(
llll
.l.l
llll
)");
    DeleteObject(brush);
    DeleteObject(pattern);
}

TEST_F(GdiTest, GetDibitsGivesBackWhatSetDibitsPut) {
    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
    std::vector<uint8_t> dib = PackedDib(
        3, {{0, 0, 255, 255, 0, 0, 0, 255, 0}, {255, 0, 0, 0, 0, 255, 255, 255, 255}}, 24, {});
    auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
    uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    EXPECT_EQ(SetDIBits(screen, bitmap, 0, 2, bits, info, DIB_RGB_COLORS), 2);
    // The buffer starts with a filler value, so the comparison also requires the three padding
    // bytes at the end of each 12-byte row to be written as zeros.
    std::vector<uint8_t> back(24, 0xEE);
    // Only the header size and the wanted depth are given; the call has to fill in width, height
    // and image size. The same structure, now complete, is used again for the single line below.
    BITMAPINFO query{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    query.bmiHeader.biBitCount = 24;
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, back.data(), &query, DIB_RGB_COLORS), 2);
    EXPECT_EQ(query.bmiHeader.biWidth, 3);
    EXPECT_EQ(query.bmiHeader.biHeight, 2);
    EXPECT_EQ(query.bmiHeader.biSizeImage, 24u);
    EXPECT_EQ(back, std::vector<uint8_t>(bits, bits + 24));
    // One scan line only: the bottom row of a bottom-up DIB.
    std::vector<uint8_t> bottom(12, 0);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 1, bottom.data(), &query, DIB_RGB_COLORS), 1);
    EXPECT_EQ(bottom, std::vector<uint8_t>(bits, bits + 12));
    DeleteObject(bitmap);
    ReleaseDC(0, screen);
}

TEST_F(GdiTest, StretchBltScalesByNearestPixelAndMirrorsOnOppositeSigns) {
    // The source has red and blue in its top row, green and white in the bottom one. Four
    // different colours make mirroring, swapped axes and wrong rows all visible.
    std::vector<uint8_t> dib = PackedDib(2, {{0x12}, {0x30}}, 4, {white, red, blue, green});
    HBITMAP source = desktop::CreateBitmapFromPackedDib(dib);
    HDC src = CreateCompatibleDC(0);
    HBITMAP old = SelectObject(src, source);
    HDC dc = Canvas(6, 4);
    EXPECT_TRUE(StretchBlt(dc, 0, 0, 4, 4, src, 0, 0, 2, 2, SRCCOPY));
    // The negative width reads column 1 and then column 0, so the top row arrives as blue, red and
    // the bottom row as white, green.
    StretchBlt(dc, 4, 0, 2, 2, src, 1, 0, -2, 2, SRCCOPY); // mirrored: from column 1 leftwards
    // Two source columns shrink to one, and column 0 is the one kept: red above green. Column 5 is
    // outside the target and stays white.
    StretchBlt(dc, 4, 2, 1, 2, src, 0, 0, 2, 2, SRCCOPY);  // every other column dropped
    EXPECT_EQ(Read(dc, 6, 4), R"(
rrbbbr
rrbb.G
GG..r.
GG..G.
)");
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(source);
}

// Source pixels off the source bitmap are absent: what they would cover keeps its colour.
TEST_F(GdiTest, BitBltFromOutsideTheSourceLeavesTheDestinationAlone) {
    HDC src = Canvas(2, 2);
    PatBlt(src, 0, 0, 2, 2, BLACKNESS);
    HDC dc = Canvas(4, 3);
    // Destination column x reads source column x - 1, so only columns 1 and 2 find a pixel.
    // Columns 0 and 3 and the whole of row 2 have no source, and the call still succeeds.
    EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 3, src, -1, 0, SRCCOPY));
    EXPECT_EQ(Read(dc, 4, 3), R"(
.##.
.##.
....
)");
}

TEST_F(GdiTest, BlitsBetweenMonochromeAndColourUseTheDcColours) {
    HDC colour = Canvas(4, 1);
    SetPixel(colour, 0, 0, red);
    SetPixel(colour, 1, 0, blue);
    SetPixel(colour, 2, 0, black);
    HDC mono = Canvas(4, 1, true);
    // Colour to monochrome: the source's background colour becomes white, all else black.
    SetBkColor(colour, blue);
    BitBlt(mono, 0, 0, 4, 1, colour, 0, 0, SRCCOPY);
    EXPECT_EQ(Read(mono, 4, 1), R"(
#.##
)");
    // Monochrome to colour: black takes the destination's text colour, white its background.
    HDC target = Canvas(4, 1);
    SetTextColor(target, green);
    SetBkColor(target, grey);
    BitBlt(target, 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(Read(target, 4, 1), R"(
GgGG
)");
    // Drawing a colour on a monochrome bitmap picks black or white.
    SetPixel(mono, 0, 0, light_grey);
    EXPECT_EQ(GetPixel(mono, 0, 0), white);
}

TEST_F(GdiTest, RasterOperationsCombineSourceAndDestination) {
    struct Case {
        DWORD rop;
        const char* result;
    };
    // Destination ".#.#", source "..##" (black and white, so bitwise results are readable).
    for (Case c : {Case{SRCCOPY, "..##"}, Case{SRCAND, ".###"}, Case{SRCPAINT, "...#"},
                   Case{SRCINVERT, "#..#"}, Case{NOTSRCCOPY, "##.."}, Case{DSTINVERT, "#.#."},
                   Case{PATCOPY, "gggg"}, Case{SRCERASE, "#.##"}, Case{MERGEPAINT, ".#.."}}) {
        // Each operation overwrites its destination, so every case gets fresh canvases; the
        // fixture frees them all at the end of the test.
        HDC src = Canvas(4, 1);
        PatBlt(src, 2, 0, 2, 1, BLACKNESS);
        HDC dst = Canvas(4, 1);
        SetPixel(dst, 1, 0, black);
        SetPixel(dst, 3, 0, black);
        // The grey brush matters only to PATCOPY, which ignores the source; the other operations
        // listed do not use the pattern.
        SelectObject(dst, GetStockObject(GRAY_BRUSH));
        BitBlt(dst, 0, 0, 4, 1, src, 0, 0, c.rop);
        EXPECT_EQ(Read(dst, 4, 1), std::string("\n").append(c.result).append("\n"))
            << std::hex << c.rop;
    }
}

TEST_F(GdiTest, ObjectsInUseCannotBeDeletedAndBitmapsLiveInOneDcAtATime) {
    HDC dc = Canvas();
    HBRUSH brush = CreateSolidBrush(red);
    HPEN pen = CreatePen(PS_SOLID, 1, blue);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(pen));
    SaveDC(dc);
    SelectObject(dc, old_brush);
    EXPECT_FALSE(DeleteObject(brush)); // a saved state still holds it
    // The restore makes the red brush current again, so it has to be deselected once more before
    // it can be deleted.
    RestoreDC(dc, -1);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush)); // gone
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    HDC first = CreateCompatibleDC(0);
    HDC second = CreateCompatibleDC(0);
    HGDIOBJ first_old = SelectObject(first, bitmap);
    EXPECT_NE(first_old, 0);
    // A bitmap already selected into one DC is refused by another, which is reported as 0, and the
    // first DC keeps it.
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(first, first_old), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
    // A handle that has already been deleted is refused rather than deleted twice.
    EXPECT_FALSE(DeleteDC(second));
    HDC window_dc = GetDC(0);
    EXPECT_FALSE(DeleteDC(window_dc)); // goes back through ReleaseDC
    EXPECT_EQ(ReleaseDC(0, window_dc), 1);
    EXPECT_FALSE(DeleteObject(0));
}

TEST_F(GdiTest, MakingUsingAndDeletingObjectsLeaksNothing) {
    // This test makes its own DC and bitmap instead of calling Canvas, whose objects live until
    // the fixture is destroyed and would still be counted at the final check.
    desktop::GdiState& gdi = Desk().Gdi();
    GetStockObject(WHITE_BRUSH); // the stock objects exist before counting
    size_t before = gdi.LiveObjectCount();
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    HBRUSH brush = CreatePatternBrush(bitmap);
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ old_font = SelectObject(memory, font);
    FillRgn(memory, region, brush);
    // The six are the screen DC, the memory DC, the bitmap, the brush, the region and the font.
    // The pattern brush counts as one, so its copy of the bitmap must not appear as an object of
    // its own.
    EXPECT_EQ(gdi.LiveObjectCount(), before + 6); // two DCs, four objects
    // The font and the bitmap are deselected first, because deleting them while the memory DC
    // holds them would fail and leave the count too high.
    SelectObject(memory, old_font);
    SelectObject(memory, old_bitmap);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(region),
                           static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(bitmap)})
        EXPECT_TRUE(DeleteObject(object));
    DeleteDC(memory);
    ReleaseDC(0, screen);
    EXPECT_EQ(gdi.LiveObjectCount(), before);
}

TEST_F(GdiTest, ScreenSavedAsPngReadsBackWithTheSamePixels) {
    HDC screen = GetDC(0);
    // The rectangle covers the whole 640 x 480 screen, so the saved picture does not depend on
    // what was there before.
    RECT band{0, 0, 640, 480};
    FillRect(screen, &band, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    // Different colours in opposite corners would reveal a flipped or shifted image, and RGB(1, 2,
    // 3) has three unequal channels, so a swap of red and blue would show as well.
    SetPixel(screen, 0, 0, red);
    SetPixel(screen, 639, 479, blue);
    SetPixel(screen, 300, 200, RGB(1, 2, 3));
    ReleaseDC(0, screen);
    auto path = Folder() / "screen.png";
    ASSERT_TRUE(Desk().Gdi().SaveScreenPng(path));
    std::optional<desktop::Framebuffer> back = desktop::ReadPng(path);
    ASSERT_TRUE(back);
    const desktop::Framebuffer& shown = Desk().Gdi().Screen();
    ASSERT_EQ(back->Width(), 640);
    ASSERT_EQ(back->Height(), 480);
    EXPECT_EQ(back->Pixels(), shown.Pixels());
    EXPECT_EQ(shown.Pixel(0, 0), red);
    EXPECT_EQ(shown.Pixel(300, 200), RGB(1, 2, 3));
    // Failures come back as values: an empty optional for a missing file, and false when the
    // target folder does not exist.
    EXPECT_FALSE(desktop::ReadPng(Folder() / "missing.png"));
    EXPECT_FALSE(Desk().Gdi().SaveScreenPng(Folder() / "no-such-folder" / "x.png"));
}

} // namespace

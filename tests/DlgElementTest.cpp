// DlgElementTest.cpp: DlgElement windows on a fresh desktop, read back from the screen: frames,
// the dialog pattern and its anchoring, siblings left out, bitmaps, owned objects, registration.
#include "appearance/DlgElement.h"

#include "appearance/DialogColouring.h"
#include "appearance/ProgramInstance.h"
#include "desktop/Desktop.h"
#include "resources/ModuleResources.h"
#include "tests/support/DesktopTest.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF light_grey = RGB(192, 192, 192);
// What the parent window paints: where an element paints nothing, this shows.
constexpr COLORREF beneath = RGB(0, 128, 128);

// The styles the program gives its elements: child, visible, disabled, and the flags.
constexpr DWORD element_base = WS_CHILD | WS_VISIBLE | WS_DISABLED;
static_assert(element_base == 0x58000000);

// Numeric bitmap resources of the test module, each a grid whose pixels tell their place.
constexpr WORD bitmap_11x7 = 501;
constexpr WORD bitmap_6x3 = 502;
constexpr WORD bitmap_3x2 = 503;
constexpr WORD bitmap_2x2 = 504;
constexpr WORD missing_bitmap = 599;

// Pixel (x, y) of a grid bitmap: red 10 + 20x, green 10 + 20y, blue 77.
COLORREF GridPixel(int x, int y) {
    return RGB(static_cast<BYTE>(10 + 20 * x), static_cast<BYTE>(10 + 20 * y), 77);
}

// A bitmap resource in the .res layout: a 24-bit packed DIB of a grid.
void AppendGridBitmap(std::vector<uint8_t>& res, WORD id, int width, int height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::vector<uint8_t> dib(sizeof header);
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = height - 1; y >= 0; --y) { // bottom-up
        size_t row_start = dib.size();
        for (int x = 0; x < width; ++x) {
            COLORREF c = GridPixel(x, y);
            dib.insert(dib.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
        }
        while ((dib.size() - row_start) % 4)
            dib.push_back(0);
    }
    auto word = [&](WORD w) { res.insert(res.end(), {LOBYTE(w), HIBYTE(w)}); };
    res.push_back(0xFF);
    word(RT_BITMAP);
    res.push_back(0xFF);
    word(id);
    word(0x1030); // moveable, pure, discardable
    word(static_cast<WORD>(dib.size()));
    word(0);
    res.insert(res.end(), dib.begin(), dib.end());
}

// The program's own resources (with DLGPATTERN) followed by the grid bitmaps.
std::span<const uint8_t> TestModuleResources() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> res(PlenwickResourceData, PlenwickResourceData + PlenwickResourceSize);
        AppendGridBitmap(res, bitmap_11x7, 11, 7);
        AppendGridBitmap(res, bitmap_6x3, 6, 3);
        AppendGridBitmap(res, bitmap_3x2, 3, 2);
        AppendGridBitmap(res, bitmap_2x2, 2, 2);
        return res;
    }();
    return bytes;
}

// The dialog pattern: white where x and y are both odd, light grey elsewhere.
COLORREF PatternPixel(int x, int y) {
    return (x % 2 == 1 && y % 2 == 1) ? white : light_grey;
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(beneath);
    FillRect(ps.hdc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

// The program's start as far as elements are concerned: its module with its resources as
// HInstance, its task, the class registered by the first instance.
class ElementDesktopTest : public testsupport::DesktopTest {
  protected:
    ElementDesktopTest() {
        HInstance = Desk().Modules().Add(Desk().Handles().Allocate(desktop::HandleKind::Module),
                                         "PLENWICK", TestModuleResources());
        HPrevInst = 0;
        Desk().Tasks().SetCurrent(Desk().Tasks().Create(Desk(), "PLENWICK", HInstance));
        PatternName[0] = '\0';
        ColouringEnabled = false;
    }
};

class DlgElementTest : public ElementDesktopTest {
  protected:
    DlgElementTest() {
        LoadFrameBrushes();
        RegisterDlgElementClass();
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = HInstance;
        wc.lpszClassName = "ElementParent";
        RegisterClass(&wc);
        wc.lpfnWndProc = DefWindowProc; // paints nothing: what lies beneath stays
        wc.lpszClassName = "PlainControl";
        RegisterClass(&wc);
    }

    HWND Parent(int16_t x, int16_t y, int16_t width, int16_t height) {
        return CreateWindow("ElementParent", "", WS_POPUP | WS_VISIBLE, x, y, width, height, 0, 0,
                            HInstance, nullptr);
    }

    static HWND Element(HWND parent, WORD flags, int16_t x, int16_t y, int16_t width,
                        int16_t height, WORD id = 0) {
        return CreateWindow("DlgElement", "", element_base | flags, x, y, width, height, parent, id,
                            HInstance, nullptr);
    }

    // Runs the task's message loop until nothing is left: every window paints.
    static void Pump() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    COLORREF Pixel(int x, int y) { return Desk().Gdi().Screen().Pixel(x, y); }

    // A window's client pixel on the screen.
    COLORREF ClientPixel(HWND w, int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(w, &p);
        return Pixel(p.x, p.y);
    }

    // A window's pixels as characters, a row a line: 'g' grey, '.' white, 'l' light grey,
    // '~' the parent's colour (nothing painted there), '?' anything else.
    std::string Picture(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        std::string picture = "\n";
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                COLORREF c = Pixel(x, y);
                picture += c == grey         ? 'g'
                           : c == white      ? '.'
                           : c == light_grey ? 'l'
                           : c == beneath    ? '~'
                                             : '?';
            }
            picture += '\n';
        }
        return picture;
    }

    size_t LiveObjects() { return Desk().Gdi().LiveObjectCount(); }
};

struct FrameCase {
    const char* what;
    WORD flags;
    int16_t width, height;
    const char* picture;
};

TEST_F(DlgElementTest, FramesPaintOnePixelLinesAndLeaveTheOffCornersAlone) {
    const FrameCase cases[] = {
        {"sunken 10 x 6", DES_SUNKENFRAME, 10, 6, R"(
ggggggggg~
g~~~~~~~~.
g~~~~~~~~.
g~~~~~~~~.
g~~~~~~~~.
~.........
)"},
        {"sunken 2 high", DES_SUNKENFRAME, 6, 2, R"(
ggggg~
~.....
)"},
        {"sunken 1 high", DES_SUNKENFRAME, 6, 1, R"(
g.....
)"},
        {"raised 10 x 6", DES_RAISEDFRAME, 10, 6, R"(
.........~
.~~~~~~~~g
.~~~~~~~~g
.~~~~~~~~g
.~~~~~~~~g
~ggggggggg
)"},
        // Outer raised line, unpainted ring, inner sunken line inset by 2, each with its two
        // off corners unpainted: (9,0), (0,7), (7,2), (2,5).
        {"double 10 x 8", DES_DOUBLEFRAME, 10, 8, R"(
.........~
.~~~~~~~~g
.~ggggg~~g
.~g~~~~.~g
.~g~~~~.~g
.~~.....~g
.~~~~~~~~g
~ggggggggg
)"},
    };
    HWND parent = Parent(40, 30, 30, 20);
    for (const FrameCase& c : cases) {
        HWND element = Element(parent, c.flags, 7, 5, c.width, c.height);
        Pump();
        EXPECT_EQ(Picture(element), c.picture) << c.what;
        DestroyWindow(element);
        InvalidateRect(parent, nullptr, TRUE); // back to the bare parent for the next case
    }
}

TEST_F(DlgElementTest, PatternPixelZeroLiesOnEachElementsClientOrigin) {
    const POINT parent_places[] = {{0, 0}, {1, 0}, {0, 1}, {3, 5}, {8, 8}, {13, 2}, {251, 130}};
    const POINT element_places[] = {{0, 0}, {13, 1}, {26, 14}, {41, 27}, {55, 3}};
    for (POINT at : parent_places) {
        HWND parent = Parent(at.x, at.y, 70, 40);
        std::vector<HWND> elements;
        for (POINT place : element_places)
            elements.push_back(Element(parent, DES_PATTERN, place.x, place.y, 10, 10));
        Pump();
        for (HWND element : elements) {
            EXPECT_EQ(ClientPixel(element, 0, 0), light_grey);
            EXPECT_EQ(ClientPixel(element, 1, 1), white);
            EXPECT_EQ(ClientPixel(element, 1, 0), light_grey);
            EXPECT_EQ(ClientPixel(element, 0, 1), light_grey);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    ASSERT_EQ(ClientPixel(element, x, y), PatternPixel(x, y))
                        << "parent at " << at.x << "," << at.y << ", pixel " << x << "," << y;
        }
        DestroyWindow(parent);
    }
}

// The background leaves out the visible siblings, disabled ones (panels) included, and
// patterns over hidden ones; inside a panel the parent's own background shows.
TEST_F(DlgElementTest, BackgroundLeavesOutVisibleSiblingsOnly) {
    HWND parent = Parent(21, 17, 60, 40);
    HWND background = Element(parent, DES_PATTERN | DES_EXCLUDESIBLINGS, 0, 0, 60, 40, 1000);
    HWND disabled = CreateWindow("PlainControl", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 5, 3, 10,
                                 8, parent, 0, HInstance, nullptr);
    HWND hidden =
        CreateWindow("PlainControl", "", WS_CHILD, 30, 3, 10, 8, parent, 0, HInstance, nullptr);
    HWND panel = Element(parent, DES_SUNKENFRAME, 4, 20, 20, 15, 1001);
    Pump();
    auto inside = [](RECT r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    const RECT disabled_area{5, 3, 15, 11}, panel_area{4, 20, 24, 35};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (inside(panel_area, x, y))
                continue; // the panel's own picture follows
            COLORREF expected = inside(disabled_area, x, y) ? beneath : PatternPixel(x, y);
            ASSERT_EQ(ClientPixel(background, x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(Picture(panel), R"(
ggggggggggggggggggg~
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
g~~~~~~~~~~~~~~~~~~.
~...................
)");
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(IsWindowEnabled(disabled));
}

// A repaint of part of an element fills only that part, still anchored on the element.
TEST_F(DlgElementTest, PartialRepaintFillsTheUpdateRectangleOnly) {
    for (WORD flags : {DES_PATTERN, static_cast<WORD>(DES_PATTERN | DES_EXCLUDESIBLINGS)}) {
        HWND parent = Parent(34, 46, 30, 20); // the element lies at odd screen coordinates
        HWND element = Element(parent, flags, 3, 1, 24, 16);
        Pump();
        HDC screen = GetDC(0);
        HBRUSH brush = CreateSolidBrush(beneath);
        RECT all;
        GetWindowRect(element, &all);
        FillRect(screen, &all, brush);
        DeleteObject(brush);
        ReleaseDC(0, screen);
        RECT part{5, 3, 12, 10};
        InvalidateRect(element, &part, FALSE);
        Pump();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                bool in_part = x >= 5 && x < 12 && y >= 3 && y < 10;
                ASSERT_EQ(ClientPixel(element, x, y), in_part ? PatternPixel(x, y) : beneath)
                    << flags << ": " << x << "," << y;
            }
        DestroyWindow(parent);
    }
}

TEST_F(DlgElementTest, PatternObjectsAreMadeOnlyWithAPatternToMake) {
    struct Case {
        const char* what;
        const char* pattern_name;
        WORD flags;
    };
    const Case cases[] = {
        {"empty PatternName", "", DES_PATTERN | DES_EXCLUDESIBLINGS | DES_SUNKENFRAME},
        {"no such resource", "NoSuchPattern", DES_PATTERN | DES_EXCLUDESIBLINGS | DES_SUNKENFRAME},
        {"0x8 alone", "DlgPattern", DES_EXCLUDESIBLINGS | DES_SUNKENFRAME},
    };
    for (const Case& c : cases) {
        lstrcpy(PatternName, c.pattern_name);
        size_t before = LiveObjects();
        HWND parent = Parent(10, 10, 30, 20);
        HWND element = Element(parent, c.flags, 0, 0, 6, 4);
        EXPECT_EQ(GetWindowWord(element, PatternBitmap), 0) << c.what;
        EXPECT_EQ(GetWindowWord(element, PatternBrush), 0) << c.what;
        EXPECT_EQ(LiveObjects(), before) << c.what;
        Pump();
        // No background; the frame still appears.
        EXPECT_EQ(Picture(element), R"(
ggggg~
g~~~~.
g~~~~.
~.....
)") << c.what;
        DestroyWindow(parent);
        EXPECT_EQ(LiveObjects(), before) << c.what;
    }
}

// PatternName is read at creation: changing it later affects only elements made afterwards.
TEST_F(DlgElementTest, PatternNameCountsWhenTheElementIsCreated) {
    HWND parent = Parent(10, 10, 30, 20);
    lstrcpy(PatternName, "");
    HWND plain = Element(parent, DES_PATTERN, 0, 0, 4, 2);
    lstrcpy(PatternName, "dlgpattern"); // names match without regard to case
    HWND patterned = Element(parent, DES_PATTERN, 10, 0, 4, 2);
    lstrcpy(PatternName, "");
    Pump();
    EXPECT_EQ(Picture(plain), "\n~~~~\n~~~~\n");
    EXPECT_EQ(Picture(patterned), "\nllll\nl.l.\n");
}

// Every object an element makes at creation goes when it is destroyed, and painting leaves
// none behind (regions, memory contexts).
TEST_F(DlgElementTest, ElementsDeleteTheObjectsTheyOwn) {
    size_t before = LiveObjects();
    HWND parent = Parent(10, 10, 200, 100);
    HWND background = Element(parent, DES_PATTERN | DES_EXCLUDESIBLINGS, 0, 0, 200, 100, 1000);
    HWND pictured =
        Element(parent, DES_PATTERN | DES_BITMAP | DES_SUNKENFRAME, 10, 10, 30, 20, bitmap_11x7);
    HWND missing = Element(parent, DES_BITMAP | DES_CENTERBITMAP, 50, 10, 30, 20, missing_bitmap);
    Element(parent, DES_DOUBLEFRAME, 90, 10, 30, 20);
    EXPECT_EQ(LiveObjects(), before + 5);
    HBITMAP pattern = GetWindowWord(background, PatternBitmap);
    BITMAP info{};
    ASSERT_EQ(GetObject(pattern, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 8);
    EXPECT_NE(GetWindowWord(background, PatternBrush), 0);
    EXPECT_EQ(GetWindowWord(background, ElementBitmap), 0);
    EXPECT_NE(GetWindowWord(pictured, ElementBitmap), 0);
    EXPECT_EQ(GetWindowWord(missing, ElementBitmap), 0);
    Pump();
    EXPECT_EQ(LiveObjects(), before + 5);
    DestroyWindow(pictured);
    EXPECT_EQ(LiveObjects(), before + 2);
    DestroyWindow(parent); // the remaining elements go with their parent
    EXPECT_EQ(LiveObjects(), before);
}

// Grid bitmaps drawn into elements: each destination pixel shows the source pixel expected
// at source (x - dx, y - dy) when that lies on the bitmap, else what was beneath.
struct BitmapCase {
    const char* what;
    WORD flags;
    WORD bitmap;
    int16_t width, height;
    int bitmap_width, bitmap_height;
    int dest_left, dest_top;     // where the destination begins in the element
    int source_left, source_top; // the source pixel drawn at the destination's origin
    int scale;                   // destination pixels per source pixel (stretched only)
};

TEST_F(DlgElementTest, BitmapsAreCentredFromTheTruncatedSourceOriginOrStretched) {
    const BitmapCase cases[] = {
        // 11 wide in 6: from column (11 - 6) / 2 = 2; 7 high in 3: from row 2.
        {"centred, larger", DES_BITMAP | DES_CENTERBITMAP, bitmap_11x7, 6, 3, 11, 7, 0, 0, 2, 2, 1},
        // 6 wide in 11: from column (6 - 11) / 2 = -2; 3 high in 7: from row -2. Outside the
        // bitmap nothing is drawn.
        {"centred, smaller", DES_BITMAP | DES_CENTERBITMAP, bitmap_6x3, 11, 7, 6, 3, 0, 0, -2, -2,
         1},
        // With a frame the destination is inset by 3: 8 x 4 from an 11 x 7 bitmap, from (1, 1).
        {"centred in a frame", DES_BITMAP | DES_CENTERBITMAP | DES_SUNKENFRAME, bitmap_11x7, 14, 10,
         11, 7, 3, 3, 1, 1, 1},
        {"stretched", DES_BITMAP, bitmap_3x2, 6, 4, 3, 2, 0, 0, 0, 0, 2},
        {"stretched in a frame", DES_BITMAP | DES_SUNKENFRAME, bitmap_2x2, 10, 10, 2, 2, 3, 3, 0, 0,
         2},
    };
    for (const BitmapCase& c : cases) {
        HWND parent = Parent(61, 43, 40, 30);
        HWND element = Element(parent, c.flags, 5, 4, c.width, c.height, c.bitmap);
        Pump();
        int inset = (c.flags & DES_FRAMEMASK) ? 3 : 0;
        for (int y = inset; y < c.height - inset; ++y)
            for (int x = inset; x < c.width - inset; ++x) {
                int sx = c.source_left + (x - c.dest_left) / c.scale;
                int sy = c.source_top + (y - c.dest_top) / c.scale;
                bool on_bitmap = sx >= 0 && sx < c.bitmap_width && sy >= 0 && sy < c.bitmap_height;
                ASSERT_EQ(ClientPixel(element, x, y), on_bitmap ? GridPixel(sx, sy) : beneath)
                    << c.what << ": " << x << "," << y;
            }
        if (inset) { // the frame is drawn first and the bitmap does not reach it
            EXPECT_EQ(ClientPixel(element, 0, 0), grey) << c.what;
            EXPECT_EQ(ClientPixel(element, c.width - 1, c.height - 1), white) << c.what;
            EXPECT_EQ(ClientPixel(element, 2, 2), beneath) << c.what;
        }
        DestroyWindow(parent);
    }
}

// A bitmap element whose resource is missing shows no bitmap; the rest of it still paints.
TEST_F(DlgElementTest, MissingBitmapResourceDrawsNoBitmap) {
    lstrcpy(PatternName, "DlgPattern");
    HWND parent = Parent(10, 10, 30, 20);
    HWND element =
        Element(parent, DES_PATTERN | DES_BITMAP | DES_SUNKENFRAME, 2, 2, 4, 4, missing_bitmap);
    Pump();
    EXPECT_EQ(Picture(element), R"(
gggl
g.l.
gll.
l...
)");
}

TEST_F(DlgElementTest, RegistrationFillsTheClassRecordAndSetsTheSharedState) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(HInstance, "DlgElement", &wc));
    EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(wc.lpfnWndProc, DlgElementWndProc);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 6);
    EXPECT_EQ(wc.hInstance, HInstance);
    EXPECT_EQ(wc.hIcon, 0);
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
    EXPECT_NE(wc.hCursor, 0);
    EXPECT_EQ(wc.hbrBackground, 0);
    EXPECT_STREQ(PatternName, "DlgPattern");
    EXPECT_TRUE(ColouringEnabled);
}

class DlgElementRegistrationTest : public ElementDesktopTest {};

// A second instance relies on the first one's class and does not register it again, but sets
// PatternName and ColouringEnabled all the same.
TEST_F(DlgElementRegistrationTest, SecondInstanceDoesNotRegisterTheClass) {
    HPrevInst = Desk().Handles().Allocate(desktop::HandleKind::Module);
    LoadFrameBrushes();
    RegisterDlgElementClass();
    WNDCLASS wc{};
    EXPECT_FALSE(GetClassInfo(HInstance, "DlgElement", &wc));
    EXPECT_STREQ(PatternName, "DlgPattern");
    EXPECT_TRUE(ColouringEnabled);
    HPrevInst = 0;
}

} // namespace

// DialogColouringTest.cpp: the program's answer to WM_CTLCOLOR, by kind of control, for list
// boxes with and without a border, and while it is switched off.
#include "appearance/DialogColouring.h"

#include "tests/support/DesktopTest.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
// Both words are non-zero, while a coloured answer has a zero high word, so a result left alone
// cannot be taken for a brush.
constexpr DWORD untouched = 0xDEADBEEF;

// One request to try. The kind goes into the record's high lParam word and the style onto a real
// window, because a list box's answer depends on its WS_BORDER and not on the kind alone.
struct KindCase {
    const char* what;
    WORD kind;
    DWORD control_style;
    bool coloured;
};

// Two tests pick rows by index, 0 for the dialog and 2 for the static, so new rows belong at the
// end.
const KindCase kind_cases[] = {
    {"dialog", CTLCOLOR_DLG, WS_POPUP | WS_CAPTION, true},
    {"button", CTLCOLOR_BTN, WS_CHILD | WS_TABSTOP, true},
    {"static", CTLCOLOR_STATIC, WS_CHILD, true},
    {"list box without border", CTLCOLOR_LISTBOX, WS_CHILD | WS_VSCROLL, true},
    {"list box with border", CTLCOLOR_LISTBOX, WS_CHILD | WS_BORDER | WS_VSCROLL, false},
    {"edit field", CTLCOLOR_EDIT, WS_CHILD, false},
    {"edit field with border", CTLCOLOR_EDIT, WS_CHILD | WS_BORDER, false},
    {"scroll bar", CTLCOLOR_SCROLLBAR, WS_CHILD, false},
    {"message box", CTLCOLOR_MSGBOX, WS_POPUP, false},
};

// Every window here has the same plain class, so DialogColouring can tell the cases apart only by
// the kind in the record and the window's style.
class DialogColouringTest : public testsupport::DesktopTest {
  protected:
    DialogColouringTest() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "Control";
        RegisterClass(&wc);
        m_parent = CreateWindow("Control", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
        m_dc = CreateCompatibleDC(0);
        // The switch outlives a single test, and one test turns it off, so each fixture turns it
        // on again.
        ColouringEnabled = true;
    }
    ~DialogColouringTest() override { DeleteDC(m_dc); }

    // A WM_CTLCOLOR for a fresh control of that style, on a DC with colours of its own.
    MessageRecord Record(const KindCase& c) {
        DWORD style = c.control_style;
        HWND control = CreateWindow("Control", "", style, 0, 0, 10, 10,
                                    (style & WS_CHILD) ? m_parent : 0, 0, 0, nullptr);
        // Red, blue and OPAQUE all differ from the white, black and TRANSPARENT of a coloured
        // answer. They are set again for each record because the cases share one DC.
        SetBkColor(m_dc, red);
        SetTextColor(m_dc, blue);
        SetBkMode(m_dc, OPAQUE);
        MessageRecord record{};
        record.receiver = m_parent;
        record.message = WM_CTLCOLOR;
        record.wParam = m_dc;
        record.lParamLow = control;
        record.lParamHigh = c.kind;
        record.result = untouched;
        return record;
    }

    // A refusal must leave the DC as it was as well as the result, so the caller can go on to
    // another answer.
    void ExpectUntouched(const MessageRecord& record, const char* what) {
        EXPECT_EQ(record.result, untouched) << what;
        EXPECT_EQ(GetBkColor(m_dc), red) << what;
        EXPECT_EQ(GetTextColor(m_dc), blue) << what;
        EXPECT_EQ(GetBkMode(m_dc), OPAQUE) << what;
    }

    HWND m_parent = 0;
    HDC m_dc = 0;
};

TEST_F(DialogColouringTest, ColoursTheDialogButtonsStaticsAndBorderlessListBoxes) {
    for (const KindCase& c : kind_cases) {
        MessageRecord record = Record(c);
        bool handled = DialogColouring(record);
        EXPECT_EQ(handled, c.coloured) << c.what;
        if (!c.coloured) {
            ExpectUntouched(record, c.what);
            continue;
        }
        EXPECT_EQ(record.result, static_cast<DWORD>(GetStockObject(LTGRAY_BRUSH))) << c.what;
        EXPECT_EQ(HIWORD(record.result), 0) << c.what;
        EXPECT_EQ(GetBkColor(m_dc), RGB(255, 255, 255)) << c.what;
        EXPECT_EQ(GetTextColor(m_dc), RGB(0, 0, 0)) << c.what;
        EXPECT_EQ(GetBkMode(m_dc), TRANSPARENT) << c.what;
    }
}

// The brush is the light grey of the dialog pattern's base, and a stock object nobody frees.
TEST_F(DialogColouringTest, AnswersWithTheLightGreyStockBrush) {
    MessageRecord record = Record(kind_cases[0]);
    ASSERT_TRUE(DialogColouring(record));
    LOGBRUSH brush{};
    // The handle is taken from the low word and read back as a brush, which would fail for a
    // number that is no GDI object.
    ASSERT_EQ(GetObject(static_cast<HBRUSH>(LOWORD(record.result)), sizeof brush, &brush),
              static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
}

// The colours come from the system colours of the moment, not from fixed values.
TEST_F(DialogColouringTest, TakesTheWindowAndWindowTextSystemColours) {
    const int indexes[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    // Neither value is the default white or black, so constants in place of the system colours
    // would fail here.
    const COLORREF values[] = {RGB(255, 255, 224), RGB(0, 0, 96)};
    SetSysColors(2, indexes, values);
    MessageRecord record = Record(kind_cases[2]);
    ASSERT_TRUE(DialogColouring(record));
    EXPECT_EQ(GetBkColor(m_dc), RGB(255, 255, 224));
    EXPECT_EQ(GetTextColor(m_dc), RGB(0, 0, 96));
}

TEST_F(DialogColouringTest, DoesNothingWhileSwitchedOff) {
    ColouringEnabled = false;
    // The rows that are otherwise coloured matter here: the switch must stop them before the DC is
    // touched.
    for (const KindCase& c : kind_cases) {
        MessageRecord record = Record(c);
        EXPECT_FALSE(DialogColouring(record)) << c.what;
        ExpectUntouched(record, c.what);
    }
}

} // namespace

// ListBoxTest.cpp: list boxes on a desktop: their messages with the Windows 3.1 meanings,
// owner-drawn items, whole-item heights, tab stops, painting, and notifications.
#include "desktop/controls/ListBoxGeometry.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"
#include "tests/support/ControlTest.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using desktop::Box;

namespace {

// What the parent keeps from one WM_DRAWITEM. ParentProc copies these fields out of the list box's
// DRAWITEMSTRUCT while it handles the message, so a test can compare the order, action and state
// of the draws after the list has finished painting.
struct DrawRecord {
    UINT item;
    UINT action;
    UINT state;
    LPARAM data;
    RECT rect;
};

// Shared between ParentProc, which appends to it, and the tests, which read it or clear a vector
// before the step they want to observe. The answer fields go the other way: a test sets
// measure_answer or the colours before it makes the list, and the parent replies with them.
struct ParentLog {
    std::vector<std::pair<WORD, WORD>> commands; // control id, notification
    std::vector<MEASUREITEMSTRUCT> measures;
    UINT measure_answer = 0; // 0: the height offered
    std::vector<DrawRecord> draws;
    std::vector<DELETEITEMSTRUCT> deletes;
    std::vector<WORD> colour_kinds;
    // Zero means the parent leaves the colours to DefWindowProc. Otherwise this brush is the reply
    // to WM_CTLCOLOR, and answer_text is set in the list's device context along with it.
    HBRUSH answer_brush = 0;
    COLORREF answer_text = 0;
};

// The log pointer is read from the window's extra bytes at offset 0. While it is still zero, every
// message takes the default path, so messages that reach the parent before a log is attached are
// not recorded.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLong(hwnd, 0));
    if (!log)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // In the 16-bit form of WM_COMMAND, wParam is the control id and the high word of lParam
        // is the notification code; the low word is the control's window.
        log->commands.emplace_back(wParam, HIWORD(lParam));
        return 0;
    case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The copy is taken before itemHeight is overwritten, so the log holds what the list box
        // offered and not what the parent answered.
        log->measures.push_back(*m);
        if (log->measure_answer)
            m->itemHeight = log->measure_answer;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        log->draws.push_back({d->itemID, d->itemAction, d->itemState, d->itemData, d->rcItem});
        return TRUE;
    }
    case WM_DELETEITEM:
        log->deletes.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLOR:
        // The kind is recorded even when no brush has been set; the message then leaves the switch
        // and DefWindowProc supplies the colours.
        log->colour_kinds.push_back(HIWORD(lParam));
        if (log->answer_brush) {
            // wParam is the list's device context. The text colour has to be set there, because
            // the return value carries just the background brush.
            SetTextColor(wParam, log->answer_text);
            return log->answer_brush;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), navy = RGB(0, 0, 128),
                   red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
// The tests that use this style rely on extended selection, LBN_ notifications, tab stops and a
// scroll bar that comes and goes with the item count. Changing a bit changes what many of them
// check.
constexpr DWORD task_list_style = 0x50A10889; // the task list's text form
// Lists of this style hold no strings: the lParam of LB_ADDSTRING becomes the item data, which the
// parent gets back in WM_DRAWITEM and WM_DELETEITEM.
constexpr DWORD icon_list_style = 0x50A10819; // its owner-drawn form

class ListBoxTest : public testsupport::ControlTest {
  protected:
    // The constructor body runs after m_log has been built, so the address handed over belongs to
    // a live object.
    ListBoxTest() : ControlTest("LISTS", "ListParent", ParentProc) { AttachLog(&m_log); }

    // Short styles get WS_CHILD and WS_VISIBLE added; a full style that already has WS_CHILD is
    // left as it is. The control id is 100 for each list, and the font is sent after creation, so
    // a text list's item height is settled when Make returns. The default list ends at x = 210,
    // which is why tests with two lists put the second at 220.
    HWND Make(DWORD style, int height = 112, int width = 200, int x = 10, int y = 10) {
        if (!(style & WS_CHILD))
            style |= WS_CHILD | WS_VISIBLE;
        HWND lb = CreateWindow("ListBox", "", style, static_cast<int16_t>(x),
                               static_cast<int16_t>(y), static_cast<int16_t>(width),
                               static_cast<int16_t>(height), m_parent, 100, 0, nullptr);
        SendMessage(lb, WM_SETFONT, m_font, 0);
        return lb;
    }
    void Add(HWND lb, std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    void AddNumbered(HWND lb, int count) {
        for (int i = 0; i < count; ++i) {
            std::string text = "Item " + std::to_string(100 + i);
            SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    // Draws the selection as one character per item, so ".X." is three items with the middle one
    // selected. Testing for more than 0 makes an LB_ERR reply count as not selected.
    std::string Selection(HWND lb) {
        std::string s;
        int n = static_cast<int>(SendMessage(lb, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            s += SendMessage(lb, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 ? 'X' : '.';
        return s;
    }
    // LB_GETTEXT is given no buffer size, so a test string has to fit in 256 bytes with its
    // terminator.
    std::string Text(HWND lb, int index) {
        char buffer[256] = {};
        SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    int ItemHeight(HWND lb) { return static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0)); }
    // Presses and releases the left button on an item, with Shift or Ctrl held as asked.
    void ClickItem(HWND lb, int index, bool shift = false, bool ctrl = false) {
        int top = static_cast<int>(SendMessage(lb, LB_GETTOPINDEX, 0, 0));
        // Items are counted from the top visible one: with top 5 and items 13 high, item 7 is hit
        // at y = 2 * 13 + 3 = 29. The item must be in view, or the point falls outside the list's
        // items.
        POINT p = ScreenOf(lb, 20, (index - top) * ItemHeight(lb) + 3);
        // The modifiers go down before the press and up after the release, so both button events
        // fall while they are held.
        if (shift)
            desktop::InputKey(Desk(), VK_SHIFT, true, 0);
        if (ctrl)
            desktop::InputKey(Desk(), VK_CONTROL, true, 0);
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, p);
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false, p);
        if (shift)
            desktop::InputKey(Desk(), VK_SHIFT, false, 0);
        if (ctrl)
            desktop::InputKey(Desk(), VK_CONTROL, false, 0);
        Pump();
    }
    // The first column of an item that holds ink of the colour; -1 when none.
    int FirstInk(HWND lb, int index, COLORREF colour) {
        RECT r;
        // The rectangle is in client coordinates and already allows for scrolling, so it can be
        // passed on to CountPixels unchanged.
        SendMessage(lb, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // Tests boxes one pixel wide from left to right, so the first hit is the leftmost ink of
        // that colour.
        for (int x = r.left; x < r.right; ++x)
            if (CountPixels(lb, {x, r.top, x + 1, r.bottom}, colour) > 0)
                return x;
        return -1;
    }
    // Keeps the order of arrival and drops the control ids, which would not tell two lists from
    // Make apart, since both have id 100.
    std::vector<WORD> Notifications() {
        std::vector<WORD> codes;
        for (auto [id, code] : m_log.commands)
            codes.push_back(code);
        return codes;
    }

    ParentLog m_log;
};

TEST_F(ListBoxTest, StringsAreAddedSortedFoundAndRemoved) {
    HWND lb = Make(LBS_SORT | WS_BORDER);
    EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta")), 0);
    EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Gamma")), 1);
    EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha")), 0);
    // "Beta" equals "beta" when case is ignored and goes in after it: alpha, beta, Beta, Gamma
    // gives index 2.
    EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Beta")), 2);
    EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("zeta first?")),
              4); // an insertion is not sorted
    // There are five items, so 5 would be the last position an insertion could take; 9 lies beyond
    // the end and is refused.
    EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i)
        texts.push_back(Text(lb, i));
    EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "beta", "Beta", "Gamma", "zeta first?"}));
    EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 3, 0), 5);
    EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 5, 0), LB_ERR);
    // Prefixes without case, searching after the start and round to the top.
    auto find = [&](UINT message, int start, const char* text) {
        return SendMessage(lb, message, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    };
    // A start of -1 begins at item 0. A start of 1 looks at item 2 first and finds "Beta"; a start
    // of 2 looks at 3 and 4, goes round to 0 and finds "beta" at 1.
    EXPECT_EQ(find(LB_FINDSTRING, -1, "B"), 1);
    EXPECT_EQ(find(LB_FINDSTRING, 1, "b"), 2);
    EXPECT_EQ(find(LB_FINDSTRING, 2, "b"), 1);
    EXPECT_EQ(find(LB_FINDSTRING, -1, "q"), LB_ERR);
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, "GAMMA"), 3);
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, "Gam"), LB_ERR);
    // The reply is the number of items left, four of the five. Index 4 is therefore past the end
    // for the next deletion.
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 4, 0), LB_ERR);
    EXPECT_EQ(Text(lb, 0), "beta");
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, MultipleSelectionMessages) {
    HWND lb = Make(task_list_style);
    AddNumbered(lb, 20);
    SendMessage(lb, LB_SETTOPINDEX, 5, 0);
    // -1 selects every item and does not scroll.
    EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, -1), 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 5);
    EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 20);
    SendMessage(lb, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 0);
    // An index is scrolled into view and becomes the caret.
    SendMessage(lb, LB_SETSEL, TRUE, 1);
    SendMessage(lb, LB_SETSEL, TRUE, 3);
    SendMessage(lb, LB_SETSEL, TRUE, 17);
    // Selecting 17 has scrolled the list down past item 2, so bringing 2 back into view makes it
    // the top item. With the list still at the top this step would show nothing.
    SendMessage(lb, LB_SETSEL, TRUE, 2);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2); // the caret, not a selection
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 2);
    // LB_GETSELITEMS stores no more than asked, ascending, and says how many.
    int16_t got[4] = {-9, -9, -9, -9};
    // Items 1, 2, 3 and 17 are selected. Asking for 3 must leave the -9 in the fourth slot alone.
    // The later call asks for 10 with a buffer of four, which fits because exactly four items are
    // selected.
    EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(got)), 3);
    EXPECT_EQ(std::vector<int16_t>(got, got + 4), (std::vector<int16_t>{1, 2, 3, -9}));
    EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 10, reinterpret_cast<LPARAM>(got)), 4);
    EXPECT_EQ(got[3], 17);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 4, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, 20), LB_ERR);
    // The low word is the first item and the high word the last, both included. The range is added
    // to the selection: 1 to 3 stay selected beside 5 to 7, and 17 lies outside the nine
    // characters compared.
    EXPECT_EQ(SendMessage(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(5, 7)), 0);
    EXPECT_EQ(Selection(lb).substr(0, 9), ".XXX.XXX.");
    EXPECT_TRUE(m_log.commands.empty()); // changes by message are not notified
}

TEST_F(ListBoxTest, SingleSelectionMessages) {
    HWND lb = Make(LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    Add(lb, {"one", "two", "three"});
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(Selection(lb), ".X.");
    // The messages for multiple selection are refused by a single-selection list, just as
    // LB_SETCURSEL is refused by a multiple-selection one.
    EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, 0), LB_ERR);
    EXPECT_EQ(
        SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TH")),
        2);
    EXPECT_EQ(Selection(lb), "..X");
    // Index -1 clears the selection and still answers LB_ERR, so the reply cannot be told from
    // that of a bad index such as 3 below; the selection has to be looked at instead.
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(Selection(lb), "...");
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 3, 0), LB_ERR);
}

// Follows one item through the changes: selected at 4, it moves to 3 when item 1 goes and back to
// 4 when an item is inserted at 0. Deleting 5, behind it, moves nothing. Deleting 4 itself leaves
// four items, and the caret falls back to the new last one, 3.
TEST_F(ListBoxTest, RemovingItemsKeepsCaretAndSelectionOnTheirItems) {
    HWND lb = Make(task_list_style);
    AddNumbered(lb, 6);
    SendMessage(lb, LB_SETSEL, TRUE, 4);
    SendMessage(lb, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(Selection(lb), "...X.");
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 3);
    SendMessage(lb, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
    EXPECT_EQ(Selection(lb), "....X.");
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 4);
    SendMessage(lb, LB_DELETESTRING, 5, 0);
    SendMessage(lb, LB_DELETESTRING, 4, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 3); // the last item now
}

TEST_F(ListBoxTest, HeightShrinksToWholeItemsUnlessAskedNotTo) {
    HWND snapped = Make(WS_BORDER, 112);
    HWND exact = Make(WS_BORDER | LBS_NOINTEGRALHEIGHT, 112, 200, 220);
    int h = ItemHeight(snapped);
    // The resize below adds 5 spare pixels to three whole items. They must be less than one item,
    // or the list would rightly keep a fourth.
    ASSERT_GT(h, 5);
    RECT r;
    GetClientRect(snapped, &r);
    // 110 is the height of 112 less a one-pixel border at top and bottom. The integer division
    // drops the partial row: with items 13 high, 110 / 13 is 8 rows, or 104 pixels.
    EXPECT_EQ(r.bottom, 110 / h * h);
    GetWindowRect(exact, &r);
    EXPECT_EQ(r.bottom - r.top, 112);
    // A new size from the program is made whole again.
    SetWindowPos(snapped, 0, 0, 0, 200, static_cast<int16_t>(2 + 3 * h + 5),
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(snapped, &r);
    EXPECT_EQ(r.bottom, 3 * h);
}

TEST_F(ListBoxTest, OwnerDrawnFixedIsMeasuredOnceAndSnapsToItsItems) {
    m_log.measure_answer = 34;
    HWND lb = Make(icon_list_style, 175);
    ASSERT_EQ(m_log.measures.size(), 1u);
    const MEASUREITEMSTRUCT& m = m_log.measures[0];
    EXPECT_EQ(m.CtlType, ODT_LISTBOX);
    EXPECT_EQ(m.CtlID, 100u);
    EXPECT_EQ(m.itemID, 0u);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 34);
    RECT r;
    GetWindowRect(lb, &r);
    // The client height offered is 173 pixels, which holds five items of 34 (170). The three left
    // over are cut off, so the window becomes 172 high.
    EXPECT_EQ(r.bottom - r.top, 2 + 5 * 34);
    // The font does not change an owner-drawn list's items.
    SendMessage(lb, WM_SETFONT, m_font, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 34);
    EXPECT_EQ(m_log.measures.size(), 1u);
}

TEST_F(ListBoxTest, OwnerDrawnItemsArePaintedByTheParentWithTheirData) {
    m_log.measure_answer = 34;
    HWND lb = Make(icon_list_style, 175);
    for (LPARAM data : {111, 222, 333})
        SendMessage(lb, LB_ADDSTRING, 0, data);
    SendMessage(lb, LB_SETSEL, TRUE, 1);
    m_log.draws.clear(); // item 1 was drawn at once; now the whole list
    Pump();
    ASSERT_EQ(m_log.draws.size(), 3u);
    RECT client;
    GetClientRect(lb, &client);
    for (UINT i = 0; i < 3; ++i) {
        const DrawRecord& d = m_log.draws[i];
        EXPECT_EQ(d.item, i);
        EXPECT_EQ(d.action, ODA_DRAWENTIRE);
        // Item 1 has ODS_SELECTED without ODS_FOCUS: it is the caret item, but the list does not
        // have the focus yet.
        EXPECT_EQ(d.state, i == 1 ? ODS_SELECTED : 0u);
        EXPECT_EQ(d.data, static_cast<LPARAM>(111 * (i + 1)));
        EXPECT_EQ(d.rect.top, static_cast<int16_t>(34 * i));
        EXPECT_EQ(d.rect.bottom, static_cast<int16_t>(34 * i + 34));
        EXPECT_EQ(d.rect.right, client.right);
    }
    // Items without strings: LB_GETTEXT gives the item data.
    LPARAM data = 0;
    // The list writes the item's LPARAM into the buffer and answers with its size in bytes, so the
    // buffer must be an LPARAM and not a character array.
    EXPECT_EQ(SendMessage(lb, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&data)),
              static_cast<LRESULT>(sizeof data));
    EXPECT_EQ(data, 333);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 111);
    // With no strings to compare, the search value is matched against the item data itself; 222
    // belongs to item 1.
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 222), 1);
}

TEST_F(ListBoxTest, OwnerDrawnFocusAndSelectionChangesDrawOnlyWhatChanged) {
    m_log.measure_answer = 34;
    HWND lb = Make(icon_list_style, 175);
    for (LPARAM data : {111, 222, 333})
        SendMessage(lb, LB_ADDSTRING, 0, data);
    SendMessage(lb, LB_SETSEL, TRUE, 0);
    Pump();
    m_log.draws.clear();
    SetFocus(lb);
    // The draw is made while SetFocus runs; no Pump is needed before looking at the log.
    ASSERT_EQ(m_log.draws.size(), 1u);
    EXPECT_EQ(m_log.draws[0].item, 0u);
    EXPECT_EQ(m_log.draws[0].action, ODA_FOCUS);
    EXPECT_EQ(m_log.draws[0].state, ODS_SELECTED | ODS_FOCUS);
    m_log.draws.clear();
    ClickItem(lb, 2);
    std::vector<std::tuple<UINT, UINT, UINT>> seen;
    for (const DrawRecord& d : m_log.draws)
        seen.emplace_back(d.item, d.action, d.state);
    // The action says which change is being drawn, while the state is already the final one. The
    // first record shows item 0 without ODS_SELECTED although its deselection is drawn next, and
    // item 2 has ODS_FOCUS in its ODA_SELECT record.
    EXPECT_EQ(seen, (std::vector<std::tuple<UINT, UINT, UINT>>{
                        {0, ODA_FOCUS, 0},                           // the focus leaves item 0
                        {0, ODA_SELECT, 0},                          // item 0 is deselected
                        {2, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},   // item 2 is selected
                        {2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}})); // and has the focus
    m_log.draws.clear();
    Key(VK_TAB); // nothing takes the key; now take the focus away
    SetFocus(m_parent);
    ASSERT_EQ(m_log.draws.size(), 1u);
    EXPECT_EQ(m_log.draws[0].action, ODA_FOCUS);
    EXPECT_EQ(m_log.draws[0].state, ODS_SELECTED);
}

// An owner that keeps its own data behind the items depends on one WM_DELETEITEM per item to
// release it, whether the item goes by LB_DELETESTRING, by LB_RESETCONTENT or with the window. The
// item data identifies it, as indexes shift after a deletion.
TEST_F(ListBoxTest, OwnerIsToldOfEveryRemovedItem) {
    HWND lb = Make(icon_list_style, 175);
    for (LPARAM data : {111, 222, 333})
        SendMessage(lb, LB_ADDSTRING, 0, data);
    SendMessage(lb, LB_DELETESTRING, 1, 0);
    ASSERT_EQ(m_log.deletes.size(), 1u);
    EXPECT_EQ(m_log.deletes[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(m_log.deletes[0].itemID, 1u);
    EXPECT_EQ(m_log.deletes[0].itemData, 222);
    EXPECT_EQ(m_log.deletes[0].hwndItem, lb);
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    ASSERT_EQ(m_log.deletes.size(), 3u);
    EXPECT_EQ(m_log.deletes[1].itemData, 111);
    EXPECT_EQ(m_log.deletes[2].itemData, 333);
    SendMessage(lb, LB_ADDSTRING, 0, 444);
    DestroyWindow(lb);
    ASSERT_EQ(m_log.deletes.size(), 4u);
    EXPECT_EQ(m_log.deletes[3].itemData, 444);
}

TEST_F(ListBoxTest, TabStopsAreInDialogUnitsAndOneValueRepeats) {
    HWND tabbed = Make(task_list_style, 112);
    HWND plain = Make(WS_BORDER, 112, 200, 220);
    Add(tabbed, {"\tX", "\t\tX"});
    Add(plain, {"X"});
    int16_t stop = 10;
    EXPECT_EQ(SendMessage(tabbed, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)), TRUE);
    // This list lacks the tab stop style, so it refuses the message. It serves as the reference
    // for where an "X" starts with no tab before it.
    EXPECT_EQ(SendMessage(plain, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)), FALSE);
    Pump();
    HDC dc = GetDC(tabbed);
    SelectObject(dc, m_font);
    // Averages the width of the 52 letters; adding 26, half of 52, rounds to the nearest pixel. A
    // total of 340 gives 366 / 52 = 7, where plain division would give 6. The font must be
    // selected first, as the extent depends on it.
    int base_x =
        (LOWORD(GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52)) +
         26) /
        52;
    ReleaseDC(tabbed, dc);
    int step = desktop::DialogUnitsToPixels(10, base_x);
    int x0 = FirstInk(plain, 0, black);
    ASSERT_GE(x0, 0);
    // Subtracting x0 removes the list's left margin and the blank edge of the letter, leaving just
    // the distance the tab moved it. The second item has two tabs, so the single stop must count
    // again from itself.
    EXPECT_EQ(FirstInk(tabbed, 0, black) - x0, step);
    EXPECT_EQ(FirstInk(tabbed, 1, black) - x0, 2 * step);
    // Without stops set, a tab goes to the next multiple of 32 dialog units.
    EXPECT_EQ(SendMessage(tabbed, LB_SETTABSTOPS, 0, 0), TRUE);
    Pump();
    EXPECT_EQ(FirstInk(tabbed, 0, black) - x0, desktop::DialogUnitsToPixels(32, base_x));
}

TEST_F(ListBoxTest, SelectedItemsShowTheHighlightAndTheCaretTheFocusRectangle) {
    m_log.answer_brush = CreateSolidBrush(red);
    m_log.answer_text = blue;
    HWND lb = Make(task_list_style);
    Add(lb, {"Program Manager", "Clock", "Notepad"});
    SendMessage(lb, LB_SETSEL, TRUE, 1);
    SetFocus(lb);
    Pump();
    EXPECT_EQ(m_log.colour_kinds.front(), CTLCOLOR_LISTBOX);
    int h = ItemHeight(lb);
    Box selected{0, h, 180, 2 * h}, plain{0, 0, 180, h};
    EXPECT_GT(CountPixels(lb, selected, navy), 150);
    EXPECT_GT(CountPixels(lb, selected, white), 10); // COLOR_HIGHLIGHTTEXT
    EXPECT_GT(CountPixels(lb, plain, red), 150);     // the parent's brush
    EXPECT_GT(CountPixels(lb, plain, blue), 10);     // and its text colour
    EXPECT_EQ(CountPixels(lb, plain, navy), 0);
    // The dotted rectangle on the caret item: every other pixel of its top line is inverted.
    int inverted = CountPixels(lb, {0, h, 180, h + 1}, RGB(255, 255, 127));
    EXPECT_GT(inverted, 60);
    EXPECT_LT(inverted, 120);
    DeleteObject(m_log.answer_brush);
}

TEST_F(ListBoxTest, KeysMoveTheCaretAndScrollItIntoView) {
    HWND lb = Make(task_list_style);
    AddNumbered(lb, 20);
    // 106 is the window height after 112 has been cut to whole rows for an item height such as 13:
    // 8 * 13 + 2. Less the border, that leaves 104 / 13 = 8 rows on a page.
    int page = static_cast<int>((106 - 2) / ItemHeight(lb));
    SetFocus(lb);
    Key(VK_END);
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 19);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 20 - page);
    EXPECT_EQ(Selection(lb), std::string(19, '.') + "X");
    Key(VK_UP);
    // The third argument holds Shift. The plain Up made 18 the anchor, so this selects 17 and 18,
    // and Shift with Home below selects 0 to 18 from the same anchor.
    Key(VK_UP, 0, true);
    EXPECT_EQ(Selection(lb), std::string(17, '.') + "XX.");
    Key(VK_HOME, 0, true);
    EXPECT_EQ(Selection(lb), std::string(19, 'X') + ".");
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
    // Every change by the keyboard is notified (LBS_NOTIFY).
    std::vector<WORD> codes = Notifications();
    // One for each of the four keys: End, Up, Shift+Up and Shift+Home.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 4);
    EXPECT_EQ(codes.front(), LBN_SETFOCUS);
}

// A plain click selects one item and sets the anchor, Shift selects from the anchor to the item,
// and Ctrl toggles one item without touching the rest.
TEST_F(ListBoxTest, MouseSelectsByTheExtendedRules) {
    HWND lb = Make(task_list_style);
    AddNumbered(lb, 6);
    ClickItem(lb, 1);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(Selection(lb), ".X....");
    ClickItem(lb, 3, true);
    EXPECT_EQ(Selection(lb), ".XXX..");
    ClickItem(lb, 2, false, true);
    EXPECT_EQ(Selection(lb), ".X.X..");
    // A drag from item 0 to item 4.
    int h = ItemHeight(lb);
    // Press, move and release are pumped separately, so the list has handled the press on item 0
    // before the pointer moves to item 4. The release must also give up the capture.
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, ScreenOf(lb, 20, 3));
    Pump();
    desktop::InputMouseMove(Desk(), ScreenOf(lb, 20, 4 * h + 3));
    Pump();
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false,
                              ScreenOf(lb, 20, 4 * h + 3));
    Pump();
    EXPECT_EQ(Selection(lb), "XXXXX.");
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ListBoxTest, MultipleSelectionTogglesByClickAndSpace) {
    HWND lb = Make(LBS_MULTIPLESEL | LBS_NOTIFY | WS_BORDER);
    AddNumbered(lb, 4);
    ClickItem(lb, 1);
    ClickItem(lb, 2);
    // The third click turns item 1 off again and leaves the caret there, so the two Down keys
    // below end on item 3, which Space then selects.
    ClickItem(lb, 1);
    EXPECT_EQ(Selection(lb), "..X.");
    Key(VK_DOWN);
    Key(VK_DOWN); // arrows move only the caret
    EXPECT_EQ(Selection(lb), "..X.");
    Key(VK_SPACE, ' ');
    EXPECT_EQ(Selection(lb), "..XX");
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, NotificationsNeedLbsNotifyButFocusOnesDoNot) {
    HWND quiet = Make(LBS_EXTENDEDSEL | WS_BORDER);
    AddNumbered(quiet, 4);
    ClickItem(quiet, 1);
    Desk().SetTime(Desk().Time() + 100);
    ClickItem(quiet, 1);
    EXPECT_EQ(Notifications(), (std::vector<WORD>{LBN_SETFOCUS}));
    m_log.commands.clear();
    HWND loud = Make(task_list_style, 112, 200, 220);
    AddNumbered(loud, 4);
    // Moves the clock well past the last click, so the next press starts a new click. The 100
    // milliseconds below are short enough to make a pair.
    Desk().SetTime(Desk().Time() + 2000);
    ClickItem(loud, 2);
    Desk().SetTime(Desk().Time() + 100);
    ClickItem(loud, 2); // the second press is a double click
    // The first code comes from the quiet list losing the focus, the rest from the loud one. The
    // second press reports LBN_DBLCLK without another LBN_SELCHANGE.
    EXPECT_EQ(Notifications(),
              (std::vector<WORD>{LBN_KILLFOCUS, LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(Selection(loud), "..X.");
}

TEST_F(ListBoxTest, TypeAheadFindsTheNextItemByItsFirstLetter) {
    HWND lb = Make(task_list_style);
    Add(lb, {"Notepad", "Clock", "Note", "\xE4rger", "\xC4rger"});
    SetFocus(lb);
    // The search starts after the caret, on item 0, so the first "n" finds "Note" at 2 and the
    // next goes round to "Notepad" at 0.
    Key('N', 'n');
    EXPECT_EQ(Selection(lb), "..X..");
    Key('N', 'N');
    EXPECT_EQ(Selection(lb), "X....");
    Key('C', 'c');
    EXPECT_EQ(Selection(lb), ".X...");
    Key('Q', 'q'); // no item begins with it: nothing changes
    EXPECT_EQ(Selection(lb), ".X...");
    // A capital A umlaut finds item 3, which begins with the small one, so case is ignored beyond
    // ASCII too; an exact match would have given 4.
    Key(0xDE, static_cast<uint8_t>(0xC4));
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 3);
    // Space selects in a multiple-selection list; it is no letter there.
    Key(VK_SPACE, ' ');
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 3);
}

// The procedure that SubclassProc hands messages on to. The test sets it from the reply of
// SetWindowLong before it sends the list anything more.
LRESULT (*g_list_procedure)(HWND, UINT, WPARAM, LPARAM) = nullptr;
std::vector<UINT> g_subclass_saw;

// What the task list does to its list box: its own type-ahead and a right button of its own.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_subclass_saw.push_back(message);
    if (message == WM_CHAR) {
        // Posted, so both run after WM_CHAR has returned. Their order matters: the first clears
        // every item and the second selects item 1; the other way round nothing would stay
        // selected.
        PostMessage(hwnd, LB_SETSEL, FALSE, -1);
        PostMessage(hwnd, LB_SETSEL, TRUE, 1);
        return 0;
    }
    if (message == WM_RBUTTONDOWN)
        return 0;
    return CallWindowProc(g_list_procedure, hwnd, message, wParam, lParam);
}

TEST_F(ListBoxTest, SubclassedListBoxGetsEveryMessageFirst) {
    HWND lb = Make(task_list_style);
    Add(lb, {"Notepad", "Clock", "Note"});
    g_subclass_saw.clear();
    g_list_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLong(lb, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    ASSERT_NE(g_list_procedure, nullptr);
    // Goes through the subclass to the list and selects item 2, so that the result after the key
    // shows the posted clearing worked as well.
    SendMessage(lb, LB_SETSEL, TRUE, 2);
    SetFocus(lb);
    Key('N', 'n'); // the list's own type-ahead would pick item 0
    EXPECT_EQ(Selection(lb), ".X.");
    POINT p = ScreenOf(lb, 20, 3);
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Right, true, p);
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Right, false, p);
    Pump();
    EXPECT_EQ(Selection(lb), ".X.");
    EXPECT_NE(std::find(g_subclass_saw.begin(), g_subclass_saw.end(), WM_RBUTTONDOWN),
              g_subclass_saw.end());
    // Messages the subclass passes on work as before.
    ClickItem(lb, 0);
    EXPECT_EQ(Selection(lb), "X..");
    // Puts the list's own procedure back, so the messages of the window's destruction no longer
    // pass through SubclassProc.
    SetWindowLong(lb, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_list_procedure));
}

// Gives the three kinds of answer an owner has: -2 when it has dealt with the key itself, -1 to
// let the list box act, and an index to choose that item. Other messages go on to ParentProc, so
// measuring and logging still work.
LRESULT KeyOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VKEYTOITEM)
        return wParam == VK_DOWN ? -2 : -1;
    if (message == WM_CHARTOITEM)
        return wParam == 'b' ? 1 : -1;
    return ParentProc(hwnd, message, wParam, lParam);
}

TEST_F(ListBoxTest, OwnerMayTakeKeysWithWantKeyboardInput) {
    SetWindowLong(m_parent, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(KeyOwnerProc));
    HWND lb = Make(LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | WS_BORDER, 100);
    for (LPARAM data : {1, 2, 3})
        SendMessage(lb, LB_ADDSTRING, 0, data);
    SetFocus(lb);
    Key(VK_DOWN); // the owner answers -2: nothing more happens
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    Key(VK_END); // -1: the list box does what the key does
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    // As a key, 'B' gets -1 from the owner; it is the character 'b' that is answered with 1.
    Key('B', 'b'); // the owner points at item 1
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, ScrollBarShowsOnlyWhileTheItemsNeedIt) {
    HWND lb = Make(task_list_style);
    Add(lb, {"a", "b"});
    EXPECT_FALSE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
    RECT r;
    GetClientRect(lb, &r);
    EXPECT_EQ(r.right, 198);
    AddNumbered(lb, 10);
    EXPECT_TRUE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(lb, &r);
    EXPECT_EQ(r.right, 198 - 16);
    int16_t lo = -1, hi = -1;
    GetScrollRange(lb, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    // The range counts top positions, not items. With 8 rows in view, 12 items can scroll to 4 at
    // most.
    EXPECT_EQ(hi, 12 - r.bottom / ItemHeight(lb));
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_FALSE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
    HWND kept = Make(task_list_style | LBS_DISABLENOSCROLL, 112, 200, 220);
    EXPECT_TRUE(GetWindowLong(kept, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxTest, ScrollBarArrowsPagesAndThumbScrollTheList) {
    HWND lb = Make(task_list_style);
    AddNumbered(lb, 30);
    Pump();
    RECT window;
    GetWindowRect(lb, &window);
    int height = window.bottom - window.top;
    auto at_bar = [&](int y) {
        return POINT{static_cast<int16_t>(window.right - 8), static_cast<int16_t>(window.top + y)};
    };
    auto click = [&](POINT p) {
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, p);
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false, p);
        Pump();
    };
    int max = 30 - (height - 2) / ItemHeight(lb);
    click(at_bar(height - 8)); // the down arrow
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 1);
    click(at_bar(8)); // the up arrow
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
    // 25 pixels from the bottom is just above the 16-pixel arrow and the border. A page is the
    // full number of visible rows, with no row kept over.
    click(at_bar(height - 25)); // the track below the thumb: a page down
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), (height - 2) / ItemHeight(lb));
    // The thumb dragged to the bottom of the track.
    int thumb_top = 16 + ((height - 2) / ItemHeight(lb)) * (height - 2 - 32 - 17 + 2) / max;
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, at_bar(thumb_top + 5));
    Pump();
    // This point is already over the down arrow, beyond the thumb's travel, so the position must
    // stop at max.
    desktop::InputMouseMove(Desk(), at_bar(height - 10));
    Pump();
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), max); // the list follows the thumb
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false, at_bar(height - 10));
    Pump();
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), max);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), max);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_NE(GetFocus(), lb); // the bar does not take the focus
}

TEST_F(ListBoxTest, ItemRectanglesFollowTheTopItem) {
    HWND lb = Make(task_list_style);
    AddNumbered(lb, 20);
    int h = ItemHeight(lb);
    SendMessage(lb, LB_SETTOPINDEX, 4, 0);
    RECT r{};
    EXPECT_EQ(SendMessage(lb, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&r)), 1);
    EXPECT_EQ(r.top, 2 * h);
    EXPECT_EQ(r.bottom, 3 * h);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 25, 0), LB_ERR);
    SendMessage(lb, LB_SETTOPINDEX, 19, 0); // as far as the list can go
    // Item 19 exists, so the message is accepted, but the list stops where the last page is full:
    // with 8 rows, 20 - 8 = 12.
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 20 - (106 - 2) / h);
}

WNDPROC g_system_list_procedure = nullptr;
int g_superclass_calls = 0;

// Counts each message and passes it on. The system procedure must be stored before a window of the
// new class is made, as messages arrive while it is being created.
LRESULT SuperclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_superclass_calls;
    return CallWindowProc(g_system_list_procedure, hwnd, message, wParam, lParam);
}

TEST_F(ListBoxTest, SystemClassBelongsToUserAndCanBeSuperclassed) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(0, "ListBox", &wc));
    EXPECT_EQ(wc.hInstance, GetModuleHandle("USER"));
    EXPECT_EQ(wc.style & CS_DBLCLKS, CS_DBLCLKS);
    g_system_list_procedure = wc.lpfnWndProc;
    wc.lpfnWndProc = SuperclassProc;
    wc.lpszClassName = "TaskListBox";
    ASSERT_NE(RegisterClass(&wc), 0);
    g_superclass_calls = 0;
    // Created directly because Make uses the "ListBox" class name; this list gets no WM_SETFONT.
    HWND lb = CreateWindow("TaskListBox", "", task_list_style, 10, 10, 200, 112, m_parent, 100, 0,
                           nullptr);
    Add(lb, {"Clock", "Notepad"});
    SendMessage(lb, LB_SETSEL, TRUE, 1);
    EXPECT_EQ(Selection(lb), ".X");
    // Add, LB_SETSEL and Selection alone send six messages, so the limit is passed even without
    // those of the window's creation.
    EXPECT_GT(g_superclass_calls, 4);
}

// The dialog manager asks this to learn which keys to leave to the control. Without these flags
// the arrows would move between controls and typed letters would be tried as mnemonics.
TEST_F(ListBoxTest, WantsArrowsAndCharacters) {
    HWND lb = Make(task_list_style);
    EXPECT_EQ(SendMessage(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

} // namespace

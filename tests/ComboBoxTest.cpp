// ComboBoxTest.cpp: drop-down list combo boxes: their layout, the CB_ messages, dropping down and
// closing by mouse and keyboard with their notifications, and owner-drawn items.
#include "desktop/controls/ComboBoxGeometry.h"
#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"
#include "tests/support/ControlTest.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using desktop::Box;

namespace {

// What the parent window was told, in order of arrival. ParentProc appends to it, and tests clear
// a list before a step so that the entries after it belong to that step alone.
struct ParentLog {
    std::vector<WORD> notifications;
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DRAWITEMSTRUCT> draws;
};

// Finds its log through the pointer stored at offset 0 of the window's extra bytes. While that is
// still null, as before AttachLog has run, every message goes straight to DefWindowProc.
// WM_COMMAND is recorded and still passed on, while the two owner-draw messages are answered here
// with TRUE.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLong(hwnd, 0));
    if (log && message == WM_COMMAND)
        log->notifications.push_back(HIWORD(lParam));
    if (log && message == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Copied before the height is filled in, so the log holds the request as the control sent
        // it.
        log->measures.push_back(*m);
        // The owner-drawn test counts on this 18, both for the height of the field and for that of
        // the list's items.
        m->itemHeight = 18;
        return TRUE;
    }
    if (log && message == WM_DRAWITEM) {
        log->draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Pixel colours for the focus test: navy is expected behind the selected text, black in the arrow.
constexpr COLORREF navy = RGB(0, 0, 128), black = RGB(0, 0, 0);

class ComboBoxTest : public testsupport::ControlTest {
  protected:
    // Members are constructed before this body runs, so m_log already exists when its address is
    // handed over.
    ComboBoxTest() : ControlTest("COMBOS", "ComboParent", ParentProc) { AttachLog(&m_log); }

    // The height is that of the dropped state; the closed window is only as high as its field.
    // Extra style bits are added to a visible drop-down list, always with the id 1136 that the
    // owner-draw checks expect.
    HWND Make(DWORD style = 0, int y = 10, int height = 100) {
        HWND c = CreateWindow("ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | style, 10,
                              static_cast<int16_t>(y), 150, static_cast<int16_t>(height), m_parent,
                              1136, 0, nullptr);
        SendMessage(c, WM_SETFONT, m_font, 0);
        // Tests rely on this order. Unsorted, the indices are Programs 0, Documents 1, All Files
        // 2, Pictures 3; with CBS_SORT they become All Files 0, Documents 1, Pictures 2, Programs
        // 3.
        for (const char* t : {"Programs", "Documents", "All Files", "Pictures"})
            SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        return c;
    }
    // Pumps after the input, so the control has handled the press or release before the caller
    // checks anything.
    void Button(POINT screen, bool down) {
        desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, down, screen);
        Pump();
    }
    void Click(POINT screen) {
        Desk().SetTime(Desk().Time() + 1000); // never a double click
        Button(screen, true);
        Button(screen, false);
    }
    // The combo box's list: a popup owned by the parent.
    HWND ListOf(HWND combo) {
        // Walks the top-level windows, since a popup list is not among the combo box's own
        // children.
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(w, name, sizeof name);
            // The owner is the combo box's parent, not the combo box itself. With two combo boxes
            // in one parent the first list found would be returned, so a test keeps only one alive
            // at a time.
            if (std::string(name) == "ComboLBox" && GetWindow(w, GW_OWNER) == GetParent(combo))
                return w;
        }
        return 0;
    }
    // The screen point in the middle of an item of the dropped list.
    POINT ItemPoint(HWND combo, int index) {
        HWND list = ListOf(combo);
        RECT r;
        // The rectangle is in the list's client coordinates, which is why the point is converted
        // through the list and not through the combo box.
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return ScreenOf(list, 20, (r.top + r.bottom) / 2);
    }
    // Eight pixels in from the right edge falls inside the button: in a client area 150 wide with
    // a button 17 wide, x is 142 and the button runs from 133 to 150.
    POINT ButtonPoint(HWND combo) {
        RECT r;
        GetClientRect(combo, &r);
        return ScreenOf(combo, r.right - 8, r.bottom / 2);
    }
    // The buffer starts zeroed, so a window without text gives an empty string. Text beyond 63
    // characters is cut off.
    std::string TextOf(HWND w) {
        char buffer[64] = {};
        GetWindowText(w, buffer, sizeof buffer);
        return buffer;
    }

    ParentLog m_log;
};

TEST(ComboBoxGeometryTest, FieldButtonAndWhereTheListDrops) {
    // The button takes the right 17 pixels: 150 - 17 = 133.
    desktop::ComboLayout l = desktop::LayOutCombo({0, 0, 150, 19}, 17);
    EXPECT_EQ(l.button, (Box{133, 0, 150, 19}));
    EXPECT_EQ(l.field, (Box{0, 0, 134, 19})); // the two share a line
    // The text is inset by 3 on each side of the field: 134 - 3 = 131 across and 19 - 3 = 16 down.
    // The same insets turn a text height of 13 into a field height of 19 below.
    EXPECT_EQ(l.text, (Box{3, 3, 131, 16}));
    EXPECT_EQ(desktop::ComboFieldHeight(13), 19);
    Box combo{10, 200, 160, 219};
    // 219 + 80 = 299 stays within the screen height of 300, so the list goes below.
    EXPECT_EQ(desktop::DropBox(combo, 80, 300), (Box{10, 219, 160, 299}));
    // 219 + 90 = 309 passes 300, so the list ends at the top of the combo box instead: 200 - 90 =
    // 110.
    EXPECT_EQ(desktop::DropBox(combo, 90, 300), (Box{10, 110, 160, 200})); // no room below
    // Neither side has room: below it would end at 129 of 100, above it would start at 20 - 90 =
    // -70. Below wins, and the list runs over the edge.
    EXPECT_EQ(desktop::DropBox({10, 20, 160, 39}, 90, 100), (Box{10, 39, 160, 129}));
}

TEST_F(ComboBoxTest, TheBoxIsAsHighAsItsFieldAndTheListWaitsHidden) {
    HWND combo = Make();
    RECT r;
    GetWindowRect(combo, &r);
    // Index -1 asks for the height of the field's text rather than that of a list item.
    EXPECT_EQ(r.bottom - r.top, desktop::ComboFieldHeight(static_cast<int>(SendMessage(
                                    combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0))));
    RECT dropped;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 100);
    HWND list = ListOf(combo);
    ASSERT_NE(list, 0);
    EXPECT_FALSE(IsWindowVisible(list));
    // While closed, the combo box does not ask for all keys, so Enter and Escape remain the
    // dialog's.
    EXPECT_EQ(SendMessage(combo, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ComboBoxTest, MessagesReachTheList) {
    HWND combo = Make(CBS_SORT);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 4);
    char text[32] = {};
    SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "All Files"); // sorted
    // Adding strings selects nothing, so there is no current item and the field is empty.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TextOf(combo), "");
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(TextOf(combo), "Pictures");
    // The search matches a prefix without regard to case; -1 starts it at the first item. "doc"
    // finds Documents at sorted index 1, whose 9 letters are then the window text.
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("doc")),
              1);
    EXPECT_EQ(GetWindowTextLength(combo), 9);
    SendMessage(combo, CB_SETITEMDATA, 1, 77);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 77);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("programs")),
              3);
    // A drop-down list has no edit field whose text could be limited.
    EXPECT_EQ(SendMessage(combo, CB_LIMITTEXT, 5, 0), CB_ERR);
    SendMessage(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(m_log.notifications.empty()); // changes by message are not notified
}

TEST_F(ComboBoxTest, ClickDropsTheListAndAClickOnAnItemChoosesIt) {
    HWND combo = Make();
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    Pump();
    Click(ButtonPoint(combo));
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = ListOf(combo);
    EXPECT_TRUE(IsWindowVisible(list));
    // The list holds the capture while it is down, which is how it also learns of clicks outside
    // itself.
    EXPECT_EQ(GetCapture(), list);
    // Once dropped, the combo box claims all keys, so that Enter can accept and Escape can cancel
    // without closing the dialog.
    EXPECT_EQ(SendMessage(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    RECT combo_rect, list_rect;
    GetWindowRect(combo, &combo_rect);
    GetWindowRect(list, &list_rect);
    EXPECT_EQ(list_rect.top, combo_rect.bottom);
    Click(ItemPoint(combo, 2));
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    // The order matters to a parent: the list is already closed when CBN_SELCHANGE arrives. The
    // CB_SETCURSEL at the start adds no entry.
    EXPECT_EQ(m_log.notifications, (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK,
                                                      CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, DragFromTheButtonAndReleaseOnAnItem) {
    HWND combo = Make();
    Pump();
    // Button does not move the clock as Click does, so it is done by hand here.
    Desk().SetTime(Desk().Time() + 1000);
    Button(ButtonPoint(combo), true);
    desktop::InputMouseMove(Desk(), ItemPoint(combo, 1));
    Pump();
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1); // the highlight follows the mouse
    // A second move before the release shows that the item under the mouse at the end is chosen,
    // not the first one touched.
    desktop::InputMouseMove(Desk(), ItemPoint(combo, 3));
    Pump();
    Button(ItemPoint(combo, 3), false);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(m_log.notifications.back(), CBN_SELCHANGE);
}

TEST_F(ComboBoxTest, ClickElsewhereCancelsAndRestoresTheSelection) {
    HWND combo = Make();
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    Click(ButtonPoint(combo));
    Key(VK_DOWN); // moves the highlight in the dropped list
    // CB_GETCURSEL already reports the highlight, although nothing has been accepted yet. The
    // cancel therefore has to bring back index 0 from a saved value.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    m_log.notifications.clear();
    Click(ScreenOf(m_parent, 350, 250));
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    // The old selection is back, so no CBN_SELCHANGE is sent.
    EXPECT_EQ(m_log.notifications, (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, KeyboardSelectsDropsAcceptsAndCancels) {
    HWND combo = Make();
    SetFocus(combo);
    // Drops the CBN_SETFOCUS that SetFocus has just caused, so that the selection changes can be
    // counted exactly.
    m_log.notifications.clear();
    // With nothing selected, the first Down goes to item 0.
    Key(VK_DOWN); // closed: the selection moves at once
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    Key(VK_END);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
    Key('D', 'd'); // type-ahead
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(m_log.notifications,
              (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    Key(VK_F4);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Up moves the highlight from 1 to 0, and Enter accepts it.
    Key(VK_UP);
    Key(VK_RETURN, '\r');
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(m_log.notifications.back(), CBN_SELCHANGE);
    Key(VK_F4);
    Key(VK_DOWN);
    Key(VK_ESCAPE, 27);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    // After a cancel the close-up is the last word, with no CBN_SELCHANGE behind it.
    EXPECT_EQ(m_log.notifications.back(), CBN_CLOSEUP);
    // Losing the focus closes a dropped list, as a cancel.
    Key(VK_F4);
    SetFocus(m_parent);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The list is closed before the parent hears of the lost focus, so CBN_KILLFOCUS comes last.
    EXPECT_EQ(m_log.notifications.back(), CBN_KILLFOCUS);
}

// The list is a popup: it drops below the combo box past the foot of its dialog, and upwards
// only where the screen ends.
TEST_F(ComboBoxTest, ListDropsPastTheParentAndUpwardsOnlyAtTheFootOfTheScreen) {
    struct Case {
        int parent_top;
        bool upwards;
    };
    // The combo box sits 250 down in a parent 300 high. Moving the parent down by 180 takes away
    // the room below on the screen, while the layout inside the parent stays the same.
    for (Case c : {Case{0, false}, Case{180, true}}) {
        SCOPED_TRACE(c.parent_top);
        MoveWindow(m_parent, 0, static_cast<int16_t>(c.parent_top), 400, 300, TRUE);
        HWND combo = Make(0, 250, 100);
        Click(ButtonPoint(combo));
        RECT combo_rect, list_rect;
        GetWindowRect(combo, &combo_rect);
        GetWindowRect(ListOf(combo), &list_rect);
        if (c.upwards)
            EXPECT_EQ(list_rect.bottom, combo_rect.top);
        else
            EXPECT_EQ(list_rect.top, combo_rect.bottom);
        Key(VK_ESCAPE);
        // The next pass makes another combo box in the same parent, and ListOf could otherwise
        // return this one's list.
        DestroyWindow(combo);
    }
}

// A sibling painted while the list is down stays under it, and a click in the list leaves the
// dialog active.
TEST_F(ComboBoxTest, TheDroppedListStaysAboveTheDialogAndLeavesItActive) {
    HWND combo = Make();
    // A black rectangle just below the combo box, in the area that the dropped list covers.
    HWND label = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 10, 30, 150, 60,
                              m_parent, 5, 0, nullptr);
    SetActiveWindow(m_parent);
    Pump();
    Click(ButtonPoint(combo));
    HWND list = ListOf(combo);
    // Forces the label to paint after the list; were it not clipped, the pixel checked below would
    // turn black.
    InvalidateRect(label, nullptr, TRUE);
    Pump();
    EXPECT_EQ(PixelOf(list, 30, 3), RGB(255, 255, 255)) << "the label painted over the list";
    // Press and release are sent apart so that activation and focus can be checked while the
    // button is still down.
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, true, ItemPoint(combo, 1));
    Pump();
    EXPECT_EQ(GetActiveWindow(), m_parent);
    EXPECT_EQ(GetFocus(), combo);
    desktop::InputMouseButton(Desk(), desktop::MouseButton::Left, false, ItemPoint(combo, 1));
    Pump();
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetActiveWindow(), m_parent);
}

TEST_F(ComboBoxTest, OwnerDrawnItemsAreTheComboBoxsOwn) {
    HWND combo = Make(CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    ASSERT_EQ(m_log.measures.size(), 2u);
    std::vector<std::tuple<UINT, UINT, UINT>> measured;
    for (const MEASUREITEMSTRUCT& m : m_log.measures)
        measured.emplace_back(m.CtlType, m.CtlID, m.itemID);
    // The order of the two requests is left open. Sorting puts the list's item 0 first and the
    // field's -1 last, as -1 is the largest UINT.
    std::sort(measured.begin(), measured.end());
    EXPECT_EQ(measured, (std::vector<std::tuple<UINT, UINT, UINT>>{
                            {ODT_COMBOBOX, 1136, 0}, {ODT_COMBOBOX, 1136, static_cast<UINT>(-1)}}));
    RECT r;
    GetClientRect(combo, &r);
    EXPECT_EQ(r.bottom, desktop::ComboFieldHeight(18));
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    m_log.draws.clear();
    Pump();
    ASSERT_FALSE(m_log.draws.empty());
    // A reference into the vector, valid only until the next draw is logged or the clear() below.
    const DRAWITEMSTRUCT& field = m_log.draws.back();
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.CtlID, 1136u);
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_EQ(field.hwndItem, combo);
    m_log.draws.clear();
    Click(ButtonPoint(combo));
    // At least one draw for each of the four items; the field may be drawn again as well.
    ASSERT_GE(m_log.draws.size(), 4u);
    // Items drawn in the list must still name the combo box and its id, never the list window,
    // which the parent does not know about.
    for (const DRAWITEMSTRUCT& d : m_log.draws) {
        EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(d.CtlID, 1136u);
        EXPECT_EQ(d.hwndItem, combo);
    }
    EXPECT_EQ(SendMessage(ListOf(combo), LB_GETITEMHEIGHT, 0, 0), 18);
}

TEST_F(ComboBoxTest, FocusedFieldShowsTheSelectionHighlighted) {
    HWND combo = Make();
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    Pump();
    EXPECT_NE(PixelOf(combo, 60, 9), navy);
    SetFocus(combo);
    Pump();
    EXPECT_EQ(PixelOf(combo, 100, 9), navy);
    RECT r;
    GetClientRect(combo, &r);
    EXPECT_EQ(PixelOf(combo, r.right - 9, r.bottom / 2 - 1), black); // the arrow on the button
}

} // namespace

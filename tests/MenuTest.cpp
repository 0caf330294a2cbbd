// MenuTest.cpp: menus from resources and by hand, their states, and tracking popup menus.
#include "desktop/menus/PopupLayout.h"
#include "desktop/menus/PopupWindow.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"
#include "resources/ModuleResources.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/Printing.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using desktop::Desktop;

// What the owner window of the tracked menus was sent or posted, in order.
std::vector<MSG> owner_log;

// Records four kinds of message and passes everything on to the default handling. A posted
// WM_COMMAND gets here only when it is dispatched, so the log can tell a posted command from a
// sent one.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == WM_INITMENUPOPUP || message == WM_INITMENU ||
        message == WM_MENUSELECT)
        owner_log.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A desktop with the program's module and task, and an active owner window of that task.
// Input comes from a script of steps, one taken each time a loop waits for input.
class MenuTest : public testsupport::DesktopTest {
  protected:
    // The order matters: the class and the window name the module's handle, the task is made
    // current before the window is created, and the class must be registered before CreateWindow
    // can find it.
    MenuTest() {
        owner_log.clear();
        m_instance = Desk().Handles().Allocate(desktop::HandleKind::Module);
        Desk().Modules().Add(m_instance, "PLENWICK",
                             std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
        HTASK task = Desk().Tasks().Create(Desk(), "PLENWICK", m_instance);
        Desk().Tasks().SetCurrent(task);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = m_instance;
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = "MenuOwner";
        RegisterClass(&wc);
        m_owner = CreateWindow("MenuOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 500,
                               400, 0, 0, m_instance, nullptr);
        // Returning false tells the waiting loop that there is no more input. A menu that is still
        // open then ends with InputExhausted, so a test has to script the closing of its menu.
        Desk().SetInputSource([this](Desktop& d) {
            if (m_script.empty())
                return false;
            // The step is taken off the queue before it runs, because it may itself enter code
            // that waits for input, and that code must not be given the same step again.
            auto step = std::move(m_script.front());
            m_script.pop_front();
            step(d);
            return true;
        });
    }

    // Press and release form a single step. The values are captured by copy because the step runs
    // later, inside TrackPopupMenu, when this call has long returned.
    void Key(WORD vk, uint8_t character = 0) {
        m_script.push_back([=](Desktop& d) {
            desktop::InputKey(d, vk, true, character);
            desktop::InputKey(d, vk, false, character);
        });
    }
    void Move(POINT p) {
        m_script.push_back([=](Desktop& d) { desktop::InputMouseMove(d, p); });
    }
    void Button(desktop::MouseButton button, bool down, POINT p) {
        m_script.push_back([=](Desktop& d) { desktop::InputMouseButton(d, button, down, p); });
    }
    // Press and release are two steps, so the loop can act on the press before it asks for the
    // release.
    void Click(desktop::MouseButton button, POINT p) {
        Button(button, true, p);
        Button(button, false, p);
    }
    // A look at the screen while the menu waits; it delivers no input of its own, so the loop
    // asks again at once.
    void Look(std::function<void()> check) {
        m_script.push_back([check = std::move(check)](Desktop&) { check(); });
    }

    // The WM_COMMAND ids waiting in the owner's queue, taken out of it.
    std::vector<WPARAM> PostedCommands() {
        std::vector<WPARAM> ids;
        MSG msg;
        // The filter names WM_COMMAND as both lowest and highest message, so other messages stay
        // in the queue. Removing what is found lets a test call this after each tracking and see
        // only the new commands.
        while (PeekMessage(&msg, m_owner, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(msg.wParam);
        return ids;
    }

    // Separators get id 0 and use up no number: string, separator, string gives the ids 10, 0 and
    // 11. Tests that mix in separators must count ids apart from positions.
    HMENU MakeMenu(std::initializer_list<std::pair<UINT, const char*>> items, WORD first_id = 10) {
        HMENU menu = CreatePopupMenu();
        WORD id = first_id;
        for (const auto& [flags, text] : items)
            AppendMenu(menu, flags, (flags & MF_SEPARATOR) ? 0 : id++, text);
        return menu;
    }

    HINSTANCE m_instance = 0;
    HWND m_owner = 0;
    // Steps run in the order they were added, and a tracking call takes only as many as it needs.
    // Whatever is left over goes to the next one, which is how some tests script two menus in
    // advance.
    std::deque<std::function<void(Desktop&)>> m_script;
};

// The open popup menu windows, front first.
std::vector<HWND> PopupWindows() {
    std::vector<HWND> found;
    char name[32];
    // Siblings come in Z order from the front, so with nested popups open index 0 is the innermost
    // one. "#32768" is the window class of popup menus.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetClassName(w, name, sizeof name) && std::string(name) == "#32768")
            found.push_back(w);
    return found;
}

// The screen point in the middle of an item of a menu shown with its top-left corner at origin.
POINT ItemPoint(HMENU menu, POINT origin, int index) {
    // The layout's boxes are relative to the menu's own corner, so the origin is added. A row from
    // 20 to 38 in a menu at y 100 gives 100 + 58 / 2 = 129. The origin must be where the menu
    // really opens, not a point it was centred on.
    desktop::PopupLayout layout = desktop::LayOutPopup(*Desktop::The().Menus().Find(menu));
    const desktop::Box& row = layout.items[static_cast<size_t>(index)];
    return {static_cast<int16_t>(origin.x + (row.left + row.right) / 2),
            static_cast<int16_t>(origin.y + (row.top + row.bottom) / 2)};
}

POINT TopLeftOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return {r.left, r.top};
}

// The flags decide whether item is a position or a command id; the two must not be mixed up, since
// small numbers can be valid as both.
std::string ItemText(HMENU menu, UINT item, UINT flags) {
    char text[256];
    GetMenuString(menu, item, text, sizeof text, flags);
    return text;
}

// ---- Menus and their items ----

TEST_F(MenuTest, LoadMenuBuildsMenuOneFromTheProgramsResources) {
    // The resource's top level is a bar with a single item without text. The menu that the program
    // uses is the popup below that item, hence the GetSubMenu calls in the tests that load it.
    HMENU bar = LoadMenu(m_instance, MAKEINTRESOURCE(1));
    ASSERT_NE(bar, 0);
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(ItemText(bar, 0, MF_BYPOSITION), "");
    HMENU popup = GetSubMenu(bar, 0);
    ASSERT_NE(popup, 0);
    EXPECT_EQ(GetMenuItemCount(popup), 16);
    EXPECT_EQ(GetMenuItemID(popup, 0), 1);
    EXPECT_EQ(ItemText(popup, 0, MF_BYPOSITION), "&Switch to");
    EXPECT_EQ(GetMenuItemID(popup, 1), 110);
    EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(popup, 13), 0xFFFF); // the popup "&Task(s)"
    EXPECT_EQ(ItemText(popup, 15, MF_BYPOSITION), "O&ptions");
    // Text by command reaches into the nested popups.
    EXPECT_EQ(ItemText(popup, 192, MF_BYCOMMAND), "Sort tasks &reverse alphabetically");
    HMENU options = GetSubMenu(popup, 15);
    // Item 9 of the options popup is itself a popup, so command 192 lies two levels below the menu
    // that the lookup above was given.
    HMENU sort = GetSubMenu(options, 9);
    EXPECT_EQ(GetMenuItemCount(sort), 3);
    EXPECT_EQ(GetMenuItemID(sort, 2), 192);
    // Nothing is checked or greyed in the resource.
    for (UINT id : {1, 120, 181, 190, 199})
        EXPECT_EQ(GetMenuState(popup, id, MF_BYCOMMAND), MF_ENABLED | MF_UNCHECKED) << id;
    EXPECT_TRUE(DestroyMenu(bar));
}

TEST_F(MenuTest, LoadMenuFindsMenusByNumberTextAndFailsForMissingOnes) {
    // The text "#1" is another way to write the numeric resource name 1, so it finds the same menu
    // as MAKEINTRESOURCE(1).
    HMENU by_text = LoadMenu(m_instance, "#1");
    EXPECT_NE(by_text, 0);
    EXPECT_EQ(LoadMenu(m_instance, MAKEINTRESOURCE(2)), 0);
    EXPECT_EQ(LoadMenu(m_instance, "NoSuchMenu"), 0);
    EXPECT_EQ(LoadMenu(0x7777, MAKEINTRESOURCE(1)), 0);
    DestroyMenu(by_text);
}

TEST_F(MenuTest, CheckMenuItemByCommandReachesNestedPopupsAndReturnsThePreviousState) {
    HMENU bar = LoadMenu(m_instance, MAKEINTRESOURCE(1));
    HMENU popup = GetSubMenu(bar, 0);
    HMENU sort = GetSubMenu(GetSubMenu(popup, 15), 9);
    // The change is made through the outer popup but read back by position in the nested one,
    // which proves that the item itself was changed.
    EXPECT_EQ(CheckMenuItem(popup, 191, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(sort, 1, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(popup, 191, MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(popup, 191, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(popup, 191, MF_BYCOMMAND), MF_UNCHECKED);
    // Unknown commands, and positions, which stay within the menu given.
    EXPECT_EQ(CheckMenuItem(popup, 999, MF_CHECKED), -1);
    // The menu has 16 items at positions 0 to 15, so 16 is the first position out of range.
    EXPECT_EQ(CheckMenuItem(popup, 16, MF_BYPOSITION | MF_CHECKED), -1);
    // Position 1 is command 110, whereas command 1 stands at position 0. The two checks below show
    // that the number was taken as a position, and in this menu only.
    EXPECT_EQ(CheckMenuItem(popup, 1, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(popup, 110, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(sort, 0, MF_BYPOSITION), MF_UNCHECKED);
    DestroyMenu(bar);
}

TEST_F(MenuTest, EnableMenuItemGreysAndDisablesAndReturnsThePreviousState) {
    HMENU bar = LoadMenu(m_instance, MAKEINTRESOURCE(1));
    HMENU popup = GetSubMenu(bar, 0);
    // Each call returns the state that the call before it left: enabled, then greyed, then
    // disabled. An unknown command gives -1.
    EXPECT_EQ(EnableMenuItem(popup, 134, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(popup, 134, MF_DISABLED), MF_GRAYED);
    // Command 134 is item 4 of the popup at position 13, so the change made by command can be read
    // there by position.
    EXPECT_EQ(GetMenuState(GetSubMenu(popup, 13), 4, MF_BYPOSITION), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(popup, 134, MF_ENABLED), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(popup, 4711, MF_GRAYED), -1);
    // A popup item's state: its flags, and the number of its items in the high byte.
    CheckMenuItem(popup, 13, MF_BYPOSITION | MF_CHECKED);
    // With five items in the popup this is 0x500 + 0x10 + 0x08 = 0x518. The count sits in the high
    // byte, so code that tests flags has to look at the low byte for popup items.
    EXPECT_EQ(GetMenuState(popup, 13, MF_BYPOSITION), (5 << 8) | MF_POPUP | MF_CHECKED);
    DestroyMenu(bar);
}

TEST_F(MenuTest, AppendMenuMakesTheHistoryMenuWithItsDisabledTitle) {
    HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, 0);
    EXPECT_TRUE(AppendMenu(menu, MF_DISABLED, 0, "< Command history >"));
    EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 1280, "C:\\WINDOWS\\NOTEPAD.EXE"));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_DISABLED);
    EXPECT_EQ(ItemText(menu, 0, MF_BYPOSITION), "< Command history >");
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, 2), 1280);
    EXPECT_EQ(ItemText(menu, 1280, MF_BYCOMMAND), "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_FALSE(AppendMenu(0x7777, MF_STRING, 1, "x"));
    EXPECT_TRUE(DestroyMenu(menu));
    // A handle is dead after the first DestroyMenu: destroying it again fails, and its item count
    // is reported as -1. Later tests use that -1 to tell whether a popup has been destroyed.
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST_F(MenuTest, InsertModifyDeleteAndRemoveItems) {
    HMENU menu = MakeMenu({{MF_STRING, "&One"}, {MF_STRING, "&Three"}}); // ids 10, 11
    HMENU sub = MakeMenu({{MF_STRING, "&Inner"}}, 20);
    EXPECT_TRUE(InsertMenu(menu, 1, MF_BYPOSITION, 15, "&Two"));
    EXPECT_FALSE(InsertMenu(menu, 20, MF_BYCOMMAND, 19, "x")); // sub is not in menu yet
    EXPECT_TRUE(AppendMenu(menu, MF_POPUP, sub, "&Sub"));
    EXPECT_TRUE(InsertMenu(menu, 20, MF_BYCOMMAND, 19, "Before inner")); // into the popup
    // Position -1 means the end of the menu. The items are now 10, 15, 11, the popup and 30, at
    // positions 0 to 4, and the positions below rely on that order.
    EXPECT_TRUE(InsertMenu(menu, static_cast<UINT>(-1), MF_BYPOSITION, 30, "&Last"));
    EXPECT_EQ(GetMenuItemID(menu, 1), 15);
    EXPECT_EQ(GetMenuItemID(sub, 0), 19);
    EXPECT_EQ(GetMenuItemID(menu, 4), 30);
    // The id, the flags and the text are replaced together, so from here on the item answers to
    // 16.
    EXPECT_TRUE(ModifyMenu(menu, 15, MF_BYCOMMAND | MF_GRAYED, 16, "Two, changed"));
    EXPECT_EQ(GetMenuState(menu, 16, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(ItemText(menu, 1, MF_BYPOSITION), "Two, changed");
    // RemoveMenu lets a popup go on living; DeleteMenu destroys it.
    EXPECT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(sub), 2);
    // The popup goes to the end this time, behind item 30, which is why the next line deletes
    // position 4.
    EXPECT_TRUE(AppendMenu(menu, MF_POPUP, sub, "&Sub"));
    EXPECT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(sub), -1);
    EXPECT_FALSE(DeleteMenu(menu, 99, MF_BYCOMMAND));
    // Left over are 10, 16, 11 and 30; the failed delete changed nothing.
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    DestroyMenu(menu);
}

TEST_F(MenuTest, APopupCannotBePutIntoItself) {
    HMENU outer = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    EXPECT_TRUE(AppendMenu(outer, MF_POPUP, inner, "Inner"));
    // outer already holds inner, so this would close a circle, and a walk down through the nested
    // popups, such as a lookup by command, would find no end.
    EXPECT_FALSE(AppendMenu(inner, MF_POPUP, outer, "Outer"));
    EXPECT_FALSE(AppendMenu(inner, MF_POPUP, inner, "Itself"));
    EXPECT_FALSE(AppendMenu(outer, MF_POPUP, 0x7777, "Unknown"));
    // Menus own the popups put into them, so destroying the outer one is enough.
    EXPECT_TRUE(DestroyMenu(outer));
    EXPECT_EQ(GetMenuItemCount(inner), -1); // destroyed with the menu that holds it
}

// ---- Tracking ----

TEST_F(MenuTest, TrackPopupMenuCentresTheMenuOnThePointWithItsTopThere) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}, {MF_STRING, "&Beta"}});
    RECT shown{};
    // The checks run while TrackPopupMenu waits for input, the only time when the popup's window
    // exists. The rectangle is kept for the comparisons after the call.
    Look([&] {
        std::vector<HWND> popups = PopupWindows();
        // A failed ASSERT leaves only this lambda, not the test. The rectangle then stays empty
        // and the width check below fails as well.
        ASSERT_EQ(popups.size(), 1u);
        GetWindowRect(popups[0], &shown);
        EXPECT_EQ(testsupport::TopLevelOrder().front(), popups[0]);
        EXPECT_TRUE(IsWindowVisible(popups[0]));
        EXPECT_NE(GetActiveWindow(), popups[0]);
    });
    Key(VK_ESCAPE);
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_CENTERALIGN, 300, 200, 0, m_owner, nullptr));
    int width = shown.right - shown.left;
    EXPECT_GT(width, 0);
    // The half is rounded down: a menu 81 pixels wide would start at 300 - 40 = 260.
    EXPECT_EQ(shown.left, 300 - width / 2);
    EXPECT_EQ(shown.top, 200);
    EXPECT_EQ(shown.bottom - shown.top, desktop::LayOutPopup(*Desk().Menus().Find(menu)).height);
    EXPECT_TRUE(PopupWindows().empty());
    EXPECT_EQ(GetActiveWindow(), m_owner);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(PostedCommands().empty());
    // What the menu covered is the owner's to repaint: its frame line there goes.
    int middle = (shown.top + shown.bottom) / 2;
    // The menu's black frame is still on the screen here, because closing only leaves the area to
    // be repainted. UpdateWindow makes the owner paint at once, and its white background replaces
    // the line.
    EXPECT_EQ(Desk().Gdi().Screen().Pixel(shown.left, middle), RGB(0, 0, 0));
    UpdateWindow(m_owner);
    EXPECT_EQ(Desk().Gdi().Screen().Pixel(shown.left, middle), RGB(255, 255, 255));
    DestroyMenu(menu);
}

TEST_F(MenuTest, TheMenuIsKeptOnTheScreenAndRightAlignmentEndsAtThePoint) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}, {MF_STRING, "&Beta"}});
    std::vector<RECT> shown;
    // The same lambda is scripted once for each of the two tracking calls, so shown[0] belongs to
    // the left-aligned menu and shown[1] to the right-aligned one.
    auto look = [&] {
        RECT r;
        GetWindowRect(PopupWindows().at(0), &r);
        shown.push_back(r);
    };
    Look(look);
    Key(VK_ESCAPE);
    Look(look);
    Key(VK_ESCAPE);
    // The point is 10 pixels from the right and the bottom edge of a 640 by 480 screen. The menu
    // does not fit there and is moved back until it ends exactly at both edges.
    TrackPopupMenu(menu, TPM_LEFTALIGN, 630, 470, 0, m_owner, nullptr);
    TrackPopupMenu(menu, TPM_RIGHTALIGN, 200, 100, 0, m_owner, nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].right, 640);
    EXPECT_EQ(shown[0].bottom, 480);
    EXPECT_EQ(shown[1].right, 200);
    EXPECT_EQ(shown[1].top, 100);
    DestroyMenu(menu);
}

TEST_F(MenuTest, KeyboardMovesOverSeparatorsAndEnterPostsTheCommandAfterTheMenuCloses) {
    HMENU menu =
        MakeMenu({{MF_STRING, "&Alpha"}, {MF_SEPARATOR, nullptr}, {MF_STRING, "&Beta"}}); // 10, 11
    bool closed_before_command = false;
    // The first Down highlights Alpha at position 0; the second passes the separator at 1 and
    // lands on Beta at 2. Beta's id is 11, as the separator took no number.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Look([&] { EXPECT_EQ(desktop::PopupSelection(PopupWindows().at(0)), 2); });
    Key(VK_RETURN);
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 100, 100, 0, m_owner, nullptr));
    closed_before_command = PopupWindows().empty();
    EXPECT_TRUE(closed_before_command);
    // Posted: it waits in the owner's queue until the owner's loop runs.
    for (const MSG& m : owner_log)
        EXPECT_NE(m.message, WM_COMMAND);
    MSG msg;
    // The message is fetched by hand to look at it before the owner does. Only the DispatchMessage
    // below brings it to OwnerProc and into the log.
    ASSERT_TRUE(PeekMessage(&msg, m_owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 11);
    EXPECT_EQ(msg.lParam, 0);
    DispatchMessage(&msg);
    EXPECT_EQ(owner_log.back().message, WM_COMMAND);
    DestroyMenu(menu);
}

TEST_F(MenuTest, UpAndDownWrapAround) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}, {MF_STRING, "&Beta"}, {MF_STRING, "&Gamma"}});
    Key(VK_UP); // nothing highlighted: Up takes the last item
    // From Gamma this wraps round to Alpha, and the next Down reaches Beta, so Enter posts 11.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    TrackPopupMenu(menu, 0, 100, 100, 0, m_owner, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{11});
    DestroyMenu(menu);
}

TEST_F(MenuTest, EscapeAndAClickOutsideGiveNoCommand) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}, {MF_STRING, "&Beta"}});
    // An item is highlighted first, so that Escape has something it could wrongly choose. The
    // click outside is prepared in the same way.
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 100, 100, 0, m_owner, nullptr));
    EXPECT_TRUE(PostedCommands().empty());
    Key(VK_DOWN);
    // The point lies within the owner's window but away from the menu, so it is the press outside
    // the menu that closes it.
    Click(desktop::MouseButton::Left, POINT{450, 300});
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 100, 100, 0, m_owner, nullptr));
    EXPECT_TRUE(PostedCommands().empty());
    EXPECT_TRUE(PopupWindows().empty());
    EXPECT_EQ(GetActiveWindow(), m_owner);
    DestroyMenu(menu);
}

TEST_F(MenuTest, DisabledAndGreyedItemsAreNeverChosen) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_DISABLED, 0, "< Command history >");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_GRAYED, 1280, "&Greyed");
    AppendMenu(menu, MF_STRING, 1281, "&Plain");
    POINT origin{100, 100};
    Key(VK_DOWN);   // the title can be highlighted...
    Key(VK_RETURN); // ...but not chosen
    // This Down must not get as far as the plain item: the Enter that follows would then post 1281
    // and close the menu.
    Key(VK_DOWN);
    Key(VK_RETURN);
    Key('G', 'g'); // the greyed item's mnemonic
    Move(ItemPoint(menu, origin, 0));
    Click(desktop::MouseButton::Left, ItemPoint(menu, origin, 0));
    Click(desktop::MouseButton::Left, ItemPoint(menu, origin, 1)); // the separator
    // None of the keys and clicks so far may have closed the menu. The list of commands alone
    // would not show that, since a menu closed without a choice posts none either.
    Look([&] { EXPECT_EQ(PopupWindows().size(), 1u); });           // still open
    Key(VK_ESCAPE);
    EXPECT_TRUE(TrackPopupMenu(menu, 0, origin.x, origin.y, 0, m_owner, nullptr));
    EXPECT_TRUE(PostedCommands().empty());
    DestroyMenu(menu);
}

TEST_F(MenuTest, MouseMovingHighlightsAndAClickChooses) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}, {MF_STRING, "&Beta"}, {MF_STRING, "&Gamma"}});
    POINT origin{100, 100};
    Move(ItemPoint(menu, origin, 1));
    Look([&] { EXPECT_EQ(desktop::PopupSelection(PopupWindows().at(0)), 1); });
    Move(ItemPoint(menu, origin, 2));
    Look([&] { EXPECT_EQ(desktop::PopupSelection(PopupWindows().at(0)), 2); });
    Click(desktop::MouseButton::Left, ItemPoint(menu, origin, 2));
    TrackPopupMenu(menu, TPM_LEFTALIGN, origin.x, origin.y, 0, m_owner, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{12});
    // WM_MENUSELECT followed the highlight, and said at the end that the menu closed.
    std::vector<WPARAM> selected;
    for (const MSG& m : owner_log)
        if (m.message == WM_MENUSELECT)
            selected.push_back(m.wParam);
    // One message for each change of the highlight: 11, then 12, then 0 for the closing. The click
    // on the item that is already highlighted adds none.
    EXPECT_EQ(selected, (std::vector<WPARAM>{11, 12, 0}));
    // 0xFFFF in the low word of lParam, where the item's flags normally stand, marks the message
    // that says the menu has closed.
    EXPECT_EQ(LOWORD(owner_log.back().lParam), 0xFFFF);
    DestroyMenu(menu);
}

// The menu opens on a right-button press, whose release must not choose what lies under it.
TEST_F(MenuTest, TheRightButtonChoosesOnlyWithTpmRightButton) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}, {MF_STRING, "&Beta"}});
    POINT origin{100, 100};
    // Without TPM_RIGHTBUTTON even a full right click on an item is ignored, and the menu stays
    // open until Escape.
    Click(desktop::MouseButton::Right, ItemPoint(menu, origin, 1));
    Look([&] { EXPECT_EQ(PopupWindows().size(), 1u); });
    Key(VK_ESCAPE);
    TrackPopupMenu(menu, TPM_LEFTALIGN, origin.x, origin.y, 0, m_owner, nullptr);
    EXPECT_TRUE(PostedCommands().empty());

    // The same click now chooses Beta, because the flag is given and the press itself came while
    // the menu was open.
    Click(desktop::MouseButton::Right, ItemPoint(menu, origin, 1));
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, origin.x, origin.y, 0, m_owner, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{11});

    // Released without a move or a press since the menu opened: nothing is chosen.
    Button(desktop::MouseButton::Right, false, ItemPoint(menu, origin, 0));
    // The lone release on Alpha must leave the menu open, even with the flag set.
    Look([&] { EXPECT_EQ(PopupWindows().size(), 1u); });
    Key(VK_ESCAPE);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, origin.x, origin.y, 0, m_owner, nullptr);
    EXPECT_TRUE(PostedCommands().empty());
    DestroyMenu(menu);
}

TEST_F(MenuTest, NestedPopupsOpenAndCloseByKeyboard) {
    HMENU bar = LoadMenu(m_instance, MAKEINTRESOURCE(1));
    HMENU popup = GetSubMenu(bar, 0);
    Key(VK_UP);    // O&ptions, the last item
    Key(VK_RIGHT); // opens it, its first item highlighted
    Look([&] { EXPECT_EQ(PopupWindows().size(), 2u); });
    Key(VK_LEFT); // closes it again
    Look([&] { EXPECT_EQ(PopupWindows().size(), 1u); });
    // Closing the nested popup left the highlight on O&ptions at position 15, so one Up reaches
    // &Desktop at 14.
    Key(VK_UP);    // &Desktop
    Key(VK_RIGHT); // &Cascade
    Key(VK_DOWN);  // Tile ve&rtical
    Key(VK_RETURN);
    TrackPopupMenu(popup, TPM_CENTERALIGN | TPM_RIGHTBUTTON, 320, 100, 0, m_owner, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{115});
    // Every popup that opens is announced to the owner with its handle in wParam. The expected
    // order is the main menu, O&ptions and then &Desktop, including the popup that was closed
    // again without a choice.
    std::vector<HMENU> initialised;
    for (const MSG& m : owner_log)
        if (m.message == WM_INITMENUPOPUP)
            initialised.push_back(m.wParam);
    EXPECT_EQ(initialised,
              (std::vector<HMENU>{popup, GetSubMenu(popup, 15), GetSubMenu(popup, 14)}));
    DestroyMenu(bar);
}

TEST_F(MenuTest, MnemonicsOpenPopupsAndChooseItemsAndEscapeClosesOneLevel) {
    HMENU bar = LoadMenu(m_instance, MAKEINTRESOURCE(1));
    HMENU popup = GetSubMenu(bar, 0);
    Key('P', 'p'); // O&ptions
    // The capital character matches the small letter in the item's text; the later 't' opens the
    // same popup, so case does not count.
    Key('T', 'T'); // Sort &tasks...
    // Three windows: the main menu, O&ptions and the sort popup. The Escape that follows takes
    // away only the innermost.
    Look([&] { EXPECT_EQ(PopupWindows().size(), 3u); });
    Key(VK_ESCAPE);
    Look([&] { EXPECT_EQ(PopupWindows().size(), 2u); });
    // A key that matches no item leaves the open menus as they are, so the next 't' still goes to
    // O&ptions. The beep is checked at the end, where exactly one is expected.
    Key('Q', 'q'); // no such mnemonic: a beep
    Key('T', 't');
    Key('R', 'r'); // Sort tasks &reverse alphabetically
    TrackPopupMenu(popup, 0, 100, 50, 0, m_owner, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{192});
    EXPECT_EQ(Desk().Beeps(), std::vector<UINT>{0});
    DestroyMenu(bar);
}

TEST_F(MenuTest, MnemonicsMatchAccentedCapitals) {
    // The second text is written in two pieces because a hex escape takes every hex digit that
    // follows, and the b and e of "ber" would be read as part of it. The first item contains the
    // small letter too, but its mnemonic is f, so it must not match.
    HMENU menu = MakeMenu({{MF_STRING, "Aus&f\xFChren"},
                           {MF_STRING, "&\xDC"
                                       "ber..."}});
    // The character typed is the small letter 0xFC while the mnemonic is the capital 0xDC, so the
    // match has to fold case beyond plain ASCII.
    Key(0xBA, 0xFC); // ü
    TrackPopupMenu(menu, 0, 100, 100, 0, m_owner, nullptr);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{11});
    DestroyMenu(menu);
}

TEST_F(MenuTest, HoveringOverAPopupItemOpensItsPopupBesideIt) {
    HMENU bar = LoadMenu(m_instance, MAKEINTRESOURCE(1));
    HMENU popup = GetSubMenu(bar, 0);
    HMENU desktop_popup = GetSubMenu(popup, 14);
    POINT origin{10, 10};
    POINT sub_origin{};
    Move(ItemPoint(popup, origin, 14));
    Look([&] {
        std::vector<HWND> popups = PopupWindows();
        ASSERT_EQ(popups.size(), 2u);
        // The nested popup is in front and so comes first. Its corner is known only now, while it
        // is open, and the button steps below need it.
        sub_origin = TopLeftOf(popups[0]);
        RECT outer;
        GetWindowRect(popups[1], &outer);
        // The nested popup may overlap the outer one by no more than the outer's shadow and frame
        // and one further pixel.
        EXPECT_GE(sub_origin.x,
                  outer.right - desktop::PopupLayout::shadow - desktop::PopupLayout::frame - 1);
    });
    Move(ItemPoint(popup, origin, 13)); // another popup item: Desktop closes, Task(s) opens
    Look([&] { EXPECT_EQ(PopupWindows().size(), 2u); });
    Move(ItemPoint(popup, origin, 14));
    // These steps are written out instead of using Click, which would work out the point while the
    // script is being built, when sub_origin is still 0,0. Captured by reference, it is read when
    // the step runs.
    m_script.push_back([&](Desktop& d) {
        desktop::InputMouseButton(d, desktop::MouseButton::Left, true,
                                  ItemPoint(desktop_popup, sub_origin, 3));
    });
    m_script.push_back([&](Desktop& d) {
        desktop::InputMouseButton(d, desktop::MouseButton::Left, false,
                                  ItemPoint(desktop_popup, sub_origin, 3));
    });
    TrackPopupMenu(popup, 0, origin.x, origin.y, 0, m_owner, nullptr);
    // Position 3 of the &Desktop popup, counted from 0, is command 117.
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{117});
    DestroyMenu(bar);
}

TEST_F(MenuTest, RunningOutOfInputClosesTheMenuAndAnotherTrackIsRefusedMeanwhile) {
    HMENU menu = MakeMenu({{MF_STRING, "&Alpha"}});
    // The inner call comes while the outer menu is being tracked and must fail at once. This is
    // also the only step, so the outer loop finds the script empty next and throws.
    Look([&] { EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, m_owner, nullptr)); });
    EXPECT_THROW(TrackPopupMenu(menu, 0, 100, 100, 0, m_owner, nullptr), desktop::InputExhausted);
    // Leaving by an exception must tidy up as an ordinary close does: no popup window and no mouse
    // capture may remain.
    EXPECT_TRUE(PopupWindows().empty());
    EXPECT_EQ(GetCapture(), 0);
    Key(VK_ESCAPE);
    // A normal tracking works again, so the mark that a menu is being tracked was cleared although
    // the earlier call ended by throwing.
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 100, 100, 0, m_owner, nullptr));
    // The script is empty now. Had a menu opened for the unknown menu or the unknown window, the
    // call would have thrown and not returned false.
    EXPECT_FALSE(TrackPopupMenu(0x7777, 0, 100, 100, 0, m_owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 100, 100, 0, 0x7777, nullptr));
    DestroyMenu(menu);
}

// ---- Pixels ----

TEST_F(MenuTest, APopupMenuLooksAsInWindows31) {
    HMENU menu = MakeMenu({{MF_STRING | MF_CHECKED, "&Checked"}, {MF_STRING, "&Highlighted"}});
    POINT origin{100, 100};
    // The layout can be worked out before the menu is shown. It is relative to the menu's corner,
    // so the lambda below adds the origin to reach screen pixels.
    desktop::PopupLayout layout = desktop::LayOutPopup(*Desk().Menus().Find(menu));
    const desktop::Framebuffer& screen = Desk().Gdi().Screen();
    // Two Downs move the highlight to the second item, which leaves the checked first item in its
    // normal colours.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Look([&] {
        const desktop::Box& checked = layout.items[0];
        const desktop::Box& highlighted = layout.items[1];
        auto at = [&](int x, int y) { return screen.Pixel(origin.x + x, origin.y + y); };
        EXPECT_EQ(at(0, 0), RGB(0, 0, 0));                                      // the frame
        EXPECT_EQ(at(layout.width - 1, layout.height - 1), RGB(128, 128, 128)); // the shadow
        EXPECT_EQ(at(checked.left + 1, checked.top), RGB(255, 255, 255));       // COLOR_MENU
        // Black check mark pixels in the check column of the first item.
        int ink = 0;
        // Counts black pixels left of the text only, so the item's own letters cannot be taken for
        // the check mark. A lower limit is enough, since the exact shape is not at issue.
        for (int y = checked.top; y < checked.bottom; ++y)
            for (int x = checked.left; x < layout.text_left; ++x)
                ink += at(x, y) == RGB(0, 0, 0);
        EXPECT_GT(ink, 5);
        // The highlight bar, with the text in the highlight text colour.
        EXPECT_EQ(at(highlighted.left + 1, highlighted.top), RGB(0, 0, 128));
        EXPECT_EQ(at(highlighted.right - 1, highlighted.bottom - 1), RGB(0, 0, 128));
        int text = 0;
        // White pixels in the text area of the dark bar can only be the text, as the menu's white
        // background must not show through there.
        for (int y = highlighted.top; y < highlighted.bottom; ++y)
            for (int x = layout.text_left; x < highlighted.right; ++x)
                text += at(x, y) == RGB(255, 255, 255);
        EXPECT_GT(text, 10);
        // The second item's check column is empty.
        for (int y = highlighted.top; y < highlighted.bottom; ++y)
            for (int x = highlighted.left; x < layout.text_left; ++x)
                ASSERT_EQ(at(x, y), RGB(0, 0, 128));
    });
    Key(VK_ESCAPE);
    TrackPopupMenu(menu, 0, origin.x, origin.y, 0, m_owner, nullptr);
    DestroyMenu(menu);
}

TEST_F(MenuTest, GreyedItemsHaveGreyTextAndPopupsAnArrow) {
    HMENU sub = MakeMenu({{MF_STRING, "Inner"}}, 20);
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_GRAYED, 10, "Greyed");
    AppendMenu(menu, MF_POPUP, sub, "Popup");
    POINT origin{100, 100};
    desktop::PopupLayout layout = desktop::LayOutPopup(*Desk().Menus().Find(menu));
    const desktop::Framebuffer& screen = Desk().Gdi().Screen();
    Look([&] {
        // Counts the pixels of one colour in a row, from from_x up to but not including to_x, in
        // coordinates of the menu.
        auto count = [&](const desktop::Box& row, int from_x, int to_x, COLORREF colour) {
            int n = 0;
            for (int y = row.top; y < row.bottom; ++y)
                for (int x = from_x; x < to_x; ++x)
                    n += screen.Pixel(origin.x + x, origin.y + y) == colour;
            return n;
        };
        const desktop::Box& greyed = layout.items[0];
        const desktop::Box& popup = layout.items[1];
        EXPECT_GT(count(greyed, layout.text_left, greyed.right, RGB(128, 128, 128)), 10);
        // No black at all in the text area shows that the text is drawn in grey alone, not in grey
        // over black.
        EXPECT_EQ(count(greyed, layout.text_left, greyed.right, RGB(0, 0, 0)), 0);
        int arrow_left = popup.right - desktop::PopupLayout::arrow_column;
        // The arrow is a solid triangle whose lines of pixels shrink from 7 to 5, 3 and 1, which
        // makes 16 black pixels in all.
        EXPECT_EQ(count(popup, arrow_left, popup.right, RGB(0, 0, 0)), 7 + 5 + 3 + 1);
        // The same columns of the greyed item are empty: only items that open a popup get an
        // arrow.
        EXPECT_EQ(count(greyed, arrow_left, greyed.right, RGB(0, 0, 0)), 0);
    });
    Key(VK_ESCAPE);
    TrackPopupMenu(menu, 0, origin.x, origin.y, 0, m_owner, nullptr);
    // This destroys sub as well, since the menu has owned it since it was appended.
    DestroyMenu(menu);
}

} // namespace

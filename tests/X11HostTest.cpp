// X11HostTest.cpp: the X11 desktop without a display: which of our windows become which X
// windows and the steps that keep them in step, the titles as X wants them, the choice of host
// and the sign of another application's activation.
#include "desktop/menus/PopupWindow.h"
#include "desktop/messages/Messaging.h"
#include "hosts/HostInput.h"
#include "hosts/HostRun.h"
#include "hosts/x11/ActiveWindowWatch.h"
#include "hosts/x11/MirrorPlan.h"
#include "hosts/x11/MirrorWindows.h"
#include "hosts/x11/WindowProperties.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using hosts::x11::MirrorKind;
using hosts::x11::MirrorPlan;
using hosts::x11::WantedMirror;

// "ComboBox" and "ComboLBox" differ by one letter and must get different answers: the control is
// managed, its drop-down list is not. An override-redirect window is mapped and placed without the
// window manager stepping in, which a menu or list needs to appear exactly where it is put. An
// unknown or empty class name falls to Managed.
TEST(MirrorKindTest, MenusAndDropDownListsAreOverrideRedirectAndTheRestManaged) {
    EXPECT_EQ(hosts::x11::KindOfClass(desktop::popup_menu_class), MirrorKind::OverrideRedirect);
    EXPECT_EQ(hosts::x11::KindOfClass("ComboLBox"), MirrorKind::OverrideRedirect);
    for (const char* name : {"#32770", "Notepad", "ComboBox", "ListBox", ""})
        EXPECT_EQ(hosts::x11::KindOfClass(name), MirrorKind::Managed) << name;
}

// Holds one built desktop and the mirror state of the last Sync, so a test reads as a series of
// changes with the plan each one causes. m_done starts empty, which is why a first Sync reports
// the shown windows as created.
class MirrorPlanTest : public testsupport::DesktopTest {
  protected:
    MirrorPlanTest() {
        // The description lists the windows bottom first. The four differ in what the plans depend
        // on: doc owns find, so the two move through the order together; gone starts hidden; clock
        // is topmost and stays above the ordinary windows.
        m_built = Build("task a\n"
                        "window doc task=a title=\"Letter\" at=40,30,400,300\n"
                        "window find task=a title=\"Find\" owner=doc at=100,100,200,80\n"
                        "window gone task=a title=\"Print\" hidden at=10,10,100,50\n"
                        "window clock task=a title=\"Clock\" topmost at=500,10,100,100\n");
        // The reverse map is filled once and never pruned, so a plan can still name a window after
        // DestroyWindow has ended its handle.
        for (auto& [id, hwnd] : m_built.windows)
            m_names[hwnd] = id;
    }
    // An id missing from the description throws here instead of passing a null handle on to the
    // window calls.
    HWND W(const std::string& id) { return m_built.windows.at(id); }
    // The plan from what was done last, written as "create: doc find | restack: ...", and
    // taken as done.
    std::string Sync() {
        // The plan is the difference between m_done and the tree as it is now. Storing plan.after
        // makes the next call report just what changed since this one; without it each plan would
        // repeat the steps before it.
        MirrorPlan plan = hosts::x11::PlanMirrors(m_done, hosts::x11::WantedMirrors(Desk()));
        m_done = plan.after;
        std::string text;
        // An empty list writes nothing, so a plan without steps gives "". The separator is added
        // only when text already holds something, as in "map: find | restack: doc find clock".
        auto list = [&](const char* what, const std::vector<HWND>& windows) {
            if (windows.empty())
                return;
            text += (text.empty() ? "" : " | ") + std::string(what) + ":";
            for (HWND h : windows)
                text += " " + m_names[h];
        };
        // Expected strings have to name the steps in the order of these calls, whatever order the
        // tree changed in.
        list("destroy", plan.destroy);
        list("create", plan.create);
        list("move", plan.move);
        list("retitle", plan.retitle);
        list("reown", plan.reown);
        list("restate", plan.restate);
        list("map", plan.map);
        list("unmap", plan.unmap);
        list("restack", plan.restack);
        return text;
    }

    desktop::BuiltDesktop m_built;
    std::map<HWND, std::string> m_names;
    std::vector<WantedMirror> m_done;
};

TEST_F(MirrorPlanTest, TheWindowTreeIsReadBottomFirst) {
    std::vector<WantedMirror> wanted = hosts::x11::WantedMirrors(Desk());
    ASSERT_EQ(wanted.size(), 4u);
    std::vector<std::string> order;
    for (const WantedMirror& m : wanted)
        order.push_back(m_names[m.hwnd]);
    // The hidden window is listed too, with shown false; leaving it without an X window is decided
    // later, in PlanMirrors.
    EXPECT_EQ(order, (std::vector<std::string>{"doc", "find", "gone", "clock"}));
    const WantedMirror& find = wanted[1];
    // The description gives position and size, the box gives edges: 100,100,200,80 becomes right
    // 100+200=300 and bottom 100+80=180.
    EXPECT_EQ(find.rect, (desktop::Box{100, 100, 300, 180}));
    EXPECT_TRUE(find.shown);
    EXPECT_FALSE(find.topmost);
    EXPECT_EQ(find.owner, W("doc"));
    EXPECT_EQ(find.title, "Find");
    EXPECT_EQ(find.kind, MirrorKind::Managed);
    EXPECT_FALSE(wanted[2].shown);
    EXPECT_TRUE(wanted[3].topmost);
}

TEST_F(MirrorPlanTest, EachChangeOfTheTreeIsOneStepAndNothingElse) {
    // The cases build on each other: every change starts from the desktop the one before it left,
    // so reordering or removing a case alters the plans expected after it.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* plan;
    };
    const Case cases[] = {
        {"the first sync makes the windows shown, bottom first", [] {}, "create: doc find clock"},
        {"nothing changed", [] {}, ""},
        {"a move",
         [&] {
             // The zero width and height are ignored because of SWP_NOSIZE. SWP_NOZORDER and
             // SWP_NOACTIVATE keep the stacking as it is, so no restack step joins the move.
             SetWindowPos(W("doc"), 0, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         "move: doc"},
        {"a new size",
         [&] {
             // Here the zeros are the ignored position. A change of size is reported under the
             // same "move" step as a change of place.
             SetWindowPos(W("find"), 0, 0, 0, 250, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         "move: find"},
        {"a title", [&] { SetWindowText(W("doc"), "Letter \x80"); }, "retitle: doc"},
        {"hidden", [&] { ShowWindow(W("find"), SW_HIDE); }, "unmap: find"},
        {"shown again: the display puts it on top, so it goes back to its place",
         [&] { ShowWindow(W("find"), SW_SHOWNA); }, "map: find | restack: doc find clock"},
        {"a window first shown below others is made, then put back below them",
         [&] { ShowWindow(W("gone"), SW_SHOWNA); }, "create: gone | restack: doc find gone clock"},
        {"brought to the front, with the window it owns",
         [&] {
             // HWND_TOP raises doc above gone but not above the topmost clock, and find stays
             // above its owner: gone, doc, find, clock.
             SetWindowPos(W("doc"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         },
         "restack: gone doc find clock"},
        {"made topmost: its state, and the order",
         [&] {
             // The owned window becomes topmost along with its owner, so both are restated and
             // both now stand above clock.
             SetWindowPos(W("doc"), HWND_TOPMOST, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         },
         "restate: doc find | restack: gone clock doc find"},
        {"destroyed, with the window it owns", [&] { DestroyWindow(W("doc")); },
         "destroy: doc find"},
    };
    for (const Case& c : cases) {
        // Sync records its result even when the expectation fails, so a wrong plan in one case is
        // not reported again by the next.
        c.change();
        EXPECT_EQ(Sync(), c.plan) << c.what;
    }
}

TEST_F(MirrorPlanTest, OtherClientsWindowsInTheTreeAreNotOurs) {
    desktop::OutsideWindow xterm;
    xterm.id = 0x600002;
    xterm.title = "xterm";
    xterm.class_name = "XTerm";
    xterm.rect = {0, 0, 300, 200};
    desktop::MirrorOutsideWindows(Desk(), {xterm}, xterm.id);
    // Shows that the xterm really is in the tree; otherwise the list of titles below would match
    // without testing that it is left out.
    ASSERT_NE(Desk().Outside().WindowOf(xterm.id), 0);
    std::vector<std::string> titles;
    for (const WantedMirror& m : hosts::x11::WantedMirrors(Desk()))
        titles.push_back(m.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Letter", "Find", "Print", "Clock"}));
}

TEST_F(MirrorPlanTest, AWindowNeverShownHasNoXWindowAndNothingToUndo) {
    HWND hidden = W("gone");
    // This uses up the creation of the shown windows, so the later plans can contain nothing but
    // what happens to the hidden one.
    Sync();
    SetWindowPos(hidden, 0, 1, 2, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowText(hidden, "Print Manager");
    EXPECT_EQ(Sync(), "");
    DestroyWindow(hidden);
    EXPECT_EQ(Sync(), "");
}

class WindowManagerCloseTest : public testsupport::DesktopTest {};

// The close of a window manager is the window's Close, as from its system menu: a window that
// refuses stays, and a disabled one (the owner of a modal dialog) gets nothing.
TEST_F(WindowManagerCloseTest, IsTheSystemCloseAndNotForDisabledWindows) {
    auto built = Build("task a\n"
                       "window doc task=a title=\"Letter\" at=40,30,400,300\n"
                       "window term task=a title=\"Terminal\" close=refuse at=60,60,200,100\n"
                       "window busy task=a title=\"Busy\" at=80,80,200,100\n");
    EnableWindow(built.windows["busy"], FALSE);
    hosts::HostInput input(Desk());
    // Deliveries are counted from here, so whatever was delivered earlier does not matter. The
    // count is of closes handed over, not of windows closed: term adds to it although it refuses.
    const unsigned before = input.Delivered();
    for (const char* id : {"doc", "term", "busy"})
        input.CloseWindow(built.windows[id]);
    EXPECT_EQ(input.Delivered(), before + 2) << "the disabled window's close reached nothing";
    // The other tasks must run before the windows are examined, so that doc and term have had
    // their turn to answer the close.
    desktop::RunOtherTasks(Desk());
    EXPECT_FALSE(IsWindow(built.windows["doc"]));
    EXPECT_TRUE(IsWindow(built.windows["term"]));
    EXPECT_TRUE(IsWindow(built.windows["busy"]));
}

TEST(StackingTest, OnlyTheOrderOfOurOwnWindowsCounts) {
    using List = std::vector<xcb_window_t>;
    // Ids found in just one of the two lists are ignored, and the rest are compared in order. {1,
    // 50, 2, 60, 3} reduces to 1, 2, 3 and matches; {1, 3} is held against 1, 3 because 2 is not
    // listed yet; {1, 3, 2} has the same ids in another order and is the one case that differs.
    struct Case {
        const char* what;
        List stacking, wanted;
        bool otherwise;
    };
    const Case cases[] = {
        {"as wanted", {1, 2, 3}, {1, 2, 3}, false},
        {"others' windows between ours", {1, 50, 2, 60, 3}, {1, 2, 3}, false},
        {"one of ours raised by a click", {1, 3, 2}, {1, 2, 3}, true},
        {"one not listed yet (being mapped)", {1, 3}, {1, 2, 3}, false},
        {"one listed that we no longer show", {1, 2, 9, 3}, {1, 2, 3}, false},
        {"none of ours", {50, 60}, {1, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hosts::x11::StackedOtherwise(c.stacking, c.wanted), c.otherwise) << c.what;
}

TEST(WindowTitleTest, CodePage1252BecomesLatin1AndUtf8) {
    struct Case {
        std::string cp1252, latin1, utf8;
    };
    // A hex escape in C++ swallows all hex digits that follow it, so the character after each one
    // here is a space, a "q", a backslash or the closing quote. As a worked case, \xFC is U+00FC,
    // which Latin-1 keeps as one byte and UTF-8 writes as C3 BC; \x80 is U+20AC, which becomes "?"
    // in Latin-1 and E2 82 AC in UTF-8.
    const Case cases[] = {
        {"Task list", "Task list", "Task list"},
        {"Task-Liste \xFC\xDF\xDC", "Task-Liste \xFC\xDF\xDC",
         "Task-Liste \xC3\xBC\xC3\x9F\xC3\x9C"},
        {"\x80 5", "? 5", "\xE2\x82\xAC 5"},                  // the euro sign is not Latin-1
        {"a\x93q\x94", "a?q?", "a\xE2\x80\x9Cq\xE2\x80\x9D"}, // curly quotes
        {"\x81\x8D", "??", "??"},                             // bytes the code page leaves out
        {"\xA0\xFF", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hosts::x11::TitleAsLatin1(c.cp1252), c.latin1) << c.cp1252;
        EXPECT_EQ(hosts::x11::TitleAsUtf8(c.cp1252), c.utf8) << c.cp1252;
    }
}

TEST(HostChoiceTest, TheDisplayIsTheDesktopUnlessADescriptionAsksForTheBuiltInOne) {
    using K = hosts::HostKind;
    // The hosts are listed in the order they are to be tried. "auto" ends with Headless as the
    // fallback, while a host asked for by name stands alone, even x11 without a display. A script
    // changes the answer only together with a description, where it leaves Headless alone.
    struct Case {
        const char* host;
        bool description, script, display;
        std::vector<K> hosts;
    };
    const Case cases[] = {
        {"auto", false, false, true, {K::X11, K::Headless}},
        {"auto", false, true, true, {K::X11, K::Headless}},
        {"auto", false, false, false, {K::Headless}},
        {"auto", true, false, true, {K::Window, K::Headless}},
        {"auto", true, false, false, {K::Window, K::Headless}},
        {"auto", true, true, true, {K::Headless}},
        {"x11", true, true, false, {K::X11}},
        {"window", false, false, true, {K::Window}},
        {"headless", false, false, true, {K::Headless}},
    };
    for (const Case& c : cases) {
        hosts::HostOptions options;
        options.host = c.host;
        if (c.description)
            options.description = "demo.desktop";
        if (c.script)
            options.script = "script.txt";
        EXPECT_EQ(hosts::HostsToTry(options, c.display), c.hosts)
            << c.host << " description=" << c.description << " script=" << c.script
            << " display=" << c.display;
    }
}

TEST(OutsideActivationTest, AnotherClientsWindowIsTheSignNotNoneAndNotOurs) {
    // pointer_root is a special value of the input focus in X, not the id of a window, so a focus
    // of 1 must not be taken for another client's window.
    constexpr xcb_window_t ours = 0x400002, theirs = 0x60000c, pointer_root = 1, root = 0x50d;
    auto is_ours = [](xcb_window_t w) { return w == ours; };
    // The answer is true only if neither source speaks against it: the focus must be on another
    // client's window and, where net_known is set, net_active must be too. With net_known false,
    // the focus decides alone.
    struct Case {
        bool net_known;
        xcb_window_t net_active, focus;
        bool outside;
    };
    const Case cases[] = {
        {true, theirs, theirs, true},
        {true, ours, ours, false},
        {true, XCB_WINDOW_NONE, theirs, false}, // the window manager's word goes before the focus
        {true, ours, theirs, false},
        {true, theirs, ours, false}, // the property is behind: the focus has come to us
        {false, XCB_WINDOW_NONE, theirs, true}, // no window manager: the focus says it
        {false, XCB_WINDOW_NONE, ours, false},
        {false, XCB_WINDOW_NONE, pointer_root, false},
        {false, XCB_WINDOW_NONE, XCB_WINDOW_NONE, false},
        {false, XCB_WINDOW_NONE, root, false}, // reverted to the root: nobody's
    };
    for (const Case& c : cases)
        EXPECT_EQ(hosts::x11::OutsideIsActive({c.net_known, c.net_active, c.focus, root}, is_ours),
                  c.outside)
            << std::hex << c.net_active << " " << c.focus;
}

TEST(OutsideActivationTest, EveryWindowOfOurConnectionIsOursAlsoWhenItIsGone) {
    // The server gives a client a base and a mask for its ids, so the bits outside the mask tell
    // whose an id is: 0x5FFFFF without the mask bits is 0x400000, our base, while 0x600000 stays
    // 0x600000. The number alone is enough, so the answer holds for a window already destroyed.
    constexpr uint32_t base = 0x400000, mask = 0x1FFFFF;
    struct Case {
        xcb_window_t window;
        bool ours;
    };
    const Case cases[] = {
        {0x400002, true},  // a dialog
        {0x5FFFFF, true},  // the last id the server gave us
        {0x600000, false}, // the next client's first
        {0x20020b, false}, // the window manager's
        {XCB_WINDOW_NONE, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hosts::x11::MadeByUs(base, mask, c.window), c.ours) << std::hex << c.window;
}

} // namespace

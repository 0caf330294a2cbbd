// X11ClientListTest.cpp: the display's application windows as the X11 desktop reads them: titles
// decoded into code page 1252 (without a display), and on Xvfb under openbox and IceWM, the
// windows of a test client with their titles, classes, owners, states, rectangles and real
// stacking order, checked against what xwininfo and wmctrl say; their processes as the server
// knows them, and a kill that reaches only a process proved to own the window.
#include "desktop/gdi/Gdi.h"
#include "desktop/messages/Messaging.h"
#include "desktop/outside/OutsideWindows.h"
#include "hosts/XcbConnection.h"
#include "hosts/x11/ClientIcon.h"
#include "hosts/x11/ClientList.h"
#include "hosts/x11/ClientProcess.h"
#include "hosts/x11/ClientTitle.h"
#include "hosts/x11/OutsideMirror.h"
#include "hosts/x11/OutsideRequests.h"
#include "hosts/x11/OutsideSync.h"
#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/XClientFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using hosts::x11::ClientWindow;
using testsupport::Hex;

// Needs no display: both decoders are called directly with byte strings. One case table serves
// them, and the utf8 field picks which decoder a case goes to.
TEST(ClientTitleTest, TitlesBecomeCodePage1252) {
    struct Case {
        const char* what;
        std::string in;
        bool utf8;
        std::string out;
    };
    const Case cases[] = {
        {"ASCII", "Notes - Notepad", true, "Notes - Notepad"},
        {"Latin-1 letters",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         true,
         "Gr\xFC\xDF"
         "e"},
        {"the code page's own", "\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x93", true, "\x80 5 \x96 \x9C"},
        {"beyond the code page", "\xCE\xB1\xF0\x9F\x98\x80.", true, "??."},
        {"not UTF-8",
         "a\xFF"
         "b\xC3",
         true, "a?b?"},
        {"overlong and surrogate", "\xC0\xAF\xED\xA0\x80", true, "?????"},
        {"Latin-1", "M\xFCller", false, "M\xFCller"},
        {"Latin-1 controls",
         "a\x85"
         "b",
         false, "a?b"},
    };
    for (const Case& c : cases) {
        std::string got =
            c.utf8 ? hosts::x11::TitleFromUtf8(c.in) : hosts::x11::TitleFromLatin1(c.in);
        EXPECT_EQ(got, c.out) << c.what;
    }
    // Each of the 300 letters takes two bytes in UTF-8, 600 in all. A limit counted in input bytes
    // would stop after 127 letters and half of the next, while one counted in characters gives
    // exactly 255 bytes of output.
    std::string long_utf8;
    for (int i = 0; i < 300; ++i)
        long_utf8 += "\xC3\xA4"; // ä
    EXPECT_EQ(hosts::x11::TitleFromUtf8(long_utf8), std::string(255, '\xE4'))
        << "cut after 255 characters, never inside one";
}

// A suite name of its own, so that the instantiation at the end applies to these tests. The
// session, the client process, the connection and the atoms are inherited members.
class X11ClientListTest : public testsupport::XClientTest {};

TEST_P(X11ClientListTest, EachWindowIsReadAsTheDisplayShowsIt) {
    // One window per line, and the ids come back in the order of the lines. The number in
    // transient-for counts from one, so the 1 on the second line means the first window, which is
    // ids[0].
    std::vector<uint32_t> ids =
        StartClient("window \"Gr\xC3\xBC\xC3\x9F"
                    "e \xE2\x80\x93 Notes\" at=40,50,300,200 "
                    "class=notes\n"
                    "window \"M\xC3\xBCller\" at=400,80,240,160 latin1 transient-for=1 "
                    "class=dialog\n"
                    "window \"Sleeping\" at=100,300,200,120 iconic\n");
    ASSERT_EQ(ids.size(), 3u) << m_client.Errors();
    std::vector<ClientWindow> windows = ReadOnce(ids);
    const ClientWindow* notes = Find(windows, ids[0]);
    const ClientWindow* dialog = Find(windows, ids[1]);
    const ClientWindow* sleeping = Find(windows, ids[2]);
    // The three pointers point into the vector read above, so it has to stay alive and unchanged
    // while they are used.
    ASSERT_TRUE(notes && dialog && sleeping);

    EXPECT_EQ(notes->title, "Gr\xFC\xDF"
                            "e \x96 Notes");
    // This title was set as Latin-1 and the one before as UTF-8. Both must end in the same
    // one-byte form, with 0xFC for the u umlaut.
    EXPECT_EQ(dialog->title, "M\xFCller");
    EXPECT_EQ(notes->class_name, "notes");
    EXPECT_EQ(dialog->transient_for, ids[0]);
    EXPECT_EQ(notes->transient_for, 0u);
    EXPECT_FALSE(notes->minimized);
    // Read afresh on each try, since the window manager may set the iconic state after the first
    // read. The pointer goes into that try's own vector and must not leave the lambda.
    EXPECT_TRUE(testsupport::PollUntil([&] {
        std::vector<ClientWindow> now = hosts::x11::ReadClients(*m_x, m_atoms).windows;
        const ClientWindow* w = Find(now, ids[2]);
        return w && w->minimized;
    })) << "a window that started iconic is minimised";

    // The frame's rectangle is the window manager's frame, which holds the client's.
    std::optional<testsupport::XWindowInfo> frame = m_session.Info(notes->frame);
    ASSERT_TRUE(frame);
    // A Box holds edges, while the tool reports a corner and a size. A window at 40,50 of 300 x
    // 200 would give 40,50,340,250, the right and bottom edges lying just past the last pixel.
    EXPECT_EQ(notes->rect, (desktop::Box{frame->x, frame->y, frame->x + frame->width,
                                         frame->y + frame->height}));
    std::optional<testsupport::XWindowInfo> client = m_session.Info(ids[0]);
    ASSERT_TRUE(client);
    EXPECT_EQ(notes->client, (desktop::Box{client->x, client->y, client->x + client->width,
                                           client->y + client->height}));
    EXPECT_TRUE(notes->rect.Contains(client->x, client->y));
}

TEST_P(X11ClientListTest, TheOrderIsTheRealStackingAndSkippedOrWithdrawnWindowsAreLeftOut) {
    std::vector<uint32_t> ids = StartClient("window \"One\" at=10,10,200,100\n"
                                            "window \"Two\" at=60,60,200,100\n"
                                            "window \"Three\" at=110,110,200,100\n");
    ASSERT_EQ(ids.size(), 3u) << m_client.Errors();
    ReadOnce(ids);
    // An exit code of 0 shows only that the tool has sent its request. The window manager acts on
    // it in its own time, which is why the result is polled for.
    ASSERT_EQ(m_session.Tool({"wmctrl", "-i", "-a", Hex(ids[0])}).exit_code, 0);
    EXPECT_TRUE(testsupport::PollUntil([&] {
        std::vector<uint32_t> order = Order(hosts::x11::ReadClients(*m_x, m_atoms).windows);
        return !order.empty() && order.back() == ids[0];
    })) << "the activated window comes last, on top";

    ASSERT_EQ(
        m_session.Tool({"wmctrl", "-i", "-r", Hex(ids[1]), "-b", "add,skip_taskbar"}).exit_code, 0);
    // The window is still mapped and on the screen here; only its state has changed. Its absence
    // therefore comes from the skip request and not from its being gone.
    EXPECT_TRUE(testsupport::PollUntil([&] {
        return !Find(hosts::x11::ReadClients(*m_x, m_atoms).windows, ids[1]);
    })) << "a window that asks to be skipped by task bars";

    // Withdrawn: gone from the list, unless a task list marked it when it hid it.
    ASSERT_EQ(m_session
                  .Tool({"xprop", "-id", Hex(ids[2]), "-f", hosts::x11::hidden_mark_name, "32c",
                         "-set", hosts::x11::hidden_mark_name, "1"})
                  .exit_code,
              0);
    // The mark is set before the unmap, so the window is never withdrawn without it. An unmarked
    // one would count as gone from the list.
    ASSERT_TRUE(m_session.Input({"windowunmap", "--sync", Hex(ids[2])}));
    // Finding the window is not enough, because it was listed before the unmap as well. The
    // hidden_by_us flag is what tells the two states apart.
    EXPECT_TRUE(testsupport::PollUntil([&] {
        std::vector<ClientWindow> now = hosts::x11::ReadClients(*m_x, m_atoms).windows;
        const ClientWindow* w = Find(now, ids[2]);
        return w && w->hidden_by_us;
    })) << "a withdrawn window that is marked stays listed as hidden";
}

TEST_P(X11ClientListTest, AReadAgainTakesTheUnchangedAsTheyWereAndTheOrderAsItIs) {
    std::vector<uint32_t> ids = StartClient("window \"One\" at=10,10,200,100\n"
                                            "window \"Two\" at=60,60,200,100\n"
                                            "window \"Three\" at=110,110,200,100\n");
    ASSERT_EQ(ids.size(), 3u) << m_client.Errors();
    ReadOnce(ids);
    // The base for both later reads. The title, the stacking and the set of windows are all
    // changed after it, so each result shows what was taken from this snapshot and what from the
    // display.
    hosts::x11::ClientSnapshot before = hosts::x11::ReadClients(*m_x, m_atoms);
    auto nothing = [](xcb_window_t) { return false; };

    ASSERT_EQ(m_session
                  .Tool({"xprop", "-id", Hex(ids[1]), "-f", "_NET_WM_NAME", "8u", "-set",
                         "_NET_WM_NAME", "Renamed"})
                  .exit_code,
              0);
    ASSERT_EQ(m_session.Tool({"wmctrl", "-i", "-a", Hex(ids[0])}).exit_code, 0);
    ASSERT_EQ(m_session.Tool({"wmctrl", "-i", "-c", Hex(ids[2])}).exit_code, 0);
    hosts::x11::ClientSnapshot again;
    // The list of changed windows is empty here, yet the order and the closing still come through.
    // The set of windows and their stacking are asked of the display on every read; only the
    // details of each window are reused.
    EXPECT_TRUE(testsupport::PollUntil([&] {
        again = hosts::x11::ReadClientsAgain(*m_x, m_atoms, before, {}, nothing);
        return Order(again.windows) == std::vector<uint32_t>{ids[1], ids[0]};
    })) << "the closed window is gone and the activated one on top, without reading either";
    ASSERT_TRUE(Find(again.windows, ids[1]));
    // The old title is the expected one. A caller that does not name a changed window goes on
    // seeing its former details.
    EXPECT_EQ(Find(again.windows, ids[1])->title, "Two") << "not said to have changed";

    // Starts from the first snapshot again, with the renamed window now named as changed. Only
    // that one gets new details; the other must equal its old entry in full, although it has been
    // raised since.
    hosts::x11::ClientSnapshot told =
        hosts::x11::ReadClientsAgain(*m_x, m_atoms, before, {ids[1]}, nothing);
    ASSERT_TRUE(Find(told.windows, ids[1]));
    EXPECT_EQ(Find(told.windows, ids[1])->title, "Renamed");
    EXPECT_EQ(*Find(told.windows, ids[0]), *Find(before.windows, ids[0]));

    // With an empty snapshot there is nothing to reuse, so the remaining window has to be read
    // from the display. The predicate leaves out each window for which it returns true.
    hosts::x11::ClientSnapshot skipped = hosts::x11::ReadClientsAgain(
        *m_x, m_atoms, {}, {}, [&](xcb_window_t w) { return w == ids[0]; });
    EXPECT_EQ(Order(skipped.windows), std::vector<uint32_t>{ids[1]});
}

TEST_P(X11ClientListTest, TheProcessIsTheServersAndOnlyAProvedOneIsKilled) {
    std::vector<uint32_t> ids = StartClient("window \"Honest\" at=10,10,200,100\n"
                                            "window \"Liar\" at=60,60,200,100 pid=false\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    testsupport::XProperties honest = m_session.Properties(ids[0]);
    // Both windows belong to the one client process, so the honest window's property gives the
    // process expected for the lying one too.
    uint32_t pid = static_cast<uint32_t>(std::stoul(honest.Value("_NET_WM_PID")));
    // An id in the range of a connection that does not exist has none.
    EXPECT_EQ(hosts::x11::ProcessesOf(*m_x, {ids[0], ids[1], 0x3FE00001}),
              (std::vector<uint32_t>{pid, pid, 0}))
        << "the server knows the true process";

    // Our own window is never killed, nor this process.
    xcb_window_t own = xcb_generate_id(m_x->Get());
    xcb_create_window(m_x->Get(), XCB_COPY_FROM_PARENT, own, m_x->Screen()->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // xcb queues requests, so the creation is sent off before anything is asked about the window.
    m_x->Flush();
    EXPECT_EQ(hosts::x11::KillProgramOf(*m_x, own), hosts::x11::KillOutcome::Refused);

    // Done last, as it ends the client and both its windows. The window with the false process id
    // is chosen on purpose: the signal must reach the process the server knows, not the one the
    // property claims.
    EXPECT_EQ(hosts::x11::KillProgramOf(*m_x, ids[1]), hosts::x11::KillOutcome::Signalled);
    EXPECT_EQ(m_client.WaitFor(), std::optional<int>(-1)) << "ended by the signal";
}

// Icons as the display gives them, read only for the lines drawn and shown at the icon's place:
// the _NET_WM_ICON image nearest 32 x 32, else the WM_HINTS pixmap with its mask; the system's
// icon for a window with none, unless the window manager gave it one (openbox does, also for a
// malformed one); a window gone while its icon is read has none, and no error follows.
TEST_P(X11ClientListTest, EachLineShowsItsWindowsIconAsTheDisplayGivesIt) {
    // The sizes show how the image is chosen. An exact 32 wins. Without one, a larger image is
    // preferred even if a smaller is closer, so "Wide" shows its yellow 64x48 and not the red 24.
    // With only smaller ones the largest is taken, so "Small" shows the cyan 24.
    std::vector<uint32_t> ids =
        StartClient("window \"Exact\" at=10,10,200,100 icons=16,32,48\n"
                    "window \"Wide\" at=30,30,200,100 icons=24@ff0000,64x48@ffff00,128@0000ff\n"
                    "window \"Small\" at=50,50,200,100 icons=16@ff0000,24@00ffff\n"
                    "window \"Pixmap\" at=70,70,200,100 icon-pixmap=48\n"
                    "window \"Plain\" at=90,90,200,100\n"
                    "window \"Bad\" at=110,110,200,100 icons=bad\n"
                    "window \"Bad pixmap\" at=130,130,200,100 icon-pixmap=bad\n");
    ASSERT_EQ(ids.size(), 7u) << m_client.Errors();
    ReadOnce(ids);
    // Pixels run row by row as 0xAARRGGBB, so the index modulo 32 is the column. A clear pixel is
    // 0 throughout, colour included.
    auto Solid = [](uint32_t rgb, int clear_columns = 0) {
        testsupport::IconPixels icon(32 * 32, 0xFF000000u | rgb);
        for (size_t i = 0; i < icon.size(); ++i)
            if (static_cast<int>(i % 32) < clear_columns)
                icon[i] = 0;
        return icon;
    };
    // What the window manager gave the windows without a sound icon of their own, if anything.
    auto Given = [&](uint32_t id) {
        std::optional<desktop::OutsideIconPixels> icon =
            hosts::x11::ReadClientIcon(*m_x, m_atoms.net_wm_icon, id);
        if (GetParam() == testsupport::WindowManager::IceWM) {
            EXPECT_FALSE(icon) << "IceWM gives none";
        }
        return icon;
    };
    // Keyed by title, as that is how a line is matched to its window below. An empty value means
    // that the system's icon is expected. The pixmap's mask leaves the left 8 of the 32 columns
    // clear.
    std::map<std::string, std::optional<testsupport::IconPixels>> expected{
        {"Exact", Solid(0x00FF00)},     {"Wide", Solid(0xFFFF00)}, {"Small", Solid(0x00FFFF)},
        {"Pixmap", Solid(0xC000C0, 8)}, {"Plain", Given(ids[4])},  {"Bad", Given(ids[5])},
        {"Bad pixmap", Given(ids[6])}};

    hosts::x11::ClientSnapshot snapshot = hosts::x11::ReadClients(*m_x, m_atoms);
    std::vector<xcb_window_t> windows;
    for (const ClientWindow& w : snapshot.windows)
        windows.push_back(w.window);
    const xcb_setup_t* setup = m_x->Setup();
    auto mirrored =
        hosts::x11::OutsideWindowsOf(snapshot, std::vector<uint32_t>(windows.size(), 0),
                                     setup->resource_id_mask, [](xcb_window_t) { return false; });
    testsupport::FreshDesktop fresh(768, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    std::vector<uint32_t> asked;
    // The source notes each id before it reads the icon, so that the end of the test can tell
    // which windows were asked for and how often.
    d.Outside().Icons().SetSource([&](uint32_t id) {
        asked.push_back(id);
        return hosts::x11::ReadClientIcon(*m_x, m_atoms.net_wm_icon, id);
    });
    desktop::MirrorOutsideWindows(d, mirrored, 0);
    testsupport::WriteIni("[Plenwick]\nShowIcons=1\nTasksInListbox1=8\n");
    testsupport::InputScript script(d);
    script.Then([&] {
        HWND box = testsupport::TaskListBox();
        auto lines = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
        EXPECT_EQ(lines, 7);
        for (int line = 0; line < lines; ++line) {
            char title[256] = "";
            GetWindowText(testsupport::LineWindow(box, line), title, sizeof title);
            // This check must come before the lookup below. The map's operator[] would add an
            // empty entry for an unknown title, and an empty entry stands for the system's icon,
            // so a wrong line could pass.
            ASSERT_TRUE(expected.count(title)) << title;
            const std::optional<testsupport::IconPixels>& icon = expected[title];
            EXPECT_EQ(testsupport::LineIconDifference(
                          box, line, icon ? *icon : testsupport::SystemIconPixels()),
                      "")
                << title;
        }
    });
    script.Key(VK_ESCAPE);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
    // Icons are asked for in the order of drawing, which need not be that of the ids. Both lists
    // are sorted, and equality then rules out a window missed or asked for twice.
    std::sort(asked.begin(), asked.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(asked, ids) << "each window once";

    // The server destroys a client's windows when its connection closes. The wait makes sure that
    // the read below meets an id that no longer exists.
    m_client.Kill();
    EXPECT_TRUE(testsupport::PollUntil([&] { return !m_session.Info(ids[0]); }));
    EXPECT_FALSE(hosts::x11::ReadClientIcon(*m_x, m_atoms.net_wm_icon, ids[0])) << "gone";
    EXPECT_FALSE(m_x->Broken());
    // xcb delivers the error of an unchecked request through the event queue, with a response type
    // of 0. The queue is emptied to the end, so an error behind other events is found too.
    while (hosts::XcbEvent event = m_x->Poll())
        EXPECT_NE(event->response_type, 0) << "an error reached the events";
}

TEST_P(X11ClientListTest, AChangedIconIsReadAgainWhenALineNextShowsIt) {
    std::vector<uint32_t> ids =
        StartClient("window \"Painted\" at=10,10,200,100 icons=32@ff0000\n");
    ASSERT_EQ(ids.size(), 1u) << m_client.Errors();
    ReadOnce(ids);
    testsupport::FreshDesktop fresh(768, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    hosts::x11::OutsideSync sync(*m_x, m_atoms, [](xcb_window_t) { return false; });
    ASSERT_TRUE(sync.Start(d));
    sync.Settle(d);
    HWND painted = d.Outside().WindowOf(ids[0]);
    ASSERT_NE(painted, 0);
    // Asks the mirrored window for its icon by message and samples one pixel near the middle. The
    // value for no icon, 0xFFFFFFFF, differs from both colours expected, so a missing icon cannot
    // pass.
    auto Colour = [&] {
        HICON icon = static_cast<HICON>(SendMessage(painted, WM_QUERYDRAGICON, 0, 0));
        desktop::IconObject* object = d.Gdi().Icons().Find(icon);
        return object ? object->image.Raw(16, 16) : 0xFFFFFFFFu;
    };
    // Besides checking the colour, this makes the first icon be read, so that the blue one below
    // has to replace an icon already in use.
    EXPECT_EQ(Colour(), 0xFF0000u);

    // A 2 x 2 blue one in its place.
    const std::string blue = std::to_string(0xFF0000FFu);
    // The property is a width, a height and then the pixels, which xprop takes here as decimal
    // numbers: opaque blue, 0xFF0000FF, is written as 4278190335, four times for 2 x 2.
    ASSERT_EQ(m_session
                  .Tool({"xprop", "-id", Hex(ids[0]), "-f", "_NET_WM_ICON", "32c", "-set",
                         "_NET_WM_ICON", "2, 2, " + blue + ", " + blue + ", " + blue + ", " + blue})
                  .exit_code,
              0);
    // Waiting events are handed to Notice first, since that is how the change becomes known; Sync
    // and ReadChanges then carry it to the desktop before the colour is asked for. The whole round
    // is repeated because the event may not have arrived yet.
    EXPECT_TRUE(testsupport::PollUntil([&] {
        while (hosts::XcbEvent event = m_x->Poll())
            sync.Notice(*event);
        sync.Sync(d, XCB_CURRENT_TIME);
        sync.ReadChanges(d);
        return Colour() == 0x0000FFu;
    }));
    // The change must replace the icon only. A window made anew would have another handle, and one
    // held from before would no longer lead to it.
    EXPECT_EQ(d.Outside().WindowOf(ids[0]), painted) << "the window stays as it was";
}

// Runs each test of the suite once under each window manager, with the program's name in the
// test's name. The title test is outside the suite and runs once.
INSTANTIATE_TEST_SUITE_P(WindowManagers, X11ClientListTest,
                         ::testing::Values(testsupport::WindowManager::Openbox,
                                           testsupport::WindowManager::IceWM),
                         [](const auto& info) { return testsupport::ProgramOf(info.param); });

} // namespace

// X11CommandTest.cpp: every command of the task list carried out on a real display under openbox
// and IceWM, on the windows of a test client: the outcome (active window, virtual desktop,
// states, frames in the work area, withdrawn windows, processes) read back by X's own tools; and
// clients that go away in the middle of a command or have titles of any bytes hurt nothing.
#include "hosts/x11/ClientList.h"
#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/XClientFixture.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using hosts::x11::ClientWindow;
using testsupport::Hex;
using testsupport::LineOf;
using testsupport::PollUntil;

std::string Text(const std::optional<desktop::Box>& box) {
    if (!box)
        return "none";
    // snprintf, not "(" + std::to_string(…): GCC 12 warns falsely (-Wrestrict) on that at -O2.
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", box->left, box->top, box->right,
                  box->bottom);
    return text;
}

class X11OutsideCommandTest : public testsupport::XCommandTest {
  protected:
    // A click on the line of this title, then the command.
    static std::function<void(testsupport::InputScript&)> On(const std::string& title,
                                                             int command) {
        return [title, command](testsupport::InputScript& s) {
            s.Click([title] { return LineOf(title); }).ClickItem(command);
        };
    }
    int DesktopOf(uint32_t window) const {
        std::string value = m_session.Properties(window).Value("_NET_WM_DESKTOP");
        return value.empty() ? -1 : std::stoi(value);
    }
};

TEST_P(X11OutsideCommandTest, MinimizeAllIconifiesEveryWindow) {
    std::vector<uint32_t> ids = StartClient("window \"One\" at=10,10,200,100\n"
                                            "window \"Two\" at=60,60,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    RunCommand(ids, [](testsupport::InputScript& s) { s.ClickItem(CMD_MINIMIZEALL); });
    for (uint32_t id : ids)
        EXPECT_TRUE(PollUntil([&] { return StateHas(id, "_NET_WM_STATE_HIDDEN"); })) << Hex(id);
}

TEST_P(X11OutsideCommandTest, TileVerticalPlacesTheFramesAndOnTopSetsAbove) {
    std::vector<uint32_t> ids = StartClient("window \"One\" at=10,10,200,100\n"
                                            "window \"Two\" at=60,60,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    RunCommand(ids, [](testsupport::InputScript& s) { s.ClickItem(CMD_TILEVERTICAL); });
    // Side by side, of one size.
    EXPECT_TRUE(PollUntil([&] {
        std::vector<ClientWindow> now = hosts::x11::ReadClients(*m_x, m_atoms).windows;
        const ClientWindow* one = Find(now, ids[0]);
        const ClientWindow* two = Find(now, ids[1]);
        if (!one || !two)
            return false;
        const ClientWindow& left = one->rect.left < two->rect.left ? *one : *two;
        const ClientWindow& right = one->rect.left < two->rect.left ? *two : *one;
        return left.rect.right - left.rect.left == right.rect.right - right.rect.left &&
               left.rect.right <= right.rect.left && left.rect.top == right.rect.top;
    }));
    RunCommand(ids, [&](testsupport::InputScript& s) { s.Key(VK_HOME).ClickItem(CMD_ONTOP); });
    EXPECT_TRUE(PollUntil([&] {
        return StateHas(ids[0], "_NET_WM_STATE_ABOVE") || StateHas(ids[1], "_NET_WM_STATE_ABOVE");
    }));
}

TEST_P(X11OutsideCommandTest, EndTaskAsksAndARefusingWindowStays) {
    std::vector<uint32_t> ids = StartClient("window \"Stubborn\" at=10,10,200,100 refuse-close\n"
                                            "window \"Willing\" at=60,60,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    testsupport::LineReader reader(m_client.Out());
    RunCommand(ids, [](testsupport::InputScript& s) {
        s.Click([] { return LineOf("Stubborn"); }).ClickItem(CMD_ENDTASK);
    });
    EXPECT_TRUE(
        reader.Until([&](const std::string& line) { return line == "refused " + Hex(ids[0]); }));
    EXPECT_TRUE(m_session.Info(ids[0]).has_value()) << "it stays";
}

// A window whose program cannot be asked to close (no WM_DELETE_WINDOW) stays, as one that
// refuses does, on every window manager: the close is never turned into a cut-off of the whole
// client with every window of it (openbox would), which is Kill's to do, after its question.
TEST_P(X11OutsideCommandTest, EndTaskLeavesAWindowThatCannotBeAskedAsItIs) {
    std::vector<uint32_t> ids = StartClient("window \"Mute\" at=10,10,200,100 no-delete\n"
                                            "window \"Other\" at=60,60,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    RunCommand(ids, On("Mute", CMD_ENDTASK));
    // A request behind it: once the window manager has done that one, it has done the close.
    RunCommand(ids, On("Other", CMD_MINIMIZE));
    EXPECT_TRUE(PollUntil([&] { return StateHas(ids[1], "_NET_WM_STATE_HIDDEN"); }));
    EXPECT_TRUE(m_client.Running());
    std::optional<testsupport::XWindowInfo> mute = m_session.Info(ids[0]);
    EXPECT_TRUE(mute && mute->viewable);
}

// Switch to goes to the window's virtual desktop and brings an icon back, from wherever the
// user is: the window on the second desktop first, then the icon on the first.
TEST_P(X11OutsideCommandTest, SwitchToGoesToTheDesktopAndBringsAnIconBack) {
    std::vector<uint32_t> ids = StartClient("window \"Here\" at=10,10,200,100\n"
                                            "window \"Icon\" at=60,60,200,100 iconic\n"
                                            "window \"Elsewhere\" at=110,110,200,100\n");
    ASSERT_EQ(ids.size(), 3u) << m_client.Errors();
    if (m_session.RootProperties().Value("_NET_NUMBER_OF_DESKTOPS") == "1") {
        ASSERT_EQ(m_session.Tool({"wmctrl", "-n", "2"}).exit_code, 0);
    }
    ASSERT_EQ(m_session.Tool({"wmctrl", "-i", "-r", Hex(ids[2]), "-t", "1"}).exit_code, 0);
    ASSERT_TRUE(PollUntil([&] { return DesktopOf(ids[2]) == 1; }));
    ASSERT_TRUE(PollUntil([&] { return StateHas(ids[1], "_NET_WM_STATE_HIDDEN"); }));

    struct Case {
        const char* title;
        uint32_t window;
        int desktop;
    };
    const Case cases[] = {{"Elsewhere", ids[2], 1}, {"Icon", ids[1], 0}};
    for (const Case& c : cases) {
        RunCommand(ids, On(c.title, CMD_SWITCHTO));
        EXPECT_TRUE(PollUntil([&] {
            return ActiveWindow() == c.window && CurrentDesktop() == c.desktop &&
                   !StateHas(c.window, "_NET_WM_STATE_HIDDEN");
        })) << c.title
            << ": active " << Hex(ActiveWindow()) << " on desktop " << CurrentDesktop();
    }
}

TEST_P(X11OutsideCommandTest, MinimizeTaskAndOthersIconifyTheirWindowsOnly) {
    struct Case {
        int command;
        bool one_minimized, two_minimized;
    };
    const Case cases[] = {{CMD_MINIMIZE, true, false}, {CMD_MINIMIZEOTHERS, false, true}};
    for (const Case& c : cases) {
        std::vector<uint32_t> ids = StartClient("window \"One\" at=10,10,200,100\n"
                                                "window \"Two\" at=60,60,200,100\n");
        ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
        RunCommand(ids, On("One", c.command));
        uint32_t minimized = c.one_minimized ? ids[0] : ids[1];
        uint32_t kept = c.one_minimized ? ids[1] : ids[0];
        EXPECT_TRUE(PollUntil([&] { return StateHas(minimized, "_NET_WM_STATE_HIDDEN"); }))
            << c.command;
        // Sent together with the other's: done by now if it was sent at all.
        EXPECT_FALSE(StateHas(kept, "_NET_WM_STATE_HIDDEN")) << c.command;
    }
}

// Cascade and Tile horizontal fill the work area (IceWM's task bar is left free) with whole
// frames, the window manager's borders and captions included.
TEST_P(X11OutsideCommandTest, ArrangingPlacesWholeFramesInTheWorkArea) {
    struct Case {
        int command;
        const char* name;
    };
    for (const Case& c : {Case{CMD_CASCADE, "cascade"}, Case{CMD_TILEHORIZONTAL, "tile"}}) {
        std::vector<uint32_t> ids = StartClient("window \"One\" at=300,10,200,100\n"
                                                "window \"Two\" at=60,300,200,100\n"
                                                "window \"Three\" at=500,400,200,100\n");
        ASSERT_EQ(ids.size(), 3u) << m_client.Errors();
        desktop::Box work = WorkArea();
        ASSERT_FALSE(work.Empty());
        RunCommand(ids, [&](testsupport::InputScript& s) { s.ClickItem(c.command); });
        std::vector<desktop::Box> frames;
        bool arranged = PollUntil([&] {
            frames.clear();
            for (uint32_t id : ids)
                if (std::optional<desktop::Box> f = FrameOf(id))
                    frames.push_back(*f);
            if (frames.size() != ids.size())
                return false;
            std::sort(frames.begin(), frames.end(),
                      [](const desktop::Box& a, const desktop::Box& b) { return a.top < b.top; });
            for (const desktop::Box& f : frames)
                if (f.Intersected(work) != f ||
                    f.right - f.left != frames[0].right - frames[0].left)
                    return false;
            if (c.command == CMD_TILEHORIZONTAL) // rows of the work area's width, one below another
                return frames[0].top == work.top && frames[0].left == work.left &&
                       frames[0].right == work.right && frames[0].bottom <= frames[1].top &&
                       frames[1].bottom <= frames[2].top && frames[2].bottom > work.bottom - 8;
            // Cascaded: steps of one size down and right from the work area's corner.
            int step = frames[1].left - frames[0].left;
            return frames[0].left == work.left && frames[0].top == work.top && step > 0 &&
                   frames[1].top - frames[0].top == step &&
                   frames[2].left - frames[1].left == step && frames[2].top - frames[1].top == step;
        });
        std::string seen;
        for (const desktop::Box& f : frames)
            seen += ' ' + Text(f);
        EXPECT_TRUE(arranged) << c.name << " in " << Text(work) << ":" << seen;
    }
}

TEST_P(X11OutsideCommandTest, ArrangeIconsChangesNothing) {
    std::vector<uint32_t> ids = StartClient("window \"Open\" at=300,10,200,100\n"
                                            "window \"Icon\" at=60,300,200,100 iconic\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    ASSERT_TRUE(PollUntil([&] { return StateHas(ids[1], "_NET_WM_STATE_HIDDEN"); }));
    std::optional<desktop::Box> before = FrameOf(ids[0]);
    hosts::x11::OutsidePlan plan =
        RunCommand(ids, [](testsupport::InputScript& s) { s.ClickItem(CMD_ARRANGEICONS); });
    EXPECT_TRUE(plan.Empty()) << "nothing asked of the window manager";
    EXPECT_EQ(FrameOf(ids[0]), before);
    EXPECT_TRUE(StateHas(ids[1], "_NET_WM_STATE_HIDDEN"));
}

// Hidden: withdrawn, and listed by the next run as invisible; shown by it where it was.
TEST_P(X11OutsideCommandTest, AnInvisibleWindowIsListedLaterAndComesBackWhereItWas) {
    std::vector<uint32_t> ids = StartClient("window \"One\" at=300,200,200,100\n"
                                            "window \"Two\" at=60,60,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    std::optional<desktop::Box> frame;
    ASSERT_TRUE(PollUntil([&] { return (frame = FrameOf(ids[0])).has_value(); }));
    RunCommand(ids, On("One", CMD_INVISIBLE));
    EXPECT_TRUE(PollUntil([&] {
        std::optional<testsupport::XWindowInfo> info = m_session.Info(ids[0]);
        std::vector<std::string> listed = m_session.RootProperties().Items("_NET_CLIENT_LIST");
        return info && !info->viewable &&
               std::find(listed.begin(), listed.end(), Hex(ids[0])) == listed.end();
    })) << "withdrawn";

    RunCommand(
        {ids[1]},
        [](testsupport::InputScript& s) {
            s.Then([] {
                std::vector<std::string> lines = testsupport::ListTexts(testsupport::TaskListBox());
                EXPECT_NE(std::find(lines.begin(), lines.end(), "\xA4\tOne"), lines.end())
                    << "listed as invisible";
            });
            s.Click([] { return LineOf("\xA4\tOne"); }).ClickItem(CMD_VISIBLE);
        },
        "ShowInvisible=1");
    EXPECT_TRUE(PollUntil([&] { return FrameOf(ids[0]) == frame; }))
        << "back where it was, not where the window manager would place it: " << Text(frame)
        << " became " << Text(FrameOf(ids[0]));
    EXPECT_FALSE(m_session.Properties(ids[0]).Has(hosts::x11::hidden_mark_name));
}

TEST_P(X11OutsideCommandTest, NotOnTopTakesAboveAway) {
    std::vector<uint32_t> ids = StartClient("window \"One\" at=10,10,200,100\n"
                                            "window \"Two\" at=60,60,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
    ASSERT_EQ(m_session.Tool({"wmctrl", "-i", "-r", Hex(ids[0]), "-b", "add,above"}).exit_code, 0);
    ASSERT_TRUE(PollUntil([&] { return StateHas(ids[0], "_NET_WM_STATE_ABOVE"); }));
    RunCommand(ids, On("One", CMD_NOTONTOP));
    EXPECT_TRUE(PollUntil([&] { return !StateHas(ids[0], "_NET_WM_STATE_ABOVE"); }));
}

// Kill ends the process that the server knows owns the window, whatever _NET_WM_PID claims, and
// never the process claimed; a client that says it runs on another machine is cut off from the
// display instead (its process here would be a relay, as ssh's is).
TEST_P(X11OutsideCommandTest, KillEndsTheTrueProcessOrCutsARemoteClientOff) {
    struct Case {
        const char* what;
        std::string options;
        std::optional<int> exit; // -1: killed by a signal; 3: its connection was cut
    };
    testsupport::Process bystander;
    std::vector<uint32_t> bystander_ids;
    {
        bystander_ids = StartClient("window \"Bystander\" at=600,10,200,100\n");
        ASSERT_EQ(bystander_ids.size(), 1u) << m_client.Errors();
        bystander = std::move(m_client);
    }
    const std::string claimed = m_session.Properties(bystander_ids[0]).Value("_NET_WM_PID");
    ASSERT_FALSE(claimed.empty());
    const Case cases[] = {
        {"no _NET_WM_PID", "pid=none", -1},
        {"a false _NET_WM_PID", "pid=" + claimed, -1},
        {"another machine", "machine=elsewhere.example", 3},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> ids = StartClient("window \"Victim\" at=10,10,200,100 " + c.options +
                                                "\nwindow \"Sibling\" at=60,60,200,100\n");
        ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
        RunCommand(ids, [](testsupport::InputScript& s) {
            s.Click([] { return LineOf("Victim"); }).ClickItem(CMD_KILL).Key(VK_RETURN); // Yes
        });
        EXPECT_EQ(m_client.WaitFor(), c.exit) << c.what;
        EXPECT_TRUE(bystander.Running()) << c.what << ": the claimed process lives";
    }
}

// A client that goes away between the list and the command: the requests for its windows fail on
// the server, and nothing else happens; the connection stays sound and the others stay listed.
TEST_P(X11OutsideCommandTest, AWindowGoneBeforeTheCommandHurtsNothing) {
    struct Case {
        const char* what;
        std::function<void(testsupport::InputScript&)> command;
    };
    const Case cases[] = {
        {"switch to", [](testsupport::InputScript& s) { s.ClickItem(CMD_SWITCHTO); }},
        {"end task", [](testsupport::InputScript& s) { s.ClickItem(CMD_ENDTASK); }},
        {"minimize", [](testsupport::InputScript& s) { s.ClickItem(CMD_MINIMIZE); }},
        {"tile", [](testsupport::InputScript& s) { s.ClickItem(CMD_TILEVERTICAL); }},
        {"invisible", [](testsupport::InputScript& s) { s.ClickItem(CMD_INVISIBLE); }},
        {"on top", [](testsupport::InputScript& s) { s.ClickItem(CMD_ONTOP); }},
        {"kill", [](testsupport::InputScript& s) { s.ClickItem(CMD_KILL).Key(VK_RETURN); }},
    };
    std::vector<uint32_t> survivor = StartClient("window \"Survivor\" at=600,10,200,100\n");
    ASSERT_EQ(survivor.size(), 1u) << m_client.Errors();
    testsupport::Process survivor_client = std::move(m_client);
    for (const Case& c : cases) {
        std::vector<uint32_t> ids = StartClient("window \"Going\" at=10,10,200,100\n"
                                                "window \"Its dialog\" at=60,60,200,100\n");
        ASSERT_EQ(ids.size(), 2u) << m_client.Errors();
        ids.push_back(survivor[0]);
        RunCommand(ids, [&](testsupport::InputScript& s) {
            s.Click([] { return LineOf("Going"); });
            s.Then([&] {
                m_client.Kill();
                EXPECT_TRUE(PollUntil([&] { return !m_session.Info(ids[0]); })) << c.what;
            });
            c.command(s);
        });
        EXPECT_FALSE(m_x->Broken()) << c.what;
        std::vector<ClientWindow> now = hosts::x11::ReadClients(*m_x, m_atoms).windows;
        EXPECT_TRUE(Find(now, survivor[0]) && !Find(now, ids[0])) << c.what;
        EXPECT_TRUE(survivor_client.Running()) << c.what;
    }
}

// Titles of any bytes (zeros, broken UTF-8) and of great length are listed cut to 255 characters
// of code page 1252, and their windows are acted on as any other.
TEST_P(X11OutsideCommandTest, TitlesOfAnyBytesAndLengthAreListedAndActedOn) {
    std::vector<uint32_t> ids = StartClient("window \"x\" at=10,10,200,100 title-bytes=100000\n"
                                            "window \"x\" at=60,60,200,100 title-bytes=300\n"
                                            "window \"x\" at=110,110,200,100 title-bytes=7\n");
    ASSERT_EQ(ids.size(), 3u) << m_client.Errors();
    std::vector<std::string> lines;
    RunCommand(ids, [&](testsupport::InputScript& s) {
        s.Then([&] { lines = testsupport::ListTexts(testsupport::TaskListBox()); });
        s.Key(VK_HOME).ClickItem(CMD_SWITCHTO);
    });
    ASSERT_EQ(lines.size(), 3u);
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    EXPECT_EQ(longest, 255u) << "the long titles cut at 255 characters";
    EXPECT_TRUE(PollUntil([&] {
        std::vector<ClientWindow> now = hosts::x11::ReadClients(*m_x, m_atoms).windows;
        const ClientWindow* active = Find(now, ActiveWindow());
        return active && active->title == lines[0];
    })) << "the window of the first line became active";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11OutsideCommandTest,
                         ::testing::Values(testsupport::WindowManager::Openbox,
                                           testsupport::WindowManager::IceWM),
                         [](const auto& info) { return testsupport::ProgramOf(info.param); });

} // namespace

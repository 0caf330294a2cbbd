// X11NoWindowManagerTest.cpp: Plenwick on an X display where no window manager runs, and where
// the window manager goes, comes, restarts or is replaced while its task list is open: the task
// list shows and takes the keyboard, lists the applications' windows, and its commands act on
// them, checked with xwininfo, xprop and what the test client reports.
#include "tests/support/PlenwickOnX.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <xcb/xcb.h>

namespace {

using testsupport::WindowManager;
using testsupport::XSession;

constexpr int screen_width = 1024, screen_height = 768;

std::string Hex(uint32_t id) {
    std::ostringstream out;
    out << "0x" << std::hex << id;
    return out.str();
}

class X11NoWindowManagerTest : public ::testing::Test {
  protected:
    void StartSession(WindowManager wm) {
        if (std::string missing = XSession::Missing(wm); !missing.empty())
            GTEST_SKIP() << missing;
        std::string why;
        ASSERT_TRUE(m_x.Start(wm, screen_width, screen_height, m_folder.Path(), why)) << why;
    }

    // One run of Plenwick: once its task list is shown, these keys (xdotool's names) through the
    // X server; it ends with 0.
    void Run(const std::vector<std::string>& keys, const std::string& settings = "") {
        testsupport::Process plenwick = m_run.Start(settings);
        ASSERT_NE(m_run.WaitForWindow("Task list"), 0u)
            << "no task list came; Plenwick says: " << plenwick.Errors();
        for (const std::string& key : keys)
            ASSERT_TRUE(m_x.Input({"key", key}));
        EXPECT_EQ(plenwick.WaitFor(), 0) << plenwick.Errors();
    }

    bool Viewable(uint32_t window) const {
        auto info = m_x.Info(window);
        return info && info->viewable;
    }

    // The mark of a window that a task list withdrew, as xprop prints it; "" when none.
    std::string Mark(uint32_t window) const {
        return m_x.Properties(window).Value("_PLENWICK_HIDDEN");
    }

    uint32_t Focus() const {
        uint32_t focus = 0;
        xcb_connection_t* c = xcb_connect(m_x.Display().c_str(), nullptr);
        if (auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
            focus = reply->focus;
            std::free(reply);
        }
        xcb_disconnect(c);
        return focus;
    }

    testsupport::TempFolder m_folder;
    XSession m_x;
    testsupport::PlenwickOnX m_run{m_x, m_folder.Path(), PLENWICK_EXECUTABLE,
                                   PLENWICK_CLIENT_WINDOWS};
};

// Where it is placed, with the keyboard: a key through the X server reaches it, and Minimize all
// then reaches the applications' windows and no other (a window without a name or a class is a
// helper, not an application).
TEST_F(X11NoWindowManagerTest, TheTaskListIsPlacedTakesTheKeysAndListsTheApplications) {
    StartSession(WindowManager::None);
    std::vector<uint32_t> ids = m_run.StartClient("window \"Alpha\" at=10,10,200,100\n"
                                                  "window \"Bravo\" at=300,300,200,100\n");
    ASSERT_EQ(ids.size(), 2u) << m_run.Client().Errors();
    xcb_connection_t* c = xcb_connect(m_x.Display().c_str(), nullptr);
    xcb_window_t helper = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, helper,
                      xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 600, 10, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(c, helper);
    xcb_flush(c);
    ASSERT_TRUE(testsupport::PollUntil([&] { return Viewable(helper); }));

    testsupport::Process plenwick = m_run.Start("Position=100,80");
    uint32_t dialog = m_run.WaitForWindow("Task list");
    ASSERT_NE(dialog, 0u) << plenwick.Errors();
    auto info = m_x.Info(dialog);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->x, 100);
    EXPECT_EQ(info->y, 80);
    EXPECT_TRUE(testsupport::PollUntil([&] { return Focus() == dialog; }))
        << "the focus is " << Hex(Focus());
    ASSERT_TRUE(m_x.Input({"key", "alt+l"})); // Minimize all
    EXPECT_EQ(plenwick.WaitFor(), 0) << plenwick.Errors();
    for (uint32_t id : ids) {
        EXPECT_TRUE(testsupport::PollUntil([&] { return !Viewable(id); })) << Hex(id);
        EXPECT_TRUE(Mark(id).ends_with(", 1")) << "marked as an icon: " << Mark(id);
    }
    EXPECT_TRUE(Viewable(helper));
    EXPECT_EQ(Mark(helper), "");
    xcb_disconnect(c);
}

// The commands act on the windows themselves; what happens to each window is checked.
TEST_F(X11NoWindowManagerTest, CommandsActOnTheWindowsThemselves) {
    StartSession(WindowManager::None);
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> runs; // the keys of each run of Plenwick
        // What the client's windows (Alpha, Bravo, Charlie) are then; "" when it holds.
        std::function<std::string(const std::vector<uint32_t>&)> check;
    };
    auto geometry = [&](uint32_t id) { return m_x.Info(id).value_or(testsupport::XWindowInfo{}); };
    const Case cases[] = {
        {"Tile vertical: side by side over the screen",
         {{"alt+r"}},
         [&](const std::vector<uint32_t>& ids) -> std::string {
             std::vector<testsupport::XWindowInfo> seen;
             for (uint32_t id : ids)
                 seen.push_back(geometry(id));
             std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.x < b.x; });
             int right = 0;
             for (const auto& w : seen) {
                 if (w.x != right || w.y != 0 || w.height != screen_height)
                     return "a window at " + std::to_string(w.x) + "," + std::to_string(w.y);
                 right = w.x + w.width;
             }
             return right == screen_width ? "" : "they end at " + std::to_string(right);
         }},
        {"Minimize all, then Switch to one: it alone comes back where it was, with the focus",
         {{"alt+l"}, {"b", "alt+s"}},
         [&](const std::vector<uint32_t>& ids) -> std::string {
             auto bravo = geometry(ids[1]);
             if (!bravo.viewable || bravo.x != 300 || bravo.y != 300 || Mark(ids[1]) != "")
                 return "Bravo is not back: " + Mark(ids[1]);
             if (Focus() != ids[1])
                 return "the focus is " + Hex(Focus());
             if (Viewable(ids[0]) || Viewable(ids[2]))
                 return "another came back";
             return "";
         }},
        {"Cascade: one size, a step apart, the front window last",
         {{"alt+c"}},
         [&](const std::vector<uint32_t>& ids) -> std::string {
             auto a = geometry(ids[0]), b = geometry(ids[1]), c = geometry(ids[2]);
             std::vector<int> xs = {a.x, b.x, c.x};
             std::sort(xs.begin(), xs.end());
             if (a.width != b.width || b.width != c.width || xs[0] != 0 || xs[1] == xs[0] ||
                 xs[2] - xs[1] != xs[1] - xs[0])
                 return "at " + std::to_string(a.x) + ", " + std::to_string(b.x) + ", " +
                        std::to_string(c.x);
             return "";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> ids = m_run.StartClient("window \"Alpha\" at=10,10,200,100\n"
                                                      "window \"Bravo\" at=300,300,200,100\n"
                                                      "window \"Charlie\" at=600,400,200,100\n");
        ASSERT_EQ(ids.size(), 3u) << m_run.Client().Errors();
        for (const auto& keys : c.runs)
            Run(keys);
        std::string problem;
        EXPECT_TRUE(testsupport::PollUntil([&] {
            problem = c.check(ids);
            return problem.empty();
        })) << problem;
        if (HasFailure())
            break;
    }
}

// End Task sends WM_DELETE_WINDOW as a window manager would: the window may close or refuse; a
// window that does not take it is left alone.
TEST_F(X11NoWindowManagerTest, EndTaskAsksTheWindowsThatTakeTheQuestion) {
    StartSession(WindowManager::None);
    std::vector<uint32_t> ids =
        m_run.StartClient("window \"Alpha\" at=10,10,200,100\n"
                          "window \"Bravo\" at=300,300,200,100 refuse-close\n"
                          "window \"Charlie\" at=600,400,200,100 no-delete\n");
    ASSERT_EQ(ids.size(), 3u) << m_run.Client().Errors();
    testsupport::LineReader said(m_run.Client().Out());
    for (const char* first_letter : {"c", "b", "a"})
        Run({first_letter, "alt+e"});
    std::vector<std::string> lines;
    while (lines.size() < 2)
        if (auto line = said.Next())
            lines.push_back(*line);
        else
            break;
    EXPECT_EQ(lines, (std::vector<std::string>{"refused " + Hex(ids[1]), "closed " + Hex(ids[0])}))
        << "Charlie was not asked, Bravo refused, Alpha closed";
    EXPECT_TRUE(Viewable(ids[1]));
    EXPECT_TRUE(Viewable(ids[2]));
}

// The window manager changes while the task list is open: the task list stays shown where it
// was and takes the keys, and Minimize all acts on the windows through whoever is there then.
TEST_F(X11NoWindowManagerTest, TheTaskListOutlivesAChangeOfWindowManager) {
    struct Case {
        const char* what;
        WindowManager before;
        std::function<bool(XSession&, std::string&)> change;
        bool managed_after; // a window manager runs afterwards
    };
    const Case cases[] = {
        {"openbox --restart", WindowManager::Openbox,
         [](XSession& x, std::string& why) { return x.RestartOpenbox(why); }, true},
        {"openbox killed and started again", WindowManager::Openbox,
         [](XSession& x, std::string& why) {
             x.KillWindowManager();
             return x.StartWindowManager(WindowManager::Openbox, why);
         },
         true},
        {"IceWM replaced by openbox", WindowManager::IceWM,
         [](XSession& x, std::string& why) {
             return x.StartWindowManager(WindowManager::Openbox, why, true);
         },
         true},
        {"openbox killed", WindowManager::Openbox,
         [](XSession& x, std::string&) {
             x.KillWindowManager();
             return true;
         },
         false},
        {"openbox started where none ran", WindowManager::None,
         [](XSession& x, std::string& why) {
             return x.StartWindowManager(WindowManager::Openbox, why);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string missing =
                XSession::Missing(WindowManager::Openbox) + XSession::Missing(c.before);
            !missing.empty())
            GTEST_SKIP() << missing;
        m_x = XSession();
        StartSession(c.before);
        std::vector<uint32_t> ids = m_run.StartClient("window \"Alpha\" at=10,10,200,100\n"
                                                      "window \"Bravo\" at=300,300,200,100\n");
        ASSERT_EQ(ids.size(), 2u) << m_run.Client().Errors();
        testsupport::Process plenwick = m_run.Start("Position=100,80");
        uint32_t dialog = m_run.WaitForWindow("Task list");
        ASSERT_NE(dialog, 0u) << plenwick.Errors();

        std::string why;
        ASSERT_TRUE(c.change(m_x, why)) << why;
        std::optional<testsupport::XWindowInfo> info;
        EXPECT_TRUE(testsupport::PollUntil([&] {
            info = m_x.Info(dialog);
            return info && info->viewable && info->x == 100 && info->y == 80 && Focus() == dialog;
        })) << "the task list is gone, moved or without the keyboard: "
            << (info ? std::to_string(info->x) + "," + std::to_string(info->y) +
                           (info->viewable ? "" : " unmapped")
                     : std::string("gone"))
            << ", the focus is " << Hex(Focus());
        ASSERT_TRUE(plenwick.Running()) << plenwick.Errors();
        ASSERT_TRUE(m_x.Input({"key", "alt+l"})); // Minimize all
        EXPECT_EQ(plenwick.WaitFor(), 0) << plenwick.Errors();
        for (uint32_t id : ids)
            EXPECT_TRUE(testsupport::PollUntil([&] {
                if (!c.managed_after)
                    return !Viewable(id) && Mark(id).ends_with(", 1");
                std::vector<std::string> states = m_x.Properties(id).Items("_NET_WM_STATE");
                return std::find(states.begin(), states.end(), "_NET_WM_STATE_HIDDEN") !=
                       states.end();
            })) << Hex(id)
                << " is not minimised";
        if (HasFailure())
            break;
    }
}

} // namespace

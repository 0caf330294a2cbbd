// OutsidePlanTest.cpp: what the X11 desktop asks the window manager for after a command: the net
// difference between the other clients' windows as mirrored and as the command left their
// stand-ins, each kind of change alone, and whole commands of the program over outside windows.
#include "hosts/x11/OutsidePlan.h"

#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "tests/support/InputScript.h"
#include "tests/support/ProgramRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using desktop::OutsideWindow;
using hosts::x11::OutsidePlan;
using hosts::x11::PlanOutside;
using Ids = std::vector<uint32_t>;

// Three windows of three programs, bottom first.
std::vector<OutsideWindow> Three() {
    return {
        {1, "One", "A", {0, 0, 200, 100}, false, false, false, 0, 11, "A"},
        {2, "Two", "B", {50, 50, 250, 150}, false, false, false, 0, 12, "B"},
        {3, "Three", "C", {100, 100, 300, 200}, false, false, false, 0, 13, "C"},
    };
}

TEST(OutsidePlanTest, EachChangeBecomesItsStep) {
    struct Case {
        const char* what;
        std::function<void(std::vector<OutsideWindow>&, uint32_t&)> change;
        std::function<void(const OutsidePlan&)> check;
    };
    const Case cases[] = {
        {"nothing", [](auto&, uint32_t&) {}, [](const OutsidePlan& p) { EXPECT_TRUE(p.Empty()); }},
        {"hidden", [](auto& w, uint32_t&) { w[1].hidden = true; },
         [](const OutsidePlan& p) {
             EXPECT_EQ(p.hide, Ids{2});
             EXPECT_TRUE(p.restack.empty()) << "the others keep their order";
         }},
        {"minimised and moved while minimised",
         [](auto& w, uint32_t&) {
             w[0].minimized = true;
             w[0].rect = {5, 5, 205, 105};
         },
         [](const OutsidePlan& p) {
             EXPECT_EQ(p.minimize, Ids{1});
             EXPECT_TRUE(p.move.empty()) << "it moves when it comes back";
         }},
        {"moved",
         [](auto& w, uint32_t&) {
             w[2].rect = {0, 0, 320, 240};
         },
         [](const OutsidePlan& p) {
             ASSERT_EQ(p.move.size(), 1u);
             EXPECT_EQ(p.move[0].first, 3u);
             EXPECT_EQ(p.move[0].second, (desktop::Box{0, 0, 320, 240}));
         }},
        {"on top", [](auto& w, uint32_t&) { w[0].topmost = true; },
         [](const OutsidePlan& p) { EXPECT_EQ(p.above, Ids{1}); }},
        {"brought to the front and activated",
         [](auto& w, uint32_t& active) {
             std::rotate(w.begin(), w.begin() + 1, w.end());
             active = 1;
         },
         [](const OutsidePlan& p) {
             EXPECT_EQ(p.restack, (Ids{2, 3, 1}));
             EXPECT_EQ(p.activate, 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OutsideWindow> now = Three();
        uint32_t active = 3;
        c.change(now, active);
        c.check(PlanOutside(Three(), 3, now, active));
    }
    std::vector<OutsideWindow> minimized = Three();
    minimized[1].minimized = true;
    OutsidePlan back = PlanOutside(minimized, 3, Three(), 3);
    EXPECT_EQ(back.restore, Ids{2});
}

// Runs the program over the windows with the given steps; the plan for what it left.
OutsidePlan PlanAfter(const std::vector<OutsideWindow>& windows,
                      const std::function<void(testsupport::InputScript&)>& steps) {
    testsupport::FreshDesktop fresh(480, desktop::Language::English, true);
    desktop::Desktop& d = fresh.Desk();
    desktop::MirrorOutsideWindows(d, windows, windows.back().id);
    testsupport::WriteIni("[Plenwick]\nShowIcons=0\nShowFullDialog=1\n");
    testsupport::InputScript script(d);
    steps(script);
    EXPECT_EQ(testsupport::RunPlenwick(), 0);
    EXPECT_EQ(script.Remaining(), 0u);
    return PlanOutside(windows, windows.back().id, desktop::OutsideWindowsNow(d),
                       desktop::ActiveOutsideWindow(d));
}

TEST(OutsidePlanTest, ArrangingOnlyTheSelectedWindowsHidesNothingOnTheScreen) {
    // Two of three selected (the front two lines), arranged alone: the third is hidden while
    // they are cascaded and shown again, all within the command.
    OutsidePlan plan = PlanAfter(Three(), [](testsupport::InputScript& s) {
        s.Key(VK_HOME).Shift(VK_DOWN).ClickItem(IDC_ARRANGESELECTED).ClickItem(CMD_CASCADE);
    });
    EXPECT_TRUE(plan.hide.empty());
    EXPECT_TRUE(plan.show.empty());
    Ids moved;
    for (const auto& [id, rect] : plan.move)
        moved.push_back(id);
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (Ids{2, 3}));
}

TEST(OutsidePlanTest, MinimizeAllAndSwitchingToAMinimisedWindow) {
    OutsidePlan all =
        PlanAfter(Three(), [](testsupport::InputScript& s) { s.ClickItem(CMD_MINIMIZEALL); });
    Ids minimized = all.minimize;
    std::sort(minimized.begin(), minimized.end());
    EXPECT_EQ(minimized, (Ids{1, 2, 3}));
    EXPECT_TRUE(all.move.empty());

    std::vector<OutsideWindow> windows = Three();
    windows[0].minimized = true;
    OutsidePlan back = PlanAfter(windows, [](testsupport::InputScript& s) {
        s.Then([] { EXPECT_EQ(testsupport::ListTexts(testsupport::TaskListBox()).back(), "One"); })
            .Key(VK_END)
            .ClickItem(CMD_SWITCHTO);
    });
    EXPECT_EQ(back.restore, Ids{1});
    EXPECT_EQ(back.activate, 1u);
    EXPECT_TRUE(back.move.empty()) << "it comes back where it was";
}

} // namespace

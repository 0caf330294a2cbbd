// X11ChurnTest.cpp: Plenwick started and driven over and over while a client makes and destroys
// windows as fast as it can, with and without a window manager: every run ends by itself with 0
// and says nothing on standard error (no X error reported, no sanitizer's report).
#include "tests/support/PlenwickOnX.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

#include <gtest/gtest.h>

namespace {

using testsupport::WindowManager;

class X11ChurnTest : public ::testing::TestWithParam<WindowManager> {};

std::string WindowManagerName(const ::testing::TestParamInfo<WindowManager>& info) {
    return info.param == WindowManager::None ? "NoWindowManager" : "Openbox";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11ChurnTest,
                         ::testing::Values(WindowManager::None, WindowManager::Openbox),
                         WindowManagerName);

TEST_P(X11ChurnTest, TwoHundredRunsOverChurningWindowsEachEndWellAndQuietly) {
    if (std::string missing = testsupport::XSession::Missing(GetParam()); !missing.empty())
        GTEST_SKIP() << missing;
    testsupport::TempFolder folder;
    testsupport::XSession x;
    std::string why;
    ASSERT_TRUE(x.Start(GetParam(), 1024, 768, folder.Path(), why)) << why;
    testsupport::PlenwickOnX run(x, folder.Path(), PLENWICK_EXECUTABLE, PLENWICK_CLIENT_WINDOWS);
    testsupport::Process churn({PLENWICK_CLIENT_WINDOWS, "--churn"}, {"DISPLAY=" + x.Display()});
    // Tile vertical, Cascade, Minimize all, Cancel, in turn; four runs of them arranging all
    // windows, four arranging only the selected ones (which hides and shows the others).
    const char* const commands[] = {"alt+r", "alt+c", "alt+l", "Escape"};
    constexpr int runs = 200;
    for (int i = 0; i < runs; ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        ASSERT_TRUE(churn.Running()) << "the churning client ended: " << churn.Errors();
        testsupport::Process plenwick = run.Start(i % 8 < 4 ? "" : "ArrangeOnlySelected=1");
        // Its task list may be cancelled at once by a churning window that a window manager
        // activates: then the run has ended by itself, which is as good.
        std::optional<int> code;
        bool shown = testsupport::PollUntil([&] {
            code = plenwick.WaitFor(0);
            return code || x.FindByName("Task list") != 0;
        });
        ASSERT_TRUE(shown) << "no task list came and Plenwick did not end";
        // A key can reach a churning window that has the focus for a moment: it is sent again
        // until the run has ended, within the harness's deadline.
        if (!code)
            testsupport::PollUntil([&] {
                x.Input({"key", commands[i % 4]});
                code = plenwick.WaitFor(200);
                return code.has_value();
            });
        ASSERT_EQ(code, 0) << "the run did not end well: " << plenwick.Errors();
        std::string errors = plenwick.Errors();
        ASSERT_EQ(errors, "");
    }
    EXPECT_TRUE(churn.Running()) << churn.Errors();
}

} // namespace

// X11SessionEndTest.cpp: Exit Windows on a real display: through a session manager of the test's
// own, the clients asked to save may agree (the session ends, they get Die) or one may cancel the
// shutdown (nothing ends and the command returns, as a refusal on Windows 3.x); without a session
// manager nothing ends and standard error says why.
#include "resources/ResourceIds.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/XClientFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::LineReader;

// These tests run a session manager and X clients as processes of their own, fire Exit Windows
// from the test process and judge the outcome by the lines those processes print and by which of
// them still run. The manager comes first, because its address must be in the environment before a
// client joins or the command looks for a session. The fixture keeps the manager and the reader of
// its output, so a test goes on reading where the start left off. The last test starts the whole
// program instead of running the command in the test process.
class X11SessionEndTest : public testsupport::XCommandTest {
  protected:
    // Starts the session manager; its address, empty when it did not start.
    std::string StartSessionManager(const std::vector<std::string>& options = {}) {
        // The options follow the program's name directly, since the manager looks for --hang-up in
        // its first argument only.
        std::vector<std::string> argv = {PLENWICK_SESSION_MANAGER};
        argv.insert(argv.end(), options.begin(), options.end());
        m_manager = testsupport::Process(argv, {});
        m_manager_lines = std::make_unique<LineReader>(m_manager.Out());
        std::string address;
        m_manager_lines->Until([&](const std::string& line) {
            // The prefix is 16 characters long, so "SESSION_MANAGER=local/..." leaves "local/...".
            // Without such a line the address stays empty, which the callers assert against.
            if (line.starts_with("SESSION_MANAGER="))
                address = line.substr(16);
            return !address.empty();
        });
        return address;
    }

    static void ExitWindows(testsupport::InputScript& s) { s.ClickItem(CMD_EXITWINDOWS); }

    testsupport::Process m_manager;
    // Made only once the process exists, hence a pointer; declared after m_manager, it is
    // destroyed before it.
    std::unique_ptr<LineReader> m_manager_lines;
};

TEST_P(X11SessionEndTest, WhenEveryClientAgreesTheSessionEnds) {
    std::string address = StartSessionManager();
    ASSERT_FALSE(address.empty()) << m_manager.Errors();
    // This is for the command, which runs in the test process; the client gets the same address
    // through its own environment list.
    testsupport::ScopedEnv session("SESSION_MANAGER", address.c_str());
    std::vector<uint32_t> ids = StartClient("window \"Agreeable\" at=10,10,200,100\n",
                                            {"--session=agree"}, {"SESSION_MANAGER=" + address});
    ASSERT_EQ(ids.size(), 1u) << m_client.Errors();
    LineReader client(m_client.Out());
    RunCommand(ids, ExitWindows);
    // Until passes over earlier lines such as "registered" and "shutdown". The manager says "die"
    // only when no member is still saving and none has cancelled.
    EXPECT_TRUE(m_manager_lines->Until([](const std::string& l) { return l == "die"; }))
        << m_manager_lines->Transcript();
    EXPECT_TRUE(client.Until([](const std::string& l) { return l == "die"; }))
        << client.Transcript();
    EXPECT_EQ(m_client.WaitFor(), std::optional<int>(0)) << "the client ended with the session";
    // The manager leaves its loop with 0 only after every member has gone, so this also shows that
    // no connection was left open.
    EXPECT_EQ(m_manager.WaitFor(), std::optional<int>(0)) << m_manager_lines->Transcript();
}

TEST_P(X11SessionEndTest, WhenAClientCancelsNothingEnds) {
    std::string address = StartSessionManager();
    ASSERT_FALSE(address.empty()) << m_manager.Errors();
    testsupport::ScopedEnv session("SESSION_MANAGER", address.c_str());
    const std::vector<std::string> env = {"SESSION_MANAGER=" + address};
    std::vector<uint32_t> agreeable =
        StartClient("window \"Agreeable\" at=10,10,200,100\n", {"--session=agree"}, env);
    ASSERT_EQ(agreeable.size(), 1u) << m_client.Errors();
    // The next StartClient puts its process in m_client, so the first client is moved out to keep
    // it running and readable.
    testsupport::Process willing = std::move(m_client);
    LineReader willing_lines(willing.Out());
    std::vector<uint32_t> ids =
        StartClient("window \"Unsaved\" at=60,60,200,100\n", {"--session=refuse"}, env);
    ASSERT_EQ(ids.size(), 1u) << m_client.Errors();
    LineReader refusing_lines(m_client.Out());
    ids.push_back(agreeable[0]);
    RunCommand(ids, ExitWindows);
    EXPECT_TRUE(refusing_lines.Until([](const std::string& l) { return l == "cancelled"; }));
    // "cancelled" comes as soon as one client refuses, but "shutdown-cancelled" only when no
    // member is still saving, so this waits for the whole exchange to finish.
    EXPECT_TRUE(m_manager_lines->Until([](const std::string& l) {
        return l == "shutdown-cancelled";
    })) << m_manager_lines->Transcript();
    EXPECT_TRUE(willing_lines.Until([](const std::string& l) { return l == "shutdown-cancelled"; }))
        << willing_lines.Transcript();
    // Checked after the cancellation has been seen on all sides; any earlier, these would pass
    // before anything could have ended.
    EXPECT_TRUE(willing.Running());
    EXPECT_TRUE(m_client.Running());
    EXPECT_TRUE(m_manager.Running());
}

TEST_P(X11SessionEndTest, WithoutASessionManagerNothingEndsAndStandardErrorSaysWhy) {
    // Null unsets the variable, so a session manager of the desktop that runs the tests is never
    // asked to end.
    testsupport::ScopedEnv no_session("SESSION_MANAGER", nullptr);
    std::vector<uint32_t> ids = StartClient("window \"Busy\" at=10,10,200,100\n");
    ASSERT_EQ(ids.size(), 1u) << m_client.Errors();
    ::testing::internal::CaptureStderr();
    RunCommand(ids, ExitWindows);
    std::string errors = ::testing::internal::GetCapturedStderr();
    // The whole text is compared, so any further output during the command fails the test too.
    EXPECT_EQ(errors, "plenwick: Windows is not ended: no session manager runs (SESSION_MANAGER "
                      "is not set)\n");
    EXPECT_TRUE(m_client.Running());
    // The process could live on without its window, so the window is looked up as well.
    EXPECT_TRUE(m_session.Info(ids[0]).has_value());
}

// A session manager that hangs up on Plenwick in the middle of the exchange ends nothing, and
// Plenwick goes on: libICE's own handler of a broken connection would end the process.
TEST_P(X11SessionEndTest, AManagerThatGoesAwayEndsNothingAndHurtsNothing) {
    std::string address = StartSessionManager({"--hang-up"});
    ASSERT_FALSE(address.empty()) << m_manager.Errors();
    testsupport::ScopedEnv session("SESSION_MANAGER", address.c_str());
    std::vector<uint32_t> ids = StartClient("window \"Busy\" at=10,10,200,100\n");
    ASSERT_EQ(ids.size(), 1u) << m_client.Errors();
    ::testing::internal::CaptureStderr();
    RunCommand(ids, ExitWindows);
    std::string errors = ::testing::internal::GetCapturedStderr();
    // Shows that the connection got as far as registering, so the failure came in mid-exchange and
    // not on connecting.
    EXPECT_TRUE(m_manager_lines->Until([](const std::string& l) { return l == "registered"; }));
    // Only the beginning is compared, because the reason after the last colon may vary.
    EXPECT_TRUE(errors.starts_with("plenwick: Windows is not ended: the session manager cannot be "
                                   "reached: "))
        << errors;
    EXPECT_TRUE(m_client.Running());
}

// Plenwick itself on the display, with no other client's window that could refuse: Exit Windows
// ends the desktop and still asks the session to end.
TEST_P(X11SessionEndTest, WithNoWindowToRefuseTheSessionIsAskedAllTheSame) {
    std::string address = StartSessionManager();
    ASSERT_FALSE(address.empty()) << m_manager.Errors();
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the program starts.
    std::ofstream(m_folder / "WIN.INI") << "[Plenwick]\nShowFullDialog=1\n";
    std::ofstream(m_folder / "exit.txt") << "wait \"Task list\"\nkey Alt+X\n";
    testsupport::Process plenwick({PLENWICK_EXECUTABLE},
                                  {"DISPLAY=" + m_session.Display(), "SESSION_MANAGER=" + address,
                                   "PLENWICK_WININI=" + (m_folder / "WIN.INI").string(),
                                   "PLENWICK_SCRIPT=" + (m_folder / "exit.txt").string(),
                                   "PLENWICK_SCREENSHOT=" + (m_folder / "end.png").string(),
                                   "LC_ALL=C",
                                   "PLENWICK_HOST=", "PLENWICK_DESKTOP=", "PLENWICK_SCREEN="});
    EXPECT_EQ(plenwick.WaitFor(), std::optional<int>(0)) << plenwick.Errors();
    // The manager says "shutdown" for a global request that asks for one, and "checkpoint" for a
    // global save without it.
    EXPECT_TRUE(m_manager_lines->Until([](const std::string& l) { return l == "shutdown"; }))
        << m_manager_lines->Transcript();
}

// Each of the five tests runs once under each window manager, ten runs in all, with the window
// manager's program in the test's name.
INSTANTIATE_TEST_SUITE_P(WindowManagers, X11SessionEndTest,
                         ::testing::Values(testsupport::WindowManager::Openbox,
                                           testsupport::WindowManager::IceWM),
                         [](const auto& info) { return testsupport::ProgramOf(info.param); });

} // namespace

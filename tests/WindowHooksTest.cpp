// WindowHooksTest.cpp: creation hooks (SetWindowsHookEx with WH_CBT): what they see of a new
// window, subclassing and refusing it there, the order of a chain and whose hooks are called.
#include "desktop/kernel/Programs.h"
#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the hooks and the windows' procedures saw, in order.
std::vector<std::string> g_log;
// The hook procedures receive no context of their own, so the handles live here, where each hook
// can hand its own to CallNextHookEx.
HHOOK g_first = 0, g_second = 0;
LRESULT g_answer = 0; // what the newest hook answers
HWND g_seen = 0;      // the window the newest hook saw

void Note(std::string text) {
    g_log.push_back(std::move(text));
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Note("plain WM_NCCREATE");
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Forwards to PlainProc directly, so one WM_NCCREATE to a subclassed window logs two lines, this
// one first.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Note("subclass WM_NCCREATE");
    return CallWindowProc(PlainProc, hwnd, message, wParam, lParam);
}

// Returns whatever the rest of the chain answers. For a creation the code is HCBT_CREATEWND, 3,
// which gives the log line "first 3".
LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    Note("first " + std::to_string(code));
    return CallNextHookEx(g_first, code, wParam, lParam);
}

// The newest hook: looks at the window, subclasses it, passes the call on, then answers.
LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* create = reinterpret_cast<CBT_CREATEWND*>(lParam);
    g_seen = wParam;
    Note("second " + std::to_string(code) + " " + create->lpcs->lpszClass + " " +
         create->lpcs->lpszName + (IsWindow(wParam) ? " exists" : " missing"));
    // The hook runs before WM_NCCREATE is sent, so the replacement procedure already receives that
    // message.
    SetWindowLong(wParam, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
    // The result of the older hooks is dropped, so g_answer alone decides whether the window may
    // be created.
    CallNextHookEx(g_second, code, wParam, lParam);
    return g_answer;
}

class WindowHooksTest : public testsupport::DesktopTest {
  protected:
    WindowHooksTest() {
        // The globals outlive each fixture; a leftover line or a non-zero answer would leak into
        // the next test.
        g_log.clear();
        g_answer = 0;
        m_task = desktop::CreateSimulatedTask(Desk(), "HOOKS", false);
        Desk().Tasks().Find(m_task)->simulated = false;
        // Make() creates its windows as the current task, which makes m_task the creating task
        // that the hooks are matched against.
        Desk().Tasks().SetCurrent(m_task);
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "Plain";
        RegisterClass(&wc);
    }
    HWND Make() { return CreateWindow("Plain", "Made", WS_POPUP, 0, 0, 50, 50, 0, 0, 0, nullptr); }

    HTASK m_task = 0;
};

TEST_F(WindowHooksTest, NewestHookSeesTheWindowFirstAndMaySubclassIt) {
    g_first = SetWindowsHookEx(WH_CBT, FirstHook, 0, m_task);
    g_second = SetWindowsHookEx(WH_CBT, SecondHook, 0, m_task);
    ASSERT_NE(g_first, 0u);
    ASSERT_NE(g_second, 0u);
    HWND made = Make();
    ASSERT_NE(made, 0);
    // SecondHook notes its line before it passes the call on, so it precedes "first 3"; the two
    // WM_NCCREATE lines follow once the whole chain has answered.
    EXPECT_EQ(g_log, (std::vector<std::string>{"second 3 Plain Made exists", "first 3",
                                               "subclass WM_NCCREATE", "plain WM_NCCREATE"}));
    EXPECT_EQ(GetWindowLong(made, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(SubclassProc));

    // Unhooked, a hook is called no more, and the chain closes over the gap.
    EXPECT_TRUE(UnhookWindowsHookEx(g_second));
    EXPECT_FALSE(UnhookWindowsHookEx(g_second));
    g_log.clear();
    Make();
    // With SecondHook gone nothing subclasses the new window, so only the class's own procedure
    // logs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first 3", "plain WM_NCCREATE"}));
    EXPECT_TRUE(UnhookWindowsHookEx(g_first));
}

TEST_F(WindowHooksTest, AnswerOtherThanZeroRefusesTheWindow) {
    g_second = SetWindowsHookEx(WH_CBT, SecondHook, 0, m_task);
    g_answer = 1;
    EXPECT_EQ(Make(), 0);
    // The refusal comes before any message reaches the window procedure, hence no WM_NCCREATE
    // line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"second 3 Plain Made exists"}));
    // The same handle was logged as "exists" inside the hook, so the refused window has been
    // destroyed since.
    EXPECT_FALSE(IsWindow(g_seen));
    UnhookWindowsHookEx(g_second);
}

TEST_F(WindowHooksTest, OnlyHooksOfTheCreatingTaskOrOfEveryTaskAreCalled) {
    HTASK other = desktop::CreateSimulatedTask(Desk(), "OTHER", false);
    HTASK ended = desktop::CreateSimulatedTask(Desk(), "ENDED", false);
    struct Case {
        HTASK task;
        bool called;
    };
    // Task 0 stands for every task.
    for (Case c : {Case{m_task, true}, Case{0, true}, Case{other, false}, Case{ended, false}}) {
        g_log.clear();
        g_first = SetWindowsHookEx(WH_CBT, FirstHook, 0, c.task);
        ASSERT_NE(g_first, 0u);
        Desk().Tasks().Find(ended)->ended = true;
        Make();
        // The log is not empty even when the hook is skipped: PlainProc then puts "plain
        // WM_NCCREATE" at the front.
        EXPECT_EQ(g_log.front() == "first 3", c.called) << "hook of task " << c.task;
        UnhookWindowsHookEx(g_first);
    }
}

TEST_F(WindowHooksTest, HooksThatNeverRunAreRefused) {
    constexpr int WH_KEYBOARD = 2;
    // Each of these three calls spoils one argument of an otherwise accepted call: the hook type,
    // the procedure, the task.
    EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, FirstHook, 0, m_task), 0u);
    EXPECT_EQ(SetWindowsHookEx(WH_CBT, nullptr, 0, m_task), 0u);
    EXPECT_EQ(SetWindowsHookEx(WH_CBT, FirstHook, 0, 0x7777), 0u); // no such task
    EXPECT_EQ(CallNextHookEx(0x7777, HCBT_CREATEWND, 0, 0), 0);
}

} // namespace

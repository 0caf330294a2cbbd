// MainLoopTest.cpp: the program's start, its passes and its end, with the dialog scripted.
#include "shell/MainLoop.h"

#include "appearance/Ctl3dBinding.h"
#include "appearance/DlgElement.h"
#include "appearance/ProgramInstance.h"
#include "desktop/kernel/Programs.h"
#include "model/TaskList.h"
#include "resources/ModuleResources.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "shell/TaskListDialog.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/InputScript.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

std::span<const uint8_t> Resources() {
    return {PlenwickResourceData, PlenwickResourceSize};
}

// The dialog of each pass, played by a list of routines; each returns the command it "closed"
// with. More passes than routines fail the test.
struct ScriptedPasses {
    // Both members are static because RunTaskListDialog is a plain function pointer and can carry
    // no state. They outlive a test, so the fixture's constructor clears them.
    static inline std::vector<std::function<int16_t()>> passes;
    static inline size_t shown = 0;
    static int16_t Run() {
        // The check comes before the call, since indexing past the end of the list would be
        // undefined. Returning -1 also ends the program's loop, so one surplus showing fails the
        // test without looping on.
        if (shown >= passes.size()) {
            ADD_FAILURE() << "the list was shown more often than expected";
            return -1;
        }
        // The count goes up before the routine runs, so a program started from inside a routine
        // meets the next entry, not the one still running.
        return passes[shown++]();
    }
};

class MainLoopTest : public testsupport::DesktopTest {
  protected:
    // The script, the hook and Settings are globals shared by the whole test binary, so each test
    // sets them afresh before it runs the program.
    MainLoopTest() {
        ScriptedPasses::passes.clear();
        ScriptedPasses::shown = 0;
        RunTaskListDialog = &ScriptedPasses::Run;
        Settings = DefaultSettings();
    }
    // Puts the real dialog back, or tests that run later in the same process would still call the
    // script.
    ~MainLoopTest() override { RunTaskListDialog = ShowTaskListDialog; }

    int RunPlenwick() { return desktop::RunProgram(Desk(), "PLENWICK", Resources(), WinMain); }

    // Opening the stream truncates the file, so a call replaces the whole ini text. Binary mode
    // keeps the line ends exactly as given.
    void WriteIni(const std::string& text) { std::ofstream(WinIni(), std::ios::binary) << text; }
    std::string ReadIni() {
        std::ifstream in(WinIni(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

int16_t Command(int16_t id) {
    return id;
}

TEST_F(MainLoopTest, TheReshowRule) {
    struct Case {
        bool close_only_if_switching;
        int16_t first;
        size_t passes;
    };
    // With the setting on, 111, 114 and 130 lead to a second pass, while 1, 2, 110 and -1 end
    // after one. With it off, 111 and 114 end at once too.
    const Case cases[] = {
        {true, 111, 2}, {true, 114, 2},  {true, 130, 2},  {true, 1, 1},  {true, 2, 1},
        {true, 110, 1}, {false, 111, 1}, {false, 114, 1}, {true, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        WriteIni(std::string("[Plenwick]\nCloseOnlyIfSwitchingTasks=") +
                 (c.close_only_if_switching ? "1" : "0") + "\n");
        // The second routine returns 2, which ends the loop, so a case that shows the list again
        // stops at two passes. Where one pass is expected it stays unused, and only the count
        // tells the difference.
        ScriptedPasses::passes = {[&] { return Command(c.first); }, [] { return Command(2); }};
        // The constructor runs once per test, not once per case, so the count has to be reset
        // here.
        ScriptedPasses::shown = 0;
        EXPECT_EQ(RunPlenwick(), 0);
        EXPECT_EQ(ScriptedPasses::shown, c.passes);
    }
}

TEST_F(MainLoopTest, AMissingSectionGivesTheDefaultsAndWritesNothing) {
    ScriptedPasses::passes = {[] {
        EXPECT_TRUE(Settings.ShowIcons);
        EXPECT_TRUE(Settings.UsePatternInDialogs);
        EXPECT_STREQ(PatternName, "DlgPattern");
        EXPECT_EQ(Settings.TasksInListbox1, 5);
        EXPECT_EQ(Settings.HistoryLength, 8);
        EXPECT_FALSE(SavedPosition.valid);
        return Command(2);
    }};
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_FALSE(std::filesystem::exists(WinIni()));
}

TEST_F(MainLoopTest, PositionIsWrittenOnlyAfterAShowingWhenAsked) {
    WriteIni("[Plenwick]\nSavePosition=1\nPosition=5,6\n");
    ScriptedPasses::passes = {[] {
        SavedPosition = {-4, 120, true}; // as the dialog records it when destroyed
        return Command(2);
    }};
    RunPlenwick();
    EXPECT_NE(ReadIni().find("Position=-4,120"), std::string::npos);
    // No showing succeeded: the position is left as it was.
    WriteIni("[Plenwick]\nSavePosition=1\nPosition=5,6\n");
    ScriptedPasses::passes = {[] { return Command(-1); }};
    // Without this reset the second run would start at index 1 of a list with one routine and fail
    // as a surplus showing.
    ScriptedPasses::shown = 0;
    RunPlenwick();
    EXPECT_NE(ReadIni().find("Position=5,6"), std::string::npos);
}

TEST_F(MainLoopTest, PatternFollowsTheSettingAtEveryPass) {
    WriteIni("[Plenwick]\nUsePatternInDialogs=0\n");
    ScriptedPasses::passes = {[] {
        EXPECT_STREQ(PatternName, "");
        return Command(2);
    }};
    RunPlenwick();
}

TEST_F(MainLoopTest, CurrentTwinsPersistAcrossPasses) {
    WriteIni("[Plenwick]\nCloseOnlyIfSwitchingTasks=1\n");
    // The first pass changes only the current value. The second must still see it, while the
    // stored setting keeps its own value, false.
    ScriptedPasses::passes = {[] {
                                  CurrentShowInvisible = true; // check box 120 ticked
                                  return Command(CMD_MINIMIZE);
                              },
                              [] {
                                  EXPECT_TRUE(CurrentShowInvisible);
                                  EXPECT_FALSE(Settings.ShowInvisible);
                                  return Command(2);
                              }};
    RunPlenwick();
    // Proves that the second routine ran at all; otherwise its expectations could be skipped
    // without a failure.
    EXPECT_EQ(ScriptedPasses::shown, 2u);
}

TEST_F(MainLoopTest, UseCtl3dOffNeverLoadsTheLibrary) {
    WriteIni("[Plenwick]\nUseCtl3D=0\n");
    ScriptedPasses::passes = {[] {
        EXPECT_FALSE(Ctl3dInUse);
        EXPECT_EQ(Ctl3dModule, 0);
        return Command(2);
    }};
    RunPlenwick();
}

TEST_F(MainLoopTest, ASecondInstanceEndsAtOnceAndTouchesNothing) {
    WriteIni("[Plenwick]\nShowIcons=0\n");
    auto before = std::filesystem::last_write_time(WinIni());
    // Starts at -1 so that the 0 expected below can only come from the nested run.
    int nested = -1;
    HINSTANCE outer = 0;
    ScriptedPasses::passes = {[&] {
        outer = HInstance;
        // The second instance must not show its list: a pass more fails the test.
        nested = desktop::RunProgram(desktop::Desktop::The(), "PLENWICK", Resources(), WinMain);
        EXPECT_EQ(HInstance, outer); // the first instance's own data is as it was
        return Command(2);
    }};
    EXPECT_EQ(RunPlenwick(), 0);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(std::filesystem::last_write_time(WinIni()), before);
}

TEST_F(MainLoopTest, RunShowsTheRunDialogWhileTheSelectionIsHeld) {
    WriteIni("[Plenwick]\nCloseOnlyIfSwitchingTasks=1\n");
    testsupport::InputScript script(Desk());
    script
        .Then([] {
            char caption[64] = {};
            GetWindowText(GetActiveWindow(), caption, sizeof caption);
            EXPECT_STREQ(caption, "Run");
            EXPECT_EQ(Selection.count, 1); // released only once the dialog has closed
        })
        .Key(VK_ESCAPE);
    ScriptedPasses::passes = {[] {
                                  // The routine stands in for the dialog and hands over an array
                                  // made with new[]. The program has to release it after the Run
                                  // dialog, which the second pass checks through the count.
                                  Selection.values = new int16_t[1]{0};
                                  Selection.count = 1;
                                  return Command(CMD_RUN);
                              },
                              [] {
                                  EXPECT_EQ(Selection.count, 0);
                                  return Command(2);
                              }};
    EXPECT_EQ(RunPlenwick(), 0);
    // An empty script shows that the Run dialog really opened and took the Escape key.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(ScriptedPasses::shown, 2u); // Run keeps the list when it closes only on switching
}

TEST_F(MainLoopTest, RunningOutOfMemoryShowsTheSystemModalBoxAndEndsWith203) {
    testsupport::InputScript script(Desk());
    script.Key(VK_RETURN); // answers the box
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // which does not convert to a function returning int16_t.
    ScriptedPasses::passes = {[]() -> int16_t { throw std::bad_alloc(); }};
    EXPECT_EQ(RunPlenwick(), 203);
    EXPECT_EQ(script.Remaining(), 0u);
}

} // namespace

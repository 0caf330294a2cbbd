// ProgramRun.h: the whole program run on a test desktop, and what a test reads off its task
// list dialog, its list box, its popup menu and WIN.INI while the program runs or after it ends.
//
//   FreshDesktop fresh;
//   BuildApps("task t module=EDIT\nwindow w task=t title=\"Letter\"\n");
//   InputScript script(fresh.Desk());
//   script.Then([] { EXPECT_EQ(ListTexts(TaskListBox()), ...); }).Key(VK_ESCAPE);
//   EXPECT_EQ(RunPlenwick(), 0);
//
// The program's edition is the one the test executable links (files with "German" in their
// name link the German resources).
#pragma once

#include "platform/Windows.h"
#include "tests/support/DesktopTest.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A fresh desktop (VGA, or another screen height; the system's texts in English, or another
// language; built-in or rootless) with its own WIN.INI, current for its lifetime: one for each
// case of a table.
class FreshDesktop {
  public:
    explicit FreshDesktop(int16_t screen_height = 480,
                          desktop::Language language = desktop::Language::English,
                          bool rootless = false);
    desktop::Desktop& Desk() { return m_scope.GetDesktop(); }

  private:
    TempFolder m_folder;
    desktop::DesktopScope m_scope;
};

// The applications of a description, built on the current desktop.
desktop::BuiltDesktop BuildApps(std::string_view text);

// Runs the program's entry as the task PLENWICK on the current desktop; its exit code.
int RunPlenwick();

// Makes the current desktop's current task Plenwick as its entry leaves things before a dialog
// opens: its module loaded (HInstance, no previous instance), the frame brushes and the
// DlgElement class in place. For tests that open one of its dialogs on their own.
void EnterPlenwick();

// The current desktop's WIN.INI.
void WriteIni(const std::string& text);
std::string ReadIni();
// A key's value in [Plenwick] as the file holds it; nothing when the key is absent.
std::optional<std::string> IniValue(const std::string& key);

// The task list dialog, known by its caption among the top-level windows; 0 when none is open.
HWND OpenTaskList();
// Its list box (control 100).
HWND TaskListBox();

// The texts of a text-form list box's items, in order.
std::vector<std::string> ListTexts(HWND box);
// The selected lines of a list box, ascending.
std::vector<int> SelectedLines(HWND box);
// The middle of a line of a list box, in screen coordinates.
POINT LinePoint(HWND box, int line);
// How many whole lines the list box's client area shows.
int VisibleLines(HWND box);

// The window a line of the task list's list box stands for; 0: none.
HWND LineWindow(HWND box, int line);
// A pixel of a line of the task list's list box (x, y from the line's top left corner), as its
// window shows it: on the screen, or on its surface on a rootless desktop; CLR_INVALID outside.
COLORREF LinePixel(HWND box, int line, int x, int y);
// A 32 x 32 icon as 0xAARRGGBB words, rows top first: opaque where it shows, 0 elsewhere.
using IconPixels = std::vector<uint32_t>;
// The system's icon that a line shows for a window that has none.
IconPixels SystemIconPixels();
// Where a line's icon, as the task list draws it (3 pixels from the line's left edge, 1 from its
// top, no invisible windows shown), differs from the opaque pixels of this one; "" where nowhere.
std::string LineIconDifference(HWND box, int line, const IconPixels& expected);

// The levels of the popup menu being tracked, the innermost first; empty when none is open.
std::vector<HWND> OpenMenuWindows();
// The menu that a popup menu window shows.
HMENU MenuOfWindow(HWND popup);

// A message box's caption and text (the static with id 0xFFFF).
std::string CaptionOf(HWND window);
std::string MessageTextOf(HWND box);

} // namespace testsupport

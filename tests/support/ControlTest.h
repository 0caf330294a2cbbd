// ControlTest.h: the fixture of the control tests: a task of the test's own, running its messages
// itself, with a popup parent window whose procedure the test supplies to see what controls send.
#pragma once

#include "desktop/gdi/Region.h"
#include "tests/support/DesktopTest.h"

namespace testsupport {

class ControlTest : public DesktopTest {
  protected:
    // Registers parent_class with proc and one LONG_PTR of window words (see AttachLog) and
    // makes a visible 400 × 300 parent of it; m_font is Helv 8 pt, as dialogs use.
    ControlTest(const char* task_name, const char* parent_class, WNDPROC proc);
    ~ControlTest() override;

    // The parent's procedure finds the test's log in its window word 0.
    void AttachLog(void* log);

    // Handles every message waiting, as a message loop would.
    void Pump();
    // A key pressed and released, each handled before the next; Shift held around it if asked
    // (key state is read when the key message is handled).
    void Key(WORD vk, uint8_t character = 0, bool shift = false);
    POINT ScreenOf(HWND w, int x, int y);
    // A pixel of a window in its client coordinates, and how many pixels of a box have a colour.
    COLORREF PixelOf(HWND w, int x, int y);
    int CountPixels(HWND w, const desktop::Box& box, COLORREF colour);

    HWND m_parent = 0;
    HFONT m_font = 0;
};

} // namespace testsupport

// ControlTest.cpp: the control tests' parent window and input helpers.
#include "tests/support/ControlTest.h"

#include "desktop/kernel/Programs.h"
#include "desktop/messages/Input.h"
#include "platform/Windows.h"

namespace testsupport {

// Gives control tests a task whose messages the test runs itself, and the means to send keys to it
// and read back pixels. The constructor makes that task current before it creates the parent. Key
// feeds hardware input to the desktop and Pump then hands out the waiting messages, so their
// handling is done when Key returns. ScreenOf turns client points into screen points for PixelOf,
// which CountPixels calls in turn.
ControlTest::ControlTest(const char* task_name, const char* parent_class, WNDPROC proc) {
    HTASK task = desktop::CreateSimulatedTask(Desk(), task_name, false);
    Desk().Tasks().Find(task)->simulated = false; // the test runs this task's messages
    Desk().Tasks().SetCurrent(task);
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    // Room for the pointer that AttachLog stores at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = parent_class;
    RegisterClass(&wc);
    m_parent = CreateWindow(parent_class, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0,
                            nullptr);
    m_font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                        VARIABLE_PITCH | FF_SWISS, "Helv");
}

ControlTest::~ControlTest() {
    DeleteObject(m_font);
}

void ControlTest::AttachLog(void* log) {
    SetWindowLong(m_parent, 0, reinterpret_cast<LONG_PTR>(log));
}

void ControlTest::Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ControlTest::Key(WORD vk, uint8_t character, bool shift) {
    if (shift)
        desktop::InputKey(Desk(), VK_SHIFT, true, 0);
    desktop::InputKey(Desk(), vk, true, character);
    // Handled before Shift comes up below, so the press still finds Shift held.
    Pump();
    desktop::InputKey(Desk(), vk, false, character);
    if (shift)
        desktop::InputKey(Desk(), VK_SHIFT, false, 0);
    Pump();
}

POINT ControlTest::ScreenOf(HWND w, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(w, &p);
    return p;
}

COLORREF ControlTest::PixelOf(HWND w, int x, int y) {
    POINT p = ScreenOf(w, x, y);
    return Desk().Gdi().Screen().Pixel(p.x, p.y);
}

int ControlTest::CountPixels(HWND w, const desktop::Box& box, COLORREF colour) {
    int n = 0;
    // Right and bottom are excluded: a box from (0, 0) to (10, 5) covers 50 pixels.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += PixelOf(w, x, y) == colour;
    return n;
}

} // namespace testsupport

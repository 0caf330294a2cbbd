// WindowProgram.h: the body of the small programs that tests run on a desktop: one visible window
// of a class of their own, and the message loop until WM_QUIT.
#pragma once

#include "platform/Windows.h"

namespace testsupport {

// Returns the WM_QUIT's wParam.
inline WPARAM RunWindowProgram(HINSTANCE instance, const char* name, WNDPROC proc, RECT frame,
                               UINT class_style = 0) {
    WNDCLASS wc{};
    wc.style = class_style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    HWND hwnd =
        CreateWindow(name, name, WS_OVERLAPPEDWINDOW, frame.left, frame.top,
                     static_cast<int16_t>(frame.right - frame.left),
                     static_cast<int16_t>(frame.bottom - frame.top), 0, 0, instance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

} // namespace testsupport

// ModalLoop.cpp: the nested message loop.
#include "desktop/messages/ModalLoop.h"

namespace desktop {

LRESULT ModalLoop::Exec() {
    MSG msg;
    while (!m_done) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            m_quit_seen = true;
            // GetMessage has already consumed the quit flag, so it is raised again with the same
            // exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (m_filter && m_filter(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return m_result;
}

// Only marks the end: the message being handled still finishes before Exec returns.
void ModalLoop::Done(LRESULT result) {
    m_result = result;
    m_done = true;
}

} // namespace desktop

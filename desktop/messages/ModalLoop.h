// ModalLoop.h: the nested message loop that dialogs, popup menus and message boxes run in.
#pragma once

#include "platform/User.h"

#include <functional>

namespace desktop {

class Desktop;

// A modal loop is an object with a result: Exec() gets and dispatches the current task's
// messages until Done(result) is called, checked before each message, then returns the result.
// A message the filter handles (returns true for) is not translated or dispatched.
class ModalLoop {
  public:
    using Filter = std::function<bool(MSG&)>;

    explicit ModalLoop(Filter filter = {}) : m_filter(std::move(filter)) {}
    LRESULT Exec();
    void Done(LRESULT result);
    bool IsDone() const { return m_done; }
    // A WM_QUIT seen by the loop is put back for the loop outside it, as Windows does.
    bool QuitSeen() const { return m_quit_seen; }

  private:
    Filter m_filter;
    bool m_done = false;
    bool m_quit_seen = false;
    LRESULT m_result = 0;
};

} // namespace desktop

// Task.h: tasks (running programs) with their module name and message queue.
#pragma once

#include "platform/Types.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

class Desktop;

struct Task {
    HTASK handle = 0;
    std::string module_name; // upper case, as the module table knows it
    HINSTANCE instance = 0;
    bool dos_program = false; // runs under WINOLDAP
    bool simulated = false;   // an application of the desktop description, answered in-process
    bool outside = false;     // a program outside the desktop (an X client), its windows stand-ins
    bool refuses_end_session = false; // answers FALSE to WM_QUERYENDSESSION
    std::deque<MSG> queue;            // posted messages, oldest first
    bool quit_posted = false;
    int quit_code = 0;
    bool ended = false; // TerminateApp or end of its entry: no more messages
};

class TaskTable {
  public:
    HTASK Create(Desktop& desktop, std::string module_name, HINSTANCE instance);
    void Remove(Desktop& desktop, HTASK handle);
    Task* Find(HTASK handle);
    // The running tasks, oldest first.
    std::vector<HTASK> All() const { return m_order; }
    // A running task whose module has this name, other than the one given; 0 when none.
    HTASK OtherWithModule(const std::string& module_name, HTASK except) const;

    HTASK Current() const { return m_current; }
    void SetCurrent(HTASK task) { m_current = task; }

  private:
    std::unordered_map<HTASK, Task> m_tasks;
    std::vector<HTASK> m_order; // creation order
    HTASK m_current = 0;        // the task whose code runs now
};

} // namespace desktop

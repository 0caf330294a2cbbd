// Messaging.h: delivering messages: sending, posting, the queues of the tasks.
#pragma once

#include "platform/User.h"

namespace desktop {

class Desktop;

// Calls the window procedure with the window's task as the current task; 0 for a bad window.
LRESULT SendTo(Desktop& desktop, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool PostTo(Desktop& desktop, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the other tasks (the simulated applications and the system) run until they are idle:
// their posted messages are dispatched and their windows painted. Windows 3.x did this
// whenever a task waited for a message.
void RunOtherTasks(Desktop& desktop);

// Paints every window of every task (the system's and the current task's too) that has
// something to repaint, as each task would when it next waited for a message.
void PaintEveryTask(Desktop& desktop);

// Removes the next message for the current task that matches the filter; false when none.
// Paint messages are made when nothing else is queued.
bool TakeMessage(Desktop& desktop, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);

} // namespace desktop

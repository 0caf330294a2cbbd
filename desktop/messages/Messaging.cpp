// Messaging.cpp: sending and posting messages, the task queues and the message loop calls.
#include "desktop/messages/Messaging.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/messages/Input.h"
#include "desktop/windows/Invalidation.h"

namespace desktop {

namespace {
// Switches the current task for the length of a call into another task's code.
class TaskSwitch {
  public:
    // Remembers the task that is current now; the destructor puts it back on every way out of the
    // scope, so nested switches unwind in order.
    TaskSwitch(Desktop& desktop, HTASK task)
        : m_tasks(desktop.Tasks()), m_previous(m_tasks.Current()) {
        m_tasks.SetCurrent(task);
    }
    ~TaskSwitch() { m_tasks.SetCurrent(m_previous); }
    // A copy would restore the old task a second time, possibly in the middle of another switch.
    TaskSwitch(const TaskSwitch&) = delete;
    TaskSwitch& operator=(const TaskSwitch&) = delete;

  private:
    TaskTable& m_tasks;
    HTASK m_previous;
};
} // namespace

LRESULT SendTo(Desktop& desktop, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return 0;
    // The procedure and the task are read before the call, because the procedure may destroy the
    // window. A window without a task runs under the caller's.
    WNDPROC proc = w->proc ? w->proc : DefWindowProc;
    TaskSwitch in(desktop, w->task ? w->task : desktop.Tasks().Current());
    return proc(hwnd, message, wParam, lParam);
}

static MSG MakeMsg(Desktop& desktop, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Time and cursor position are stamped when the message is made, so a posted message keeps
    // those of its posting however long it waits.
    MSG msg{hwnd, message, wParam, lParam, desktop.Time(), desktop.Windows().cursor};
    return msg;
}

bool PostTo(Desktop& desktop, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a window the message goes to the current task's own queue. A missing window or an
    // ended task makes the post fail.
    HTASK target = desktop.Tasks().Current();
    if (hwnd) {
        Window* w = desktop.Windows().Find(hwnd);
        if (!w)
            return false;
        target = w->task;
    }
    Task* task = desktop.Tasks().Find(target);
    if (!task || task->ended)
        return false;
    task->queue.push_back(MakeMsg(desktop, hwnd, message, wParam, lParam));
    return true;
}

// Paints every window of a task that needs it. A window procedure that does not validate its
// window is validated for it, so that painting always ends.
static bool PaintTask(Desktop& desktop, HTASK task) {
    bool painted = false;
    // Validation below does not help against two windows that keep invalidating each other, so the
    // number of paints is bounded as well.
    for (int guard = 0; guard < 10000; ++guard) {
        HWND hwnd = FindWindowToPaint(desktop, task);
        if (!hwnd)
            break;
        SendTo(desktop, hwnd, WM_PAINT, 0, 0);
        if (Window* w = desktop.Windows().Find(hwnd);
            w && FindWindowToPaint(desktop, task) == hwnd) {
            // Being found again straight after WM_PAINT means that the window still asks for
            // painting. Both marks are cleared, or the same window would come up on each pass.
            w->update.Clear();
            w->frame_pending = false;
        }
        painted = true;
    }
    return painted;
}

void PaintEveryTask(Desktop& desktop) {
    PaintTask(desktop, 0);
    for (HTASK task : desktop.Tasks().All())
        PaintTask(desktop, task);
}

void RunOtherTasks(Desktop& desktop) {
    TaskTable& tasks = desktop.Tasks();
    HTASK current = tasks.Current();
    // Bounded: two applications that keep posting to each other must not hang the desktop.
    for (int round = 0; round < 1000; ++round) {
        bool progress = PaintTask(desktop, 0);
        for (HTASK handle : tasks.All()) {
            Task* task = tasks.Find(handle);
            // The current task is passed over: its messages wait for its own loop to take them.
            if (!task || handle == current || !task->simulated || task->ended)
                continue;
            // DispatchMessage does not switch tasks as SendTo does, so the switch is made here for
            // the whole run of messages.
            TaskSwitch in(desktop, handle);
            // The task is looked up again for each message, because the code just dispatched may
            // have ended it.
            while (Task* t = tasks.Find(handle)) {
                if (t->queue.empty())
                    break;
                // Copied and removed before dispatch, as the procedure may itself change this
                // queue. The key state is noted first, so that GetKeyState inside the procedure
                // agrees with the message.
                MSG msg = t->queue.front();
                t->queue.pop_front();
                NoteKeyMessageTaken(desktop, msg);
                DispatchMessage(&msg);
                progress = true;
            }
            progress |= PaintTask(desktop, handle);
        }
        // One quiet round is needed to stop: a later task may have posted to one that had already
        // had its turn.
        if (!progress)
            return;
    }
}

static bool Matches(const MSG& msg, HWND hwnd, UINT first, UINT last) {
    // A window filter also lets through messages for the window's descendants.
    if (hwnd && msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd))
        return false;
    if (first == 0 && last == 0)
        return true;
    return msg.message >= first && msg.message <= last;
}

bool TakeMessage(Desktop& desktop, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove) {
    Task* task = desktop.Tasks().Find(desktop.Tasks().Current());
    if (!task)
        return false;
    // The order of the three sources is the rule here: queued messages first, then WM_QUIT, then
    // painting. Messages that fail the filter stay queued in their order.
    for (auto it = task->queue.begin(); it != task->queue.end(); ++it) {
        if (!Matches(*it, hwnd, first, last))
            continue;
        msg = *it;
        if (remove) {
            task->queue.erase(it);
            NoteKeyMessageTaken(desktop, msg);
        }
        return true;
    }
    // WM_QUIT passes any filter, so a loop that waits for one kind of message still learns that it
    // should end. When only peeked at, it stays pending.
    if (task->quit_posted) {
        msg = MakeMsg(desktop, 0, WM_QUIT, static_cast<WPARAM>(task->quit_code), 0);
        if (remove)
            task->quit_posted = false;
        return true;
    }
    bool wants_paint = (first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last);
    if (wants_paint) {
        HWND paint = FindWindowToPaint(desktop, task->handle);
        if (paint && (!hwnd || paint == hwnd || IsChild(hwnd, paint))) {
            // Made from the window's state and not from the queue, so removing it changes nothing:
            // it comes again until the window no longer needs painting.
            msg = MakeMsg(desktop, paint, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

} // namespace desktop

using namespace desktop;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendTo(Desktop::The(), hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostTo(Desktop::The(), hwnd, message, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostAppMessage(HTASK task, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& d = Desktop::The();
    Task* t = d.Tasks().Find(task);
    if (!t || t->ended)
        return FALSE;
    // Carries no window, so DispatchMessage ignores it; the receiving task has to recognise it in
    // its message loop.
    t->queue.push_back(MSG{0, message, wParam, lParam, d.Time(), d.Windows().cursor});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Desktop& d = Desktop::The();
    if (Task* t = d.Tasks().Find(d.Tasks().Current())) {
        // Kept as a flag and not queued, so matching messages already waiting are delivered first.
        // A second call before WM_QUIT is taken only replaces the exit code.
        t->quit_posted = true;
        t->quit_code = exitCode;
    }
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    Desktop& d = Desktop::The();
    // What arrives during the wait may not match the filter, so the other tasks run and the queue
    // is searched again after each wait.
    for (;;) {
        RunOtherTasks(d);
        if (TakeMessage(d, *msg, hwnd, first, last, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        d.WaitForInput("GetMessage");
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    Desktop& d = Desktop::The();
    if (!(flags & PM_NOYIELD))
        RunOtherTasks(d);
    return TakeMessage(d, *msg, hwnd, first, last, (flags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    Desktop& d = Desktop::The();
    MSG msg;
    RunOtherTasks(d);
    // Only looks, without removing: the message found here is still there for the next GetMessage.
    if (!TakeMessage(d, msg, 0, 0, 0, false))
        d.WaitForInput("WaitMessage");
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    Desktop& d = Desktop::The();
    uint8_t ch = CharacterOfKey(d, msg->wParam);
    if (ch == 0)
        return FALSE;
    UINT char_message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    Task* t = d.Tasks().Find(d.Tasks().Current());
    if (!t)
        return FALSE;
    // The character comes right after the key, before anything posted later.
    t->queue.push_front(MSG{msg->hwnd, char_message, ch, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

// Calls the procedure under whatever task is current, and quietly drops a message whose window has
// been destroyed since it was posted.
LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    Desktop& d = Desktop::The();
    Window* w = d.Windows().Find(msg->hwnd);
    if (!w)
        return 0;
    WNDPROC proc = w->proc ? w->proc : DefWindowProc;
    return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name)
        return 0;
    WindowManager& wm = Desktop::The().Windows();
    // Names are compared without regard to ASCII case: "Ping" and "PING" share one number, and
    // each new name takes the next one.
    std::string key = UpperAscii(name);
    auto it = wm.registered_messages.find(key);
    if (it != wm.registered_messages.end())
        return it->second;
    UINT number = wm.next_registered_message++;
    wm.registered_messages.emplace(key, number);
    return number;
}

DWORD GetMessagePos() {
    POINT p = Desktop::The().Windows().cursor;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LONG GetMessageTime() {
    return static_cast<LONG>(Desktop::The().Time());
}

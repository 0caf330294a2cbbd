// OutsideWindows.h: the windows of programs outside the desktop (the other clients of the X
// display) standing in the window tree as top-level windows, so that a program lists, arranges
// and switches between them with the same calls and rules as between the desktop's own; and
// what it asked of them that only their programs can do.
#pragma once

#include "desktop/gdi/Region.h"
#include "desktop/outside/OutsideIcons.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace desktop {

class Desktop;

// An outside window as its system shows it.
struct OutsideWindow {
    uint32_t id = 0;        // its id in that system (the X window), never 0
    std::string title;      // code page 1252, at most 255 characters
    std::string class_name; // the class it is listed under (GetClassName)
    Box rect;               // its frame on the screen
    bool minimized = false;
    bool hidden = false; // withdrawn: listed only as invisible
    bool topmost = false;
    uint32_t owner = 0; // the window it belongs to (a dialog's main window); 0: none
    // The program it belongs to, one task each: a process id, or another number that tells
    // programs apart (above 32 bits: no process is known); 0: a task of its own.
    uint64_t process = 0;
    std::string module; // that program's file name, the task's module name

    bool operator==(const OutsideWindow&) const = default;
};

// What a program asked of outside windows that only their own programs can do; the host carries
// it out once the program waits for input.
struct OutsideRequest {
    enum class Kind {
        Close, // WM_CLOSE reached the window (End Task): its program may close it or refuse
        Kill,  // its task was terminated (TerminateApp): the program is to be ended
        // Windows is to end (ExitWindows): the outside session's manager asks the programs, who
        // may save or refuse; the desktop's ExitWindows itself returns as refused.
        EndSession,
    };
    Kind kind = Kind::Close;
    uint32_t id = 0;      // the window; for Kill, one of the task's windows
    uint64_t process = 0; // for Kill: the program (0: unknown)
    bool operator==(const OutsideRequest&) const = default;
};

// Which window of the tree stands for which outside window, the tasks of their programs, their
// icons, and the requests not yet carried out.
class OutsideWindowTable {
  public:
    HWND WindowOf(uint32_t id) const;
    uint32_t IdOf(HWND hwnd) const;
    bool IsOutside(HWND hwnd) const { return IdOf(hwnd) != 0; }
    std::vector<HWND> Windows() const;
    void Add(uint32_t id, HWND hwnd);
    void Remove(HWND hwnd);

    // The task of a program (by a key of its process), and the process of a task (0: unknown).
    HTASK TaskOf(uint64_t program) const;
    uint64_t ProcessOf(HTASK task) const;
    void AddTask(uint64_t program, HTASK task, uint64_t process);
    void RemoveTask(HTASK task);

    void Request(const OutsideRequest& request) { m_requests.push_back(request); }
    // The requests made since they were last taken, oldest first.
    std::vector<OutsideRequest> TakeRequests() { return std::exchange(m_requests, {}); }

    // Their icons, from the source their system gives.
    OutsideIcons& Icons() { return m_icons; }

  private:
    std::unordered_map<uint32_t, HWND> m_windows;
    std::unordered_map<HWND, uint32_t> m_ids;
    std::unordered_map<uint64_t, HTASK> m_tasks; // by program
    std::unordered_map<HTASK, uint64_t> m_processes;
    std::vector<OutsideRequest> m_requests;
    OutsideIcons m_icons;
};

// Brings the outside windows of the window tree to these (the bottom of the stacking order
// first): new ones become top-level windows of their class, owned by the task of their program;
// gone ones are destroyed; the others take their title, frame, states, owner and order. The
// desktop's own top-level windows stay above them, the topmost band above the rest. active (0:
// none) is the outside window that is active when no window of the desktop is. No window paints
// and no message of activation is sent: the outside system shows and activates them.
void MirrorOutsideWindows(Desktop& desktop, const std::vector<OutsideWindow>& windows,
                          uint32_t active);

// The outside windows as the window tree has them now (the bottom of the stacking order first),
// after what a program did to them, and the one that is active (0: none of them): compared with
// what was mirrored, what the host asks their system for.
std::vector<OutsideWindow> OutsideWindowsNow(Desktop& desktop);
uint32_t ActiveOutsideWindow(Desktop& desktop);

// The Kill request for a task of outside windows that is being terminated; nothing for a task
// of the desktop's own.
void RequestOutsideKill(Desktop& desktop, HTASK task);

} // namespace desktop

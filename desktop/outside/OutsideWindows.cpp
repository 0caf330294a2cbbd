// OutsideWindows.cpp: outside windows in the window tree, their window procedure and tasks, and
// the requests for their programs.
#include "desktop/outside/OutsideWindows.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Programs.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/windows/WindowTree.h"
#include "platform/Painting.h"

#include <algorithm>
#include <unordered_set>

namespace desktop {

namespace {

// The class of an outside window whose own class name the system already uses.
constexpr char fallback_class[] = "OutsideWindow";

// A window being destroyed leaves the table; a task whose last window it was ends with it.
void Forget(Desktop& desktop, HWND hwnd) {
    OutsideWindowTable& table = desktop.Outside();
    if (!table.IsOutside(hwnd))
        return;
    table.Icons().Drop(desktop, table.IdOf(hwnd));
    table.Remove(hwnd);
    WindowManager& wm = desktop.Windows();
    HTASK task = wm.Get(hwnd).task;
    for (HWND other : table.Windows())
        if (wm.Find(other) && wm.Get(other).task == task)
            return;
    Task* t = desktop.Tasks().Find(task);
    if (!t || !t->outside || t->ended)
        return; // a terminated task is removed by TerminateApp
    table.RemoveTask(task);
    HINSTANCE instance = t->instance;
    desktop.Tasks().Remove(desktop, task);
    desktop.Modules().Remove(instance);
    desktop.Handles().Release(instance);
}

// Outside windows are drawn and activated by their own system: here they only take what the
// program sends them and hand on what only their program can answer.
LRESULT OutsideWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::The();
    switch (message) {
    case WM_NCPAINT:
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_QUERYENDSESSION:
        // Their programs answer through their session's manager, later: ask once, refuse now.
        desktop.Outside().Request(
            {OutsideRequest::Kind::EndSession, desktop.Outside().IdOf(hwnd), 0});
        return FALSE;
    case WM_CLOSE:
        desktop.Outside().Request({OutsideRequest::Kind::Close, desktop.Outside().IdOf(hwnd), 0});
        return 0;
    case WM_QUERYDRAGICON:
        // Their class has no icon: each window's own is fetched only when something shows it.
        return desktop.Outside().Icons().IconOf(desktop, desktop.Outside().IdOf(hwnd));
    case WM_NCDESTROY:
        Forget(desktop, hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The class registered for a name; a name of the system's own classes gets the fallback class.
std::string ClassFor(Desktop& desktop, const std::string& name) {
    WindowManager& wm = desktop.Windows();
    std::string chosen = name.empty() ? fallback_class : name;
    if (WindowClass* existing = wm.FindClass(chosen, 0)) {
        if (existing->proc == OutsideWindowProc)
            return chosen;
        chosen = fallback_class;
        if (wm.FindClass(chosen, 0))
            return chosen;
    }
    WindowClass cls;
    cls.name = chosen;
    cls.proc = OutsideWindowProc;
    cls.global = true;
    wm.AddClass(std::move(cls));
    return chosen;
}

constexpr DWORD outside_style = WS_OVERLAPPEDWINDOW;

void Apply(Desktop& desktop, Window& w, const OutsideWindow& given) {
    w.title = given.title.substr(0, 255);
    w.style = (w.style & ~(WS_VISIBLE | WS_MINIMIZE)) | (given.hidden ? 0 : WS_VISIBLE) |
              (given.minimized ? WS_MINIMIZE : 0);
    w.ex_style = given.topmost ? (w.ex_style | WS_EX_TOPMOST) : (w.ex_style & ~WS_EX_TOPMOST);
    w.rect = given.rect.ToRect();
    w.client = ClientBoxFor(w.style, w.ex_style, given.rect).ToRect();
    w.normal_rect = w.rect; // also where a minimised one comes back to
    HWND owner = given.owner ? desktop.Outside().WindowOf(given.owner) : 0;
    w.owner = owner != w.handle ? owner : 0;
}

// The task of a window's program, made with its first window.
HTASK TaskFor(Desktop& desktop, const OutsideWindow& given) {
    // Windows of no known program each get a task of their own, keyed apart from processes.
    uint64_t program = given.process ? given.process : (uint64_t{1} << 32) | given.id;
    OutsideWindowTable& table = desktop.Outside();
    if (HTASK task = table.TaskOf(program); task && desktop.Tasks().Find(task))
        return task;
    HTASK task =
        CreateSimulatedTask(desktop, given.module.empty() ? "UNKNOWN" : given.module, false);
    if (Task* t = desktop.Tasks().Find(task))
        t->outside = true;
    table.AddTask(program, task, given.process);
    return task;
}

// Puts the desktop window's children in order: the desktop's own windows above the outside
// ones, each in the topmost band or below it.
void Restack(Desktop& desktop, const std::vector<HWND>& outside_top_first) {
    WindowManager& wm = desktop.Windows();
    std::vector<HWND>& children = wm.Get(wm.DesktopWindow()).children;
    std::unordered_set<HWND> outside(outside_top_first.begin(), outside_top_first.end());
    std::vector<HWND> order;
    for (bool topmost : {true, false}) {
        for (HWND own : children)
            if (!outside.count(own) && wm.Get(own).Topmost() == topmost)
                order.push_back(own);
        for (HWND other : outside_top_first)
            if (wm.Get(other).Topmost() == topmost)
                order.push_back(other);
    }
    children = std::move(order);
}

} // namespace

HWND OutsideWindowTable::WindowOf(uint32_t id) const {
    auto it = m_windows.find(id);
    return it == m_windows.end() ? 0 : it->second;
}

uint32_t OutsideWindowTable::IdOf(HWND hwnd) const {
    auto it = m_ids.find(hwnd);
    return it == m_ids.end() ? 0 : it->second;
}

std::vector<HWND> OutsideWindowTable::Windows() const {
    std::vector<HWND> windows;
    for (const auto& [hwnd, id] : m_ids)
        windows.push_back(hwnd);
    std::sort(windows.begin(), windows.end()); // the same order on every run
    return windows;
}

void OutsideWindowTable::Add(uint32_t id, HWND hwnd) {
    m_windows[id] = hwnd;
    m_ids[hwnd] = id;
}

void OutsideWindowTable::Remove(HWND hwnd) {
    if (auto it = m_ids.find(hwnd); it != m_ids.end()) {
        m_windows.erase(it->second);
        m_ids.erase(it);
    }
}

HTASK OutsideWindowTable::TaskOf(uint64_t program) const {
    auto it = m_tasks.find(program);
    return it == m_tasks.end() ? 0 : it->second;
}

uint64_t OutsideWindowTable::ProcessOf(HTASK task) const {
    auto it = m_processes.find(task);
    return it == m_processes.end() ? 0 : it->second;
}

void OutsideWindowTable::AddTask(uint64_t program, HTASK task, uint64_t process) {
    m_tasks[program] = task;
    m_processes[task] = process;
}

void OutsideWindowTable::RemoveTask(HTASK task) {
    std::erase_if(m_tasks, [task](const auto& entry) { return entry.second == task; });
    m_processes.erase(task);
}

void MirrorOutsideWindows(Desktop& desktop, const std::vector<OutsideWindow>& windows,
                          uint32_t active) {
    OutsideWindowTable& table = desktop.Outside();
    WindowManager& wm = desktop.Windows();
    std::unordered_set<uint32_t> wanted;
    for (const OutsideWindow& given : windows)
        if (given.id)
            wanted.insert(given.id);

    // Gone: destroyed, with the tasks left without windows.
    std::vector<HWND> gone;
    for (HWND hwnd : table.Windows())
        if (!wanted.count(table.IdOf(hwnd)))
            gone.push_back(hwnd);
    for (HWND hwnd : gone)
        DestroyWindowIn(desktop, hwnd);

    // New and known ones, made first and then described, so that owners are found in any order.
    std::vector<HWND> bottom_first;
    for (const OutsideWindow& given : windows) {
        if (!given.id || table.WindowOf(given.id))
            continue;
        HTASK task = TaskFor(desktop, given);
        CreateParams p;
        p.class_name = ClassFor(desktop, given.class_name);
        p.title = "";
        p.style = outside_style;
        p.x = static_cast<int16_t>(given.rect.left);
        p.y = static_cast<int16_t>(given.rect.top);
        p.width = static_cast<int16_t>(given.rect.right - given.rect.left);
        p.height = static_cast<int16_t>(given.rect.bottom - given.rect.top);
        HTASK current = desktop.Tasks().Current();
        desktop.Tasks().SetCurrent(task);
        HWND hwnd = CreateWindowIn(desktop, p);
        desktop.Tasks().SetCurrent(current);
        if (!hwnd)
            continue;
        table.Add(given.id, hwnd);
    }
    for (const OutsideWindow& given : windows)
        if (HWND hwnd = table.WindowOf(given.id); hwnd && wm.Find(hwnd)) {
            Apply(desktop, wm.Get(hwnd), given);
            bottom_first.push_back(hwnd);
        }
    std::vector<HWND> top_first(bottom_first.rbegin(), bottom_first.rend());
    Restack(desktop, top_first);
    if (HWND hwnd = table.WindowOf(active); hwnd && !wm.active) {
        wm.active = hwnd;
        wm.active_task = wm.Get(hwnd).task;
    }
}

std::vector<OutsideWindow> OutsideWindowsNow(Desktop& desktop) {
    OutsideWindowTable& table = desktop.Outside();
    WindowManager& wm = desktop.Windows();
    std::vector<OutsideWindow> now;
    const std::vector<HWND>& tops = wm.Get(wm.DesktopWindow()).children;
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        uint32_t id = table.IdOf(*top);
        if (!id)
            continue;
        const Window& w = wm.Get(*top);
        OutsideWindow o;
        o.id = id;
        o.title = w.title;
        o.class_name = w.window_class ? w.window_class->name : "";
        bool minimized = (w.style & WS_MINIMIZE) != 0;
        // A minimised window's frame is where it comes back to.
        o.rect = Box::From(minimized ? w.normal_rect : w.rect);
        o.minimized = minimized;
        o.hidden = !w.VisibleFlag();
        o.topmost = w.Topmost();
        o.owner = table.IdOf(w.owner);
        o.process = table.ProcessOf(w.task);
        if (const Task* t = desktop.Tasks().Find(w.task))
            o.module = t->module_name;
        now.push_back(std::move(o));
    }
    return now;
}

uint32_t ActiveOutsideWindow(Desktop& desktop) {
    return desktop.Outside().IdOf(desktop.Windows().active);
}

void RequestOutsideKill(Desktop& desktop, HTASK task) {
    OutsideWindowTable& table = desktop.Outside();
    WindowManager& wm = desktop.Windows();
    for (HWND hwnd : table.Windows())
        if (wm.Find(hwnd) && wm.Get(hwnd).task == task) {
            table.Request({OutsideRequest::Kind::Kill, table.IdOf(hwnd), table.ProcessOf(task)});
            return;
        }
}

} // namespace desktop

// SimulatedApps.cpp: the window procedure of simulated applications, and building them.
#include "desktop/scenery/SimulatedApps.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Programs.h"
#include "desktop/scenery/AppIcons.h"
#include "desktop/windows/WindowTree.h"

namespace desktop {

// Window words of a simulated application's window.
constexpr int word_flags = 0;     // behaviour flags below
// Offsets count bytes and each entry is a 16-bit word, so the flags take bytes 0 and 1 and the
// icon handle bytes 2 and 3. That makes the 4 bytes of window_words, which must grow with any new
// entry.
constexpr int word_drag_icon = 2; // the answer to WM_QUERYDRAGICON
constexpr int window_words = 4;
constexpr WORD flag_refuse_close = 1;

// Hidden and minimized windows count too, since only the task is compared. The caller passes the
// window being destroyed as except, so that it cannot keep its own task alive.
static bool TaskHasTopLevelWindows(Desktop& desktop, HTASK task, HWND except) {
    WindowManager& wm = desktop.Windows();
    for (HWND top : wm.Get(wm.DesktopWindow()).children)
        if (top != except && wm.Get(top).task == task)
            return true;
    return false;
}

// One procedure serves all simulated windows. What differs between them comes from the window
// words set by ApplyState and from the Task record; messages not answered here go on to
// DefWindowProc.
static LRESULT SimulatedAppProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::The();
    switch (message) {
    case WM_CLOSE:
        // Returning 0 keeps the message from DefWindowProc, whose answer to WM_CLOSE is to destroy
        // the window.
        if (GetWindowWord(hwnd, word_flags) & flag_refuse_close)
            return 0;
        break;
    case WM_QUERYDRAGICON:
        return GetWindowWord(hwnd, word_drag_icon);
    case WM_QUERYENDSESSION: {
        Task* task = desktop.Tasks().Find(GetWindowTask(hwnd));
        // The answer belongs to the task, so all its windows agree; a task that is not found does
        // not object.
        return task && task->refuses_end_session ? FALSE : TRUE;
    }
    case WM_NCDESTROY: {
        // An application whose last window is gone has ended.
        HTASK task = GetWindowTask(hwnd);
        // A window with a parent skips the test, so destroying a child never marks the task as
        // ended.
        if (!GetParent(hwnd) && !TaskHasTopLevelWindows(desktop, task, hwnd))
            if (Task* t = desktop.Tasks().Find(task))
                t->ended = true;
        break;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Registration and creation both take the name from here, so they cannot disagree. Windows of one
// task described without a class share "SimulatedApp", and with it the icon of the first.
static std::string ClassFor(const WindowDescription& w) {
    return w.class_name.empty() ? "SimulatedApp" : w.class_name;
}

// A built-in picture as an icon of the system's; 0 for a name it does not know.
static HICON MakeAppIcon(Desktop& desktop, const std::string& name) {
    std::optional<IconObject> picture = AppIconPicture(name);
    return picture ? desktop.Gdi().Icons().Add(desktop.Handles(), std::move(*picture)) : 0;
}

// The first window described with a class gives the class its icon.
static void RegisterAppClass(Desktop& desktop, HINSTANCE instance, const std::string& name,
                             const std::string& icon_name) {
    // FindClass may return a class that belongs to another instance; only one of this instance
    // counts as registered. Leaving before the icon is made also avoids adding an icon that no
    // class would use.
    if (WindowClass* c = desktop.Windows().FindClass(name, instance); c && c->instance == instance)
        return;
    HICON icon = icon_name.empty() ? 0 : MakeAppIcon(desktop, icon_name);
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SimulatedAppProc;
    wc.cbWndExtra = window_words;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = name.c_str();
    RegisterClass(&wc);
}

// The task, parent and owner must already exist, which BuildDesktop ensures by checking names
// first. Returns 0 when the window cannot be created.
static HWND CreateAppWindow(Desktop& desktop, const WindowDescription& w, HTASK task,
                            const BuiltDesktop& built) {
    HINSTANCE instance = desktop.Tasks().Find(task)->instance;
    RegisterAppClass(desktop, instance, ClassFor(w), w.icon);
    CreateParams p;
    p.class_name = ClassFor(w);
    p.title = w.title.c_str();
    p.instance = instance;
    // A parent takes precedence: owner and popup are then ignored. Otherwise the same p.parent
    // field carries the owner, and the missing WS_CHILD style tells the two apart.
    if (!w.parent.empty()) {
        p.style = WS_CHILD | WS_BORDER;
        p.parent = built.windows.at(w.parent);
    } else {
        p.style = w.popup ? (WS_POPUP | WS_CAPTION | WS_SYSMENU) : WS_OVERLAPPEDWINDOW;
        p.parent = w.owner.empty() ? 0 : built.windows.at(w.owner);
    }
    // Coordinates are narrowed to 16 bits and wrap, so an x of 40000 becomes -25536.
    p.x = static_cast<int16_t>(w.has_position ? w.x : CW_USEDEFAULT);
    p.y = static_cast<int16_t>(w.has_position ? w.y : CW_USEDEFAULT);
    p.width = static_cast<int16_t>(w.has_position ? w.width : CW_USEDEFAULT);
    p.height = static_cast<int16_t>(w.has_position ? w.height : CW_USEDEFAULT);
    HTASK caller = desktop.Tasks().Current();
    // Code that runs during creation must see the application as the current task. The caller's
    // task is put back afterwards, also when hwnd is 0.
    desktop.Tasks().SetCurrent(task);
    HWND hwnd = CreateWindowIn(desktop, p);
    desktop.Tasks().SetCurrent(caller);
    return hwnd;
}

// The words are set before the window is shown, so messages sent while showing it already find its
// flags and drag icon. A hidden window still gets its words and topmost state. For a child,
// minimized and maximized have no effect; elsewhere minimized wins over maximized.
static void ApplyState(HWND hwnd, const WindowDescription& w, HICON drag_icon) {
    SetWindowWord(hwnd, word_flags, w.close == CloseBehaviour::Refuse ? flag_refuse_close : 0);
    SetWindowWord(hwnd, word_drag_icon, drag_icon);
    if (w.topmost)
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (w.hidden)
        return;
    if (!w.parent.empty())
        ShowWindow(hwnd, SW_SHOWNA);
    else if (w.minimized)
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    else
        ShowWindow(hwnd, w.maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
}

// Creates all tasks first, so a window may name any of them, while owner and parent can only name
// windows described earlier. The first failure returns at once with the line of the window at
// fault; tasks and windows made up to then stay on the desktop.
std::optional<BuiltDesktop> BuildDesktop(Desktop& desktop, const DesktopDescription& description,
                                         DescriptionError& error) {
    BuiltDesktop built;
    for (const TaskDescription& t : description.tasks) {
        HTASK task = CreateSimulatedTask(desktop, t.module, t.dos_program);
        desktop.Tasks().Find(task)->refuses_end_session = t.refuses_end_session;
        built.tasks[t.id] = task;
    }
    for (const WindowDescription& w : description.windows) {
        auto fail = [&](std::string message) {
            error = {w.line, std::move(message)};
            return std::nullopt;
        };
        if (!built.tasks.contains(w.task))
            return fail("unknown task '" + w.task + "'");
        for (const std::string* ref : {&w.owner, &w.parent})
            if (!ref->empty() && !built.windows.contains(*ref))
                return fail("unknown window '" + *ref + "'");
        // Pictures are drawn here only to test the names. Without this check MakeAppIcon would
        // turn an unknown name into 0, and the window would appear without its icon.
        for (const std::string* name : {&w.icon, &w.drag_icon})
            if (!name->empty() && !AppIconPicture(*name))
                return fail("unknown icon '" + *name + "'");
        HWND hwnd = CreateAppWindow(desktop, w, built.tasks[w.task], built);
        if (!hwnd)
            return fail("the window could not be created");
        // Recorded only after creation, so a window cannot name itself as its owner or parent
        // unless an earlier one had the same id.
        built.windows[w.id] = hwnd;
        ApplyState(hwnd, w, w.drag_icon.empty() ? 0 : MakeAppIcon(desktop, w.drag_icon));
    }
    return built;
}

} // namespace desktop

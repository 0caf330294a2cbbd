// WindowTree.cpp: creating and destroying windows and walking the window tree.
#include "desktop/windows/WindowTree.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/messages/Messaging.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/windows/Activation.h"
#include "desktop/windows/DesktopWindowProc.h"
#include "desktop/windows/Invalidation.h"
#include "desktop/windows/WindowPos.h"

#include <algorithm>
#include <cstring>

namespace desktop {

static Desktop& The() {
    return Desktop::The();
}

void CreateDesktopWindow(Desktop& desktop) {
    WindowClass cls;
    cls.name = "#32769"; // the desktop window's class name in Windows 3.x
    cls.proc = DesktopWindowProc;
    cls.background = COLOR_BACKGROUND + 1;
    cls.global = true;
    desktop.Windows().AddClass(std::move(cls));
    HWND handle = desktop.Handles().Allocate(HandleKind::Window);
    Window w;
    w.handle = handle;
    w.window_class = desktop.Windows().FindClass("#32769", 0);
    w.proc = DesktopWindowProc;
    w.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    w.rect = w.client = {0, 0, desktop.Config().screen_width, desktop.Config().screen_height};
    w.created = true;
    desktop.Windows().Add(std::move(w));
    desktop.Windows().SetDesktopWindow(handle);
    InvalidateWholeWindow(desktop, handle);
}

HWND TopLevelOf(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    Window* w = wm.Find(hwnd);
    while (w && w->parent != wm.DesktopWindow() && w->parent != 0)
        w = wm.Find(w->parent);
    return w ? w->handle : 0;
}

std::vector<HWND>& SiblingsOf(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    return wm.Get(wm.Get(hwnd).parent).children;
}

// Where a new top-level window goes when its creator leaves the choice to the system: each one
// a caption lower and to the right of the last, over three quarters of the screen.
static void DefaultPlacement(Desktop& desktop, CreateParams& p) {
    static constexpr int steps = 8;
    int n =
        static_cast<int>(desktop.Windows().Get(desktop.Windows().DesktopWindow()).children.size());
    int offset = (n % steps) * 20;
    int16_t sw = desktop.Config().screen_width, sh = desktop.Config().screen_height;
    if (p.x == CW_USEDEFAULT) {
        p.x = static_cast<int16_t>(offset);
        p.y = static_cast<int16_t>(offset);
    }
    if (p.width == CW_USEDEFAULT) {
        p.width = static_cast<int16_t>(sw * 3 / 4);
        p.height = static_cast<int16_t>(sh * 3 / 4);
    }
}

static void LinkNewWindow(Desktop& desktop, Window& w) {
    WindowManager& wm = desktop.Windows();
    std::vector<HWND>& siblings = wm.Get(w.parent).children;
    if (w.IsChild()) {
        siblings.push_back(w.handle); // children: creation order is Z order, first on top
        return;
    }
    // Top-level windows come to the top of their band.
    auto it = siblings.begin();
    if (!w.Topmost())
        while (it != siblings.end() && wm.Get(*it).Topmost())
            ++it;
    siblings.insert(it, w.handle);
}

static bool SendCreateMessages(Desktop& desktop, HWND hwnd, CREATESTRUCT& cs) {
    LPARAM lp = reinterpret_cast<LPARAM>(&cs);
    if (!SendTo(desktop, hwnd, WM_NCCREATE, 0, lp))
        return false;
    if (!desktop.Windows().Find(hwnd) || SendTo(desktop, hwnd, WM_CREATE, 0, lp) == -1)
        return false;
    return desktop.Windows().Find(hwnd) != nullptr;
}

HWND CreateWindowIn(Desktop& desktop, const CreateParams& given) {
    WindowManager& wm = desktop.Windows();
    CreateParams p = given;
    WindowClass* cls = wm.FindClass(p.class_name, p.instance);
    if (!cls)
        return 0;
    bool child = (p.style & WS_CHILD) != 0;
    if (child && !wm.Find(p.parent))
        return 0;
    if (!child)
        DefaultPlacement(desktop, p);
    else if (p.x == CW_USEDEFAULT)
        p.x = p.y = 0;
    HWND handle = desktop.Handles().Allocate(HandleKind::Window);
    if (handle == 0)
        return 0;
    Window w;
    w.handle = handle;
    w.window_class = cls;
    w.proc = cls->proc;
    w.style = p.style & ~WS_VISIBLE; // shown after WM_CREATE, as Windows does
    w.ex_style = p.ex_style;
    w.instance = p.instance;
    w.task = desktop.Tasks().Current();
    w.extra.assign(static_cast<size_t>(std::max<int16_t>(cls->wnd_extra, 0)), 0);
    if (child) {
        w.parent = p.parent;
        w.id = p.menu;
    } else {
        w.parent = wm.DesktopWindow();
        w.owner = p.parent ? TopLevelOf(desktop, p.parent) : 0;
        if (w.owner && wm.Get(w.owner).Topmost())
            w.ex_style |= WS_EX_TOPMOST; // what a topmost window owns is topmost too
    }
    Box box{p.x, p.y, p.x + std::max<int>(p.width, 0), p.y + std::max<int>(p.height, 0)};
    w.rect = box.ToRect();
    w.client = ClientBoxFor(w.style, w.ex_style, box).ToRect();
    w.normal_rect = w.rect;
    Window& added = wm.Add(std::move(w));
    LinkNewWindow(desktop, added);

    CREATESTRUCT cs{p.param,
                    p.instance,
                    p.menu,
                    p.parent,
                    p.height,
                    p.width,
                    p.y,
                    p.x,
                    static_cast<LONG>(p.style),
                    p.title ? p.title : "",
                    cls->name.c_str(),
                    p.ex_style};
    // The creation hook sees the window before any message: it may subclass it, or refuse it.
    CBT_CREATEWND cbt{&cs, HWND_TOP};
    if (CallHookChain(desktop, WH_CBT, HCBT_CREATEWND, handle, reinterpret_cast<LPARAM>(&cbt)) !=
            0 ||
        !SendCreateMessages(desktop, handle, cs)) {
        DestroyWindowIn(desktop, handle);
        return 0;
    }
    wm.Get(handle).created = true;
    if (child && !(p.ex_style & WS_EX_NOPARENTNOTIFY))
        SendTo(desktop, p.parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(handle, p.menu));
    if (!wm.Find(handle))
        return 0;
    if (p.style & WS_MINIMIZE)
        ShowWindowIn(desktop, handle, SW_SHOWMINNOACTIVE);
    else if (p.style & WS_VISIBLE)
        ShowWindowIn(desktop, handle, child ? SW_SHOWNA : SW_SHOW);
    return wm.Find(handle) ? handle : 0;
}

static void SendDestroyToTree(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    if (Window* w = wm.Find(hwnd)) {
        w->destroying = true;
        SendTo(desktop, hwnd, WM_DESTROY, 0, 0);
    }
    if (Window* w = wm.Find(hwnd)) {
        std::vector<HWND> children = w->children;
        for (HWND child : children)
            SendDestroyToTree(desktop, child);
    }
}

static void FreeTree(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    Window* w = wm.Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        FreeTree(desktop, child);
    SendTo(desktop, hwnd, WM_NCDESTROY, 0, 0);
    w = wm.Find(hwnd);
    if (!w)
        return;
    if (Window* parent = wm.Find(w->parent))
        std::erase(parent->children, hwnd);
    for (HWND* slot : {&wm.focus, &wm.capture, &wm.sys_modal, &wm.active})
        if (*slot == hwnd)
            *slot = 0;
    wm.Erase(hwnd);
    desktop.Gdi().Surfaces().Drop(hwnd);
    desktop.Handles().Release(hwnd);
}

bool DestroyWindowIn(Desktop& desktop, HWND hwnd) {
    WindowManager& wm = desktop.Windows();
    Window* w = wm.Find(hwnd);
    if (!w || hwnd == wm.DesktopWindow() || w->destroying)
        return false;
    bool child = w->IsChild();
    if (child && !(w->ex_style & WS_EX_NOPARENTNOTIFY))
        SendTo(desktop, w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(hwnd, w->id));
    if (!wm.Find(hwnd))
        return true;
    // Owned windows go first, as with their owner.
    if (!child) {
        std::vector<HWND> owned;
        for (HWND top : wm.Get(wm.DesktopWindow()).children)
            if (wm.Get(top).owner == hwnd)
                owned.push_back(top);
        for (HWND o : owned)
            DestroyWindowIn(desktop, o);
    }
    if (Window* again = wm.Find(hwnd); again && again->VisibleFlag())
        SetWindowPosIn(desktop, hwnd, 0, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (wm.focus && (wm.focus == hwnd || IsChild(hwnd, wm.focus)))
        wm.focus = child ? wm.Get(hwnd).parent : 0;
    SendDestroyToTree(desktop, hwnd);
    FreeTree(desktop, hwnd);
    for (HWND top : wm.Get(wm.DesktopWindow()).children)
        if (wm.Get(top).last_active_popup == hwnd)
            wm.Get(top).last_active_popup = 0;
    if (!child && wm.active == 0)
        ActivateNextWindow(desktop, 0);
    return true;
}

} // namespace desktop

using namespace desktop;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int16_t x,
                    int16_t y, int16_t width, int16_t height, HWND parent, HMENU menu,
                    HINSTANCE instance, LPVOID param) {
    CreateParams p;
    p.ex_style = exStyle;
    p.class_name = ClassNameOf(className);
    p.title = title;
    p.style = style;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.parent = parent;
    p.menu = menu;
    p.instance = instance;
    p.param = param;
    return CreateWindowIn(The(), p);
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int16_t x, int16_t y, int16_t width,
                  int16_t height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance,
                          param);
}

BOOL DestroyWindow(HWND hwnd) {
    return DestroyWindowIn(The(), hwnd) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return The().Windows().Find(hwnd) ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    return The().Windows().DesktopWindow();
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Desktop& d = The();
    WindowManager& wm = d.Windows();
    Window* w = wm.Find(hwnd);
    if (!w)
        return 0;
    switch (relation) {
    case GW_CHILD:
        return w->children.empty() ? 0 : w->children.front();
    case GW_OWNER:
        return w->owner;
    default:
        break;
    }
    if (hwnd == wm.DesktopWindow())
        return 0;
    const std::vector<HWND>& siblings = SiblingsOf(d, hwnd);
    // Walks go from sibling to sibling: start looking where the last lookup found its window.
    size_t& hint = wm.sibling_hint;
    if (hint >= siblings.size() || siblings[hint] != hwnd)
        hint = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), hwnd) -
                                   siblings.begin());
    auto it = siblings.begin() + static_cast<std::ptrdiff_t>(hint);
    if (relation == GW_HWNDNEXT && it + 1 != siblings.end())
        ++hint;
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return (it + 1 == siblings.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? 0 : *(it - 1);
    default:
        return 0;
    }
}

HWND GetNextWindow(HWND hwnd, UINT relation) {
    return GetWindow(hwnd, relation);
}

HWND GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetParent(HWND hwnd) {
    WindowManager& wm = The().Windows();
    Window* w = wm.Find(hwnd);
    if (!w)
        return 0;
    if (w->IsChild())
        return w->parent;
    // A popup's "parent" is its owner, as Windows reports it.
    return (w->style & WS_POPUP) ? w->owner : 0;
}

HWND SetParent(HWND child, HWND newParent) {
    Desktop& d = The();
    WindowManager& wm = d.Windows();
    Window* w = wm.Find(child);
    if (!w || !w->IsChild() || !wm.Find(newParent) || child == newParent)
        return 0;
    HWND old = w->parent;
    std::erase(wm.Get(old).children, child);
    w->parent = newParent;
    wm.Get(newParent).children.insert(wm.Get(newParent).children.begin(), child);
    InvalidateWholeWindow(d, newParent);
    return old;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowManager& wm = The().Windows();
    for (Window* w = wm.Find(hwnd); w && w->IsChild(); w = wm.Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

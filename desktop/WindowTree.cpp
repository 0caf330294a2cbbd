// WindowTree.cpp: window classes, creating and destroying windows, the tree and window data.
#include "desktop/WindowTree.h"

#include "desktop/Activation.h"
#include "desktop/Desktop.h"
#include "desktop/Invalidation.h"
#include "desktop/Messaging.h"
#include "desktop/NonClient.h"
#include "desktop/Text.h"
#include "desktop/WindowPos.h"
#include "desktop/look/DesktopWindowProc.h"

#include <algorithm>
#include <cstring>

namespace desktop {

static Desktop& The() {
    return Desktop::The();
}

static std::string ClassNameOf(LPCSTR name) {
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return std::string("#").append(std::to_string(reinterpret_cast<uintptr_t>(name)));
    return name;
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
    if (!SendCreateMessages(desktop, handle, cs)) {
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

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName)
        return 0;
    WindowManager& wm = The().Windows();
    std::string name = ClassNameOf(wc->lpszClassName);
    bool global = (wc->style & CS_GLOBALCLASS) != 0;
    if (WindowClass* existing = wm.FindClass(name, wc->hInstance))
        if (existing->instance == wc->hInstance || (global && existing->global))
            return 0; // already registered
    WindowClass cls;
    cls.name = name;
    cls.style = wc->style;
    cls.proc = wc->lpfnWndProc;
    cls.cls_extra = static_cast<int16_t>(wc->cbClsExtra);
    cls.wnd_extra = static_cast<int16_t>(wc->cbWndExtra);
    cls.instance = wc->hInstance;
    cls.icon = wc->hIcon;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    cls.menu_name = wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName) ? wc->lpszMenuName : "";
    cls.global = global;
    cls.extra.assign(static_cast<size_t>(std::max(wc->cbClsExtra, 0)), 0);
    return wm.AddClass(std::move(cls))->atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    return The().Windows().RemoveClass(ClassNameOf(className), instance) ? TRUE : FALSE;
}

// Like Windows 3.x, class calls accept a task handle where they take an instance: it stands for
// the task's own instance.
static HINSTANCE InstanceOf(HINSTANCE handle) {
    if (The().Handles().Is(handle, HandleKind::Task))
        if (Task* task = The().Tasks().Find(handle))
            return task->instance;
    return handle;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
    WindowClass* cls = The().Windows().FindClass(ClassNameOf(className), InstanceOf(instance));
    if (!cls || !wc)
        return FALSE;
    *wc = WNDCLASS{cls->style, cls->proc,   cls->cls_extra,  cls->wnd_extra, cls->instance,
                   cls->icon,  cls->cursor, cls->background, nullptr,        cls->name.c_str()};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = The().Windows().Find(hwnd);
    return w ? CopyToBuffer(w->window_class->name, buffer, size) : 0;
}

WORD GetClassWord(HWND hwnd, int index) {
    Window* w = The().Windows().Find(hwnd);
    if (!w)
        return 0;
    WindowClass& c = *w->window_class;
    switch (index) {
    case GCW_HBRBACKGROUND:
        return c.background;
    case GCW_HCURSOR:
        return c.cursor;
    case GCW_HICON:
        return c.icon;
    case GCW_HMODULE:
        return c.instance;
    case GCW_CBWNDEXTRA:
        return static_cast<WORD>(c.wnd_extra);
    case GCW_CBCLSEXTRA:
        return static_cast<WORD>(c.cls_extra);
    case GCW_STYLE:
        return c.style;
    default:
        if (index >= 0 && static_cast<size_t>(index) + 2 <= c.extra.size())
            return static_cast<WORD>(c.extra[index] | (c.extra[index + 1] << 8));
        return 0;
    }
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    Window* w = The().Windows().Find(hwnd);
    if (!w)
        return 0;
    WORD old = GetClassWord(hwnd, index);
    WindowClass& c = *w->window_class;
    switch (index) {
    case GCW_HBRBACKGROUND:
        c.background = value;
        break;
    case GCW_HCURSOR:
        c.cursor = value;
        break;
    case GCW_HICON:
        c.icon = value;
        break;
    case GCW_STYLE:
        c.style = value;
        break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + 2 <= c.extra.size()) {
            c.extra[index] = LOBYTE(value);
            c.extra[index + 1] = HIBYTE(value);
        }
    }
    return old;
}

LONG_PTR GetClassLong(HWND hwnd, int index) {
    Window* w = The().Windows().Find(hwnd);
    if (!w)
        return 0;
    if (index == GCL_WNDPROC)
        return reinterpret_cast<LONG_PTR>(w->window_class->proc);
    return GetClassWord(hwnd, index);
}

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

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    if (!The().Windows().Find(hwnd))
        return 0;
    return static_cast<int>(SendTo(The(), hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                   reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendTo(The(), hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    SendTo(The(), hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

static WORD ReadWord(const std::vector<uint8_t>& bytes, int index) {
    if (index < 0 || static_cast<size_t>(index) + 2 > bytes.size())
        return 0;
    return static_cast<WORD>(bytes[index] | (bytes[index + 1] << 8));
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = The().Windows().Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWW_ID:
        return w->id;
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_HWNDPARENT:
        return w->IsChild() ? w->parent : w->owner;
    default:
        return ReadWord(w->extra, index);
    }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = The().Windows().Find(hwnd);
    if (!w)
        return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    case GWW_ID:
        w->id = value;
        break;
    case GWW_HINSTANCE:
        w->instance = value;
        break;
    case GWW_HWNDPARENT:
        if (!w->IsChild())
            w->owner = value;
        break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + 2 <= w->extra.size()) {
            w->extra[index] = LOBYTE(value);
            w->extra[index + 1] = HIBYTE(value);
        }
    }
    return old;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    Window* w = The().Windows().Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->ex_style);
    default:
        if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size())
            return 0;
        LONG_PTR value;
        std::memcpy(&value, &w->extra[index], sizeof value);
        return value;
    }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    Desktop& d = The();
    Window* w = d.Windows().Find(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_STYLE: {
        // The visible flag follows the style, as Windows 3.x let it; the screen catches up on
        // the next repaint.
        w->style = static_cast<DWORD>(value);
        break;
    }
    case GWL_EXSTYLE:
        w->ex_style = static_cast<DWORD>(value);
        break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size())
            std::memcpy(&w->extra[index], &value, sizeof value);
    }
    return old;
}

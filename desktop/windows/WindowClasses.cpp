// WindowClasses.cpp: registering window classes and reading and writing their data.
#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/windows/WindowTree.h"

#include <algorithm>

namespace desktop {

static Desktop& The() {
    return Desktop::The();
}

std::string ClassNameOf(LPCSTR name) {
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return std::string("#").append(std::to_string(reinterpret_cast<uintptr_t>(name)));
    return name;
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

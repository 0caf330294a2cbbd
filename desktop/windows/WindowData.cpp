// WindowData.cpp: a window's text, its window words and long values.
#include "desktop/Desktop.h"
#include "desktop/messages/Messaging.h"

#include <cstring>

namespace desktop {

static Desktop& The() {
    return Desktop::The();
}

} // namespace desktop

using namespace desktop;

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

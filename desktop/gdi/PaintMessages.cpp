// PaintMessages.cpp: sending WM_PAINT, WM_NCPAINT and WM_ERASEBKGND.
#include "desktop/gdi/PaintMessages.h"

#include "desktop/Desktop.h"

namespace desktop {

LRESULT SendPaintMessage(Desktop& desktop, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* window = desktop.Windows().Find(hwnd);
    if (!window || !window->proc)
        return 0;
    return window->proc(hwnd, message, wparam, lparam);
}

} // namespace desktop

// DesktopWindowProc.cpp: painting the desktop window.
#include "desktop/windows/DesktopWindowProc.h"

#include "desktop/Desktop.h"
#include "desktop/nonclient/IconTitle.h"
#include "desktop/windows/Invalidation.h"
#include "platform/Painting.h"

namespace desktop {

static void Paint(Desktop& desktop, HWND hwnd) {
    Window& w = desktop.Windows().Get(hwnd);
    Region reach;
    for (const Box& box : w.update.Boxes())
        reach.Unite(IconTitleReach(box));
    InvalidateClientArea(desktop, hwnd, reach, true);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc)
        PaintIconTitles(desktop, dc);
    EndPaint(hwnd, &ps);
}

LRESULT DesktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::The();
    if (message == WM_PAINT && desktop.Windows().Find(hwnd)) {
        Paint(desktop, hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace desktop

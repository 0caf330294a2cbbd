// Arrange.cpp: cascading and tiling the windows of the desktop and lining up its icons.
#include "desktop/Desktop.h"
#include "desktop/metrics/IconSlot.h"
#include "desktop/windows/WindowPos.h"

#include <algorithm>
#include <cmath>

namespace desktop {

constexpr int icon_row_height =
    icon_slot_size;              // one row of icons, as IconPositionFor lays them out
constexpr int cascade_step = 24; // a caption plus a frame: each caption stays visible

// The windows that cascade and tile arrange: visible, not minimised, not owned by another
// window (an application's dialogs stay with it), in Z order, topmost first.
static std::vector<HWND> ArrangeableWindows(Desktop& desktop) {
    WindowManager& wm = desktop.Windows();
    std::vector<HWND> result;
    for (HWND top : wm.Get(wm.DesktopWindow()).children) {
        Window& w = wm.Get(top);
        if (w.VisibleFlag() && !(w.style & WS_MINIMIZE) && w.owner == 0)
            result.push_back(top);
    }
    return result;
}

// The screen (or the work area given), less a row at the bottom when there are icons, so that
// they stay visible; a rootless desktop shows no icons of its own.
static Box ArrangeArea(Desktop& desktop) {
    WindowManager& wm = desktop.Windows();
    const DesktopConfig& config = desktop.Config();
    Box area = config.work_area.Empty() ? Box{0, 0, config.screen_width, config.screen_height}
                                        : config.work_area;
    if (config.rootless)
        return area;
    for (HWND top : wm.Get(wm.DesktopWindow()).children) {
        Window& w = wm.Get(top);
        if (w.VisibleFlag() && (w.style & WS_MINIMIZE)) {
            area.bottom -= icon_row_height;
            break;
        }
    }
    return area;
}

static void Place(Desktop& desktop, HWND hwnd, int x, int y, int cx, int cy) {
    Window& w = desktop.Windows().Get(hwnd);
    w.style &= ~WS_MAXIMIZE;
    SetWindowPosIn(desktop, hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lays n windows out in lines (columns for vertical tiling, rows for horizontal): up to three
// windows get a line each; more make a near-square grid whose later lines take the extra ones.
static void Tile(Desktop& desktop, const std::vector<HWND>& windows, bool vertical) {
    int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    Box area = ArrangeArea(desktop);
    int lines = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int along = vertical ? area.right - area.left : area.bottom - area.top;
    int across = vertical ? area.bottom - area.top : area.right - area.left;
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        int in_line = n / lines + (line >= lines - n % lines ? 1 : 0);
        int start = area.left + along * line / lines, end = area.left + along * (line + 1) / lines;
        if (!vertical) {
            start = area.top + along * line / lines;
            end = area.top + along * (line + 1) / lines;
        }
        for (int k = 0; k < in_line; ++k, ++index) {
            int base = vertical ? area.top : area.left;
            int a = base + across * k / in_line, b = base + across * (k + 1) / in_line;
            if (vertical)
                Place(desktop, windows[index], start, a, end - start, b - a);
            else
                Place(desktop, windows[index], a, start, b - a, end - start);
        }
    }
}

// Each window steps one caption down and right from the one below it, and all take the same
// size: the area less the steps. A round takes every window while that size stays at least the
// least tracking size; only then does the cascade start again at the top left, so every caption
// and left border stays in sight while the windows fit.
static void Cascade(Desktop& desktop, const std::vector<HWND>& windows) {
    int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    Box area = ArrangeArea(desktop);
    int w = area.right - area.left, h = area.bottom - area.top;
    int room = std::min(w - GetSystemMetrics(SM_CXMINTRACK), h - GetSystemMetrics(SM_CYMINTRACK));
    int steps = room < 0 ? 1 : std::min(n, room / cascade_step + 1);
    int cx = w - (steps - 1) * cascade_step, cy = h - (steps - 1) * cascade_step;
    // The bottom window first, so that the front window ends last, lowest and rightmost.
    for (int i = 0; i < n; ++i) {
        HWND hwnd = windows[static_cast<size_t>(n - 1 - i)];
        int place = i % steps;
        Place(desktop, hwnd, area.left + place * cascade_step, area.top + place * cascade_step, cx,
              cy);
    }
}

} // namespace desktop

using namespace desktop;

void CascadeChildWindows(HWND parent, UINT) {
    Desktop& d = Desktop::The();
    if (parent != d.Windows().DesktopWindow())
        return;
    Cascade(d, ArrangeableWindows(d));
}

void TileChildWindows(HWND parent, UINT flags) {
    Desktop& d = Desktop::The();
    if (parent != d.Windows().DesktopWindow())
        return;
    Tile(d, ArrangeableWindows(d), (flags & MDITILE_HORIZONTAL) == 0);
}

UINT ArrangeIconicWindows(HWND parent) {
    Desktop& d = Desktop::The();
    WindowManager& wm = d.Windows();
    if (parent != wm.DesktopWindow())
        return 0;
    std::vector<HWND> icons;
    for (HWND top : wm.Get(wm.DesktopWindow()).children) {
        Window& w = wm.Get(top);
        if (w.VisibleFlag() && (w.style & WS_MINIMIZE))
            icons.push_back(top);
    }
    // Line them up afresh from the bottom left, in Z order.
    for (size_t slot = 0; slot < icons.size(); ++slot) {
        POINT p = IconSlotPosition(d, static_cast<int>(slot));
        wm.Get(icons[slot]).icon_position = p;
        SetWindowPosIn(d, icons[slot], 0, p.x, p.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return icons.empty() ? 0 : static_cast<UINT>(icon_row_height);
}

// SystemMenu.cpp: making and tracking the system menu of a window.
#include "desktop/menus/SystemMenu.h"

#include "desktop/Desktop.h"
#include "desktop/menus/MenuTracker.h"
#include "desktop/messages/Messaging.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/windows/WindowGeometry.h"

namespace desktop {

HMENU MakeSystemMenu(Desktop& desktop, HWND hwnd) {
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return 0;
    HMENU menu = desktop.Menus().Create(desktop.Handles(), true);
    if (!menu)
        return 0;
    DWORD style = w->style;
    bool minimized = (style & WS_MINIMIZE) != 0, maximized = (style & WS_MAXIMIZE) != 0;
    bool sizable = (style & WS_THICKFRAME) != 0;
    // A sizing frame or either box is enough for the long menu. A fixed window with only
    // WS_MINIMIZEBOX still lists Size and Maximize, but greyed.
    bool full = sizable || (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    bool closable = !(w->window_class && (w->window_class->style & CS_NOCLOSE));
    auto add = [&](bool enabled, WORD command, const char* text) {
        AppendMenu(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text);
    };
    if (full)
        add(minimized || maximized, SC_RESTORE, "&Restore");
    // Only the maximized state greys Move, so an icon can still be moved.
    add(!maximized, SC_MOVE, "&Move");
    if (full) {
        add(sizable && !minimized && !maximized, SC_SIZE, "&Size");
        add((style & WS_MINIMIZEBOX) && !minimized, SC_MINIMIZE, "Mi&nimize");
        add((style & WS_MAXIMIZEBOX) && !maximized, SC_MAXIMIZE, "Ma&ximize");
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(closable, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

void TrackSystemMenu(Desktop& desktop, HWND hwnd, bool from_keyboard) {
    Window* w = desktop.Windows().Find(hwnd);
    // One menu is tracked at a time, and tracking needs a current task. Refusing before the menu
    // is made leaves nothing to destroy.
    if (!w || !(w->style & WS_SYSMENU) || desktop.Menus().tracking ||
        !desktop.Tasks().Find(desktop.Tasks().Current()))
        return;
    HMENU menu = MakeSystemMenu(desktop, hwnd);
    if (!menu)
        return;
    Box window = WindowScreenBox(desktop, hwnd);
    TrackRequest request;
    request.menu = menu;
    request.owner = hwnd;
    request.system_menu = true;
    request.select_first = from_keyboard;
    if (w->style & WS_MINIMIZE) {
        request.at = POINT{static_cast<int16_t>(window.left), static_cast<int16_t>(window.top)};
        request.above = true;
    } else {
        FrameMetrics frame = FrameFor(w->style, w->ex_style);
        // The point is the inner corner below the caption: a window at (100, 50) with a border of
        // 4 and a caption of 20 gives (104, 74).
        request.at = POINT{static_cast<int16_t>(window.left + frame.border),
                           static_cast<int16_t>(window.top + frame.border + frame.caption)};
    }
    // Destroyed however the tracking ends, also when input runs out in a test.
    struct MenuGuard {
        Desktop& desktop;
        HMENU menu;
        // Runs on each way out of the function, so the menu made above has exactly one owner.
        ~MenuGuard() { desktop.Menus().Destroy(desktop.Handles(), menu); }
    } guard{desktop, menu};
    std::optional<WORD> chosen = TrackMenu(desktop, request);
    // Window procedures run while the menu is open and may destroy the window. The pointer w is
    // therefore not used past the tracking; the handle is looked up again, and a choice for a
    // window that is gone is dropped.
    if (chosen && desktop.Windows().Find(hwnd))
        PostTo(desktop, hwnd, WM_SYSCOMMAND, *chosen, 0);
}

} // namespace desktop

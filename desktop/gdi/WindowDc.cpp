// WindowDc.cpp: the device contexts of windows and of the screen: GetDC, GetWindowDC, ReleaseDC.
#include "desktop/gdi/WindowDc.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/windows/WindowGeometry.h"
#include "desktop/windows/WindowTree.h"
#include "platform/Painting.h"

namespace desktop {

HDC MakeWindowDc(Desktop& desktop, DcKind kind, HWND hwnd, POINT origin, Region visible) {
    GdiState& gdi = ReadyGdi();
    HWND top = TopLevelOf(desktop, hwnd);
    if (!desktop.Config().rootless || !top || top == desktop.Windows().DesktopWindow())
        return MakeDisplayDc(gdi, kind, hwnd, origin, std::move(visible));
    Box box = WindowScreenBox(desktop, top);
    // A window not on the screen draws nothing, so it needs no surface yet (a dialog measures
    // its text before it is sized and shown: a surface then would be made only to be thrown
    // away).
    if (!visible.Empty())
        gdi.Surfaces().Fit(top, box.right - box.left, box.bottom - box.top);
    visible.Offset(-box.left, -box.top);
    POINT on_surface{static_cast<int16_t>(origin.x - box.left),
                     static_cast<int16_t>(origin.y - box.top)};
    HDC hdc = MakeDisplayDc(gdi, kind, hwnd, on_surface, std::move(visible), top);
    if (DeviceContext* dc = gdi.FindDc(hdc))
        dc->surface_at = POINT{static_cast<int16_t>(box.left), static_cast<int16_t>(box.top)};
    return hdc;
}

} // namespace desktop

using namespace desktop;

// A window DC draws wherever the window can be seen, following the Windows 3.x model: other
// top-level windows in front of it clip it, its siblings and children only under
// WS_CLIPSIBLINGS and WS_CLIPCHILDREN. What it may reach is taken when the DC is made.
HDC GetDC(HWND hwnd) {
    GdiState& gdi = ReadyGdi();
    Desktop& desktop = Desktop::The();
    if (hwnd == 0)
        return MakeDisplayDc(gdi, DcKind::Screen, 0, POINT{0, 0}, Region(gdi.Screen().Bounds()));
    if (!desktop.Windows().Find(hwnd))
        return 0;
    return MakeWindowDc(desktop, DcKind::Client, hwnd, ClientOrigin(desktop, hwnd),
                        VisibleScreenRegion(desktop, hwnd, true));
}

HDC GetWindowDC(HWND hwnd) {
    ReadyGdi();
    Desktop& desktop = Desktop::The();
    if (hwnd == 0)
        return GetDC(0);
    if (!desktop.Windows().Find(hwnd))
        return 0;
    Box window = WindowScreenBox(desktop, hwnd);
    return MakeWindowDc(desktop, DcKind::Window, hwnd,
                        POINT{static_cast<int16_t>(window.left), static_cast<int16_t>(window.top)},
                        VisibleScreenRegion(desktop, hwnd, false));
}

// Only DCs from GetDC and GetWindowDC are released here (BeginPaint's go back through EndPaint);
// returns 1 when released, 0 otherwise.
int ReleaseDC(HWND, HDC hdc) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc ||
        (dc->kind != DcKind::Screen && dc->kind != DcKind::Client && dc->kind != DcKind::Window))
        return 0;
    gdi.RemoveDc(hdc);
    return 1;
}

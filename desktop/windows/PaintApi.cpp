// PaintApi.cpp: update regions and the painting protocol: BeginPaint, EndPaint, invalidation,
// validation and UpdateWindow.
#include "desktop/Desktop.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RegionKind.h"
#include "desktop/gdi/WindowDc.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/Invalidation.h"
#include "desktop/windows/WindowGeometry.h"
#include "platform/Painting.h"

#include <utility>

using namespace desktop;

namespace {

Box ClientBox(const Window& w) {
    return {0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// A DC on the window's client area limited to the given part of it (client coordinates).
HDC PaintDc(Desktop& desktop, HWND hwnd, const Region& client_area) {
    POINT origin = ClientOrigin(desktop, hwnd);
    Region area = client_area;
    area.Offset(origin.x, origin.y);
    Region visible = VisibleScreenRegion(desktop, hwnd, true);
    visible.Intersect(area);
    return MakeWindowDc(desktop, DcKind::Paint, hwnd, origin, std::move(visible));
}

// Sends WM_ERASEBKGND with a DC on the given area; true when the window erased.
bool Erase(GdiState& gdi, Desktop& desktop, HWND hwnd, HDC hdc, const Region& area) {
    HDC dc = hdc ? hdc : PaintDc(desktop, hwnd, area);
    LRESULT erased = SendTo(desktop, hwnd, WM_ERASEBKGND, dc, 0);
    if (!hdc)
        gdi.RemoveDc(dc);
    return erased != 0;
}

void Validate(HWND hwnd, const std::optional<Region>& client_area) {
    Window* w = Desktop::The().Windows().Find(hwnd);
    if (!w)
        return;
    if (client_area)
        w->update.Subtract(*client_area);
    else
        w->update.Clear();
    if (w->update.Empty())
        w->erase_pending = false;
}

} // namespace

// WM_NCPAINT first when the frame needs it; then a DC limited to the update region, which is
// emptied; then WM_ERASEBKGND when erasing is pending, fErase telling whether the window
// still has to erase. rcPaint is the bounding rectangle of the update region.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    GdiState& gdi = ReadyGdi();
    Desktop& desktop = Desktop::The();
    Window* w = desktop.Windows().Find(hwnd);
    if (!w || !paint)
        return 0;
    if (w->frame_pending) {
        w->frame_pending = false;
        SendTo(desktop, hwnd, WM_NCPAINT, 1, 0);
        w = desktop.Windows().Find(hwnd); // the frame's painter may have destroyed it
        if (!w)
            return 0;
    }
    Region update = std::exchange(w->update, Region());
    bool erase = std::exchange(w->erase_pending, false);
    HDC hdc = PaintDc(desktop, hwnd, update);
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = update.Empty() ? RECT{0, 0, 0, 0} : update.Bounds().ToRect();
    if (hdc && erase)
        paint->fErase = Erase(gdi, desktop, hwnd, hdc, update) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
    GdiState& gdi = ReadyGdi();
    if (!paint)
        return;
    DeviceContext* dc = gdi.FindDc(paint->hdc);
    if (dc && dc->kind == DcKind::Paint)
        gdi.RemoveDc(paint->hdc);
}

// No window: every window on the screen is repainted.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Desktop& desktop = Desktop::The();
    if (hwnd == 0) {
        const DesktopConfig& config = desktop.Config();
        InvalidateScreenArea(desktop, Region(Box{0, 0, config.screen_width, config.screen_height}));
        return;
    }
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return;
    Box area = rect ? Box::From(*rect) : ClientBox(*w);
    InvalidateClientArea(desktop, hwnd, Region(area), erase != FALSE);
}

void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    if (region == 0) {
        InvalidateRect(hwnd, nullptr, erase);
        return;
    }
    const RegionObject* object = ReadyGdi().Objects().Find<RegionObject>(region);
    if (object)
        InvalidateClientArea(Desktop::The(), hwnd, object->region, erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Validate(hwnd, rect ? std::optional<Region>(Region(Box::From(*rect))) : std::nullopt);
}

void ValidateRgn(HWND hwnd, HRGN region) {
    const RegionObject* object = ReadyGdi().Objects().Find<RegionObject>(region);
    if (region == 0)
        Validate(hwnd, std::nullopt);
    else if (object)
        Validate(hwnd, object->region);
}

// Sends WM_PAINT at once when the window is visible and has something to repaint: an update
// region, or a frame (which BeginPaint paints first).
void UpdateWindow(HWND hwnd) {
    Desktop& desktop = Desktop::The();
    Window* w = desktop.Windows().Find(hwnd);
    if (w && w->VisibleFlag() && (!w->update.Empty() || w->frame_pending))
        SendTo(desktop, hwnd, WM_PAINT, 0, 0);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    GdiState& gdi = ReadyGdi();
    Desktop& desktop = Desktop::The();
    Window* w = desktop.Windows().Find(hwnd);
    if (!w)
        return FALSE;
    bool pending = !w->update.Empty();
    if (rect)
        *rect = pending ? w->update.Bounds().ToRect() : RECT{0, 0, 0, 0};
    if (pending && erase && w->erase_pending) {
        w->erase_pending = false;
        Region area = w->update;
        Erase(gdi, desktop, hwnd, 0, area);
    }
    return pending ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    GdiState& gdi = ReadyGdi();
    Window* w = Desktop::The().Windows().Find(hwnd);
    RegionObject* object = gdi.Objects().Find<RegionObject>(region);
    if (!w || !object)
        return ERROR;
    object->region = w->update;
    int kind = KindOf(object->region);
    if (kind != NULLREGION && erase && w->erase_pending) {
        w->erase_pending = false;
        Region area = w->update;
        Erase(gdi, Desktop::The(), hwnd, 0, area);
    }
    return kind;
}

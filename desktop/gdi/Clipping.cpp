// Clipping.cpp: the clip region of a device context and what it lets through.
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RegionKind.h"

using namespace desktop;

namespace {

// The kind of the area the DC now draws in; ERROR for a bad DC.
int EffectiveKind(GdiState& gdi, HDC hdc) {
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    return canvas ? KindOf(canvas->clip) : ERROR;
}

Box LogicalBox(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return {left, top, right, bottom};
}

} // namespace

int SelectClipRgn(HDC hdc, HRGN region) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return ERROR;
    // Region 0 removes the clip altogether, which differs from selecting an empty region, where
    // nothing could be drawn.
    if (region == 0) {
        dc->attr.clip.reset();
        return EffectiveKind(gdi, hdc);
    }
    const RegionObject* object = gdi.Objects().Find<RegionObject>(region);
    if (!object)
        return ERROR;
    // Works on a copy, so the shift below leaves the caller's region object as it was.
    Region clip = object->region;
    // The DC keeps its clip in device coordinates: with an origin of x = 100, a region starting at
    // 10 is stored from 110.
    clip.Offset(dc->origin.x, dc->origin.y);
    dc->attr.clip = std::move(clip);
    return EffectiveKind(gdi, hdc);
}

int IntersectClipRect(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return ERROR;
    Box box = LogicalBox(left, top, right, bottom).Offset(dc->origin.x, dc->origin.y);
    // No clip means no limit yet, so the box itself becomes the clip; otherwise the clip can only
    // shrink.
    if (dc->attr.clip)
        dc->attr.clip->Intersect(box);
    else
        dc->attr.clip = Region(box);
    return EffectiveKind(gdi, hdc);
}

int ExcludeClipRect(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return ERROR;
    DeviceContext& dc = canvas->dc;
    // Subtracting needs an area to start from, and without a clip that is the whole surface.
    if (!dc.attr.clip)
        dc.attr.clip = Region(canvas->pixels.Bounds());
    dc.attr.clip->Subtract(LogicalBox(left, top, right, bottom).Offset(dc.origin.x, dc.origin.y));
    // EffectiveKind builds a new canvas, so the kind returned takes the subtraction into account.
    return EffectiveKind(gdi, hdc);
}

int GetClipBox(HDC hdc, RECT* rect) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas || !rect)
        return ERROR;
    // Undoes the shift made when the clip was set: a device left edge of 110 with origin 100 is
    // reported as 10. An empty clip gives an all-zero rectangle instead.
    Box bounds = canvas->clip.Bounds().Offset(-canvas->dc.origin.x, -canvas->dc.origin.y);
    *rect = canvas->clip.Empty() ? RECT{0, 0, 0, 0} : bounds.ToRect();
    return KindOf(canvas->clip);
}

BOOL PtVisible(HDC hdc, int16_t x, int16_t y) {
    std::optional<Canvas> canvas = CanvasOf(ReadyGdi(), hdc);
    return canvas && canvas->clip.Contains(canvas->ToDeviceX(x), canvas->ToDeviceY(y)) ? TRUE
                                                                                       : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    std::optional<Canvas> canvas = CanvasOf(ReadyGdi(), hdc);
    if (!canvas || !rect)
        return FALSE;
    // One shared pixel is enough; the rectangle need not be wholly visible.
    return canvas->clip.Intersects(canvas->ToDevice(Box::From(*rect))) ? TRUE : FALSE;
}

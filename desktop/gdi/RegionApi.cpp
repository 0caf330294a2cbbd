// RegionApi.cpp: region objects: making, combining, testing and painting them.
#include "desktop/gdi/Fill.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RasterOps.h"
#include "desktop/gdi/RegionKind.h"

#include <utility>

using namespace desktop;

namespace {

Region* RegionOf(HRGN handle) {
    RegionObject* object = ReadyGdi().Objects().Find<RegionObject>(handle);
    return object ? &object->region : nullptr;
}

Box OrderedBox(int left, int top, int right, int bottom) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return {left, top, right, bottom};
}

// Paints a region given in the DC's logical coordinates.
BOOL PaintArea(HDC hdc, const Region& logical, std::optional<HBRUSH> brush, uint8_t rop) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return FALSE;
    Region area = logical;
    area.Offset(canvas->dc.origin.x, canvas->dc.origin.y);
    BrushPattern pattern = brush         ? BrushPatternFor(gdi, *canvas, *brush)
                           : rop == 0x55 ? SolidPattern(0, false)
                                         : SelectedBrushPattern(gdi, *canvas);
    FillArea(*canvas, area, pattern, rop);
    return TRUE;
}

uint8_t BrushRop(HDC hdc) {
    DeviceContext* dc = ReadyGdi().FindDc(hdc);
    return Rop3OfRop2(dc ? dc->attr.rop2 : R2_COPYPEN);
}

// What is left of the region once it is shrunk by width columns and height rows on every side.
Region Eroded(const Region& region, int width, int height) {
    Region inner = region;
    for (int step = 1; step <= width; ++step)
        for (int dx : {-step, step}) {
            Region shifted = region;
            shifted.Offset(dx, 0);
            inner.Intersect(shifted);
        }
    for (int step = 1; step <= height; ++step)
        for (int dy : {-step, step}) {
            Region shifted = region;
            shifted.Offset(0, dy);
            inner.Intersect(shifted);
        }
    return inner;
}

} // namespace

HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return ReadyGdi().AddObject(RegionObject{Region(OrderedBox(left, top, right, bottom))});
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

void SetRectRgn(HRGN region, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (Region* target = RegionOf(region))
        *target = Region(OrderedBox(left, top, right, bottom));
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    Region* target = RegionOf(dst);
    const Region* first = RegionOf(a);
    const Region* second = mode == RGN_COPY ? first : RegionOf(b);
    if (!target || !first || !second || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // Work on copies: the destination may be one of the sources.
    Region result = *first;
    switch (mode) {
    case RGN_AND:
        result.Intersect(*second);
        break;
    case RGN_OR:
        result.Unite(*second);
        break;
    case RGN_XOR: {
        Region other_part = *second;
        other_part.Subtract(*first);
        result.Subtract(*second);
        result.Unite(other_part);
        break;
    }
    case RGN_DIFF:
        result.Subtract(*second);
        break;
    default:
        break; // RGN_COPY
    }
    *target = std::move(result);
    return KindOf(*target);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const Region* first = RegionOf(a);
    const Region* second = RegionOf(b);
    return first && second && *first == *second ? TRUE : FALSE;
}

int OffsetRgn(HRGN region, int16_t dx, int16_t dy) {
    Region* target = RegionOf(region);
    if (!target)
        return ERROR;
    target->Offset(dx, dy);
    return KindOf(*target);
}

int GetRgnBox(HRGN region, RECT* rect) {
    const Region* target = RegionOf(region);
    if (!target || !rect)
        return ERROR;
    *rect = target->Empty() ? RECT{0, 0, 0, 0} : target->Bounds().ToRect();
    return KindOf(*target);
}

BOOL PtInRegion(HRGN region, int16_t x, int16_t y) {
    const Region* target = RegionOf(region);
    return target && target->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    const Region* target = RegionOf(region);
    if (!target || !rect)
        return FALSE;
    return target->Intersects(OrderedBox(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                            : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    const Region* target = RegionOf(region);
    return target ? PaintArea(hdc, *target, brush, BrushRop(hdc)) : FALSE;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
    const Region* target = RegionOf(region);
    return target ? PaintArea(hdc, *target, std::nullopt, BrushRop(hdc)) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
    const Region* target = RegionOf(region);
    return target ? PaintArea(hdc, *target, std::nullopt, 0x55) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int16_t width, int16_t height) {
    const Region* target = RegionOf(region);
    if (!target || width < 1 || height < 1)
        return FALSE;
    Region frame = *target;
    frame.Subtract(Eroded(*target, width, height));
    return PaintArea(hdc, frame, brush, BrushRop(hdc));
}

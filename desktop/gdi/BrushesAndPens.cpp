// BrushesAndPens.cpp: making brushes (solid, hatched, pattern) and pens.
#include "desktop/gdi/Gdi.h"

#include <algorithm>

using namespace desktop;

HBRUSH CreateSolidBrush(COLORREF color) {
    BrushObject brush;
    brush.style = BS_SOLID;
    brush.color = color & 0x00FFFFFF;
    return ReadyGdi().AddObject(std::move(brush));
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS)
        return 0;
    BrushObject brush;
    brush.style = BS_HATCHED;
    brush.color = color & 0x00FFFFFF;
    brush.hatch = style;
    return ReadyGdi().AddObject(std::move(brush));
}

// The brush keeps a copy of the top-left 8 x 8 pixels (fewer for a smaller bitmap), so the
// bitmap may be deleted once the brush is made.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    GdiState& gdi = ReadyGdi();
    const BitmapObject* source = gdi.Objects().Find<BitmapObject>(bitmap);
    if (!source || source->pixels.Width() == 0 || source->pixels.Height() == 0)
        return 0;
    int width = std::min(source->pixels.Width(), 8);
    int height = std::min(source->pixels.Height(), 8);
    BrushObject brush;
    brush.style = BS_PATTERN;
    brush.pattern = Framebuffer(width, height, source->pixels.Monochrome());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            brush.pattern.SetRaw(x, y, source->pixels.Raw(x, y));
    return gdi.AddObject(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* info) {
    if (!info)
        return 0;
    switch (info->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(info->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(info->lbHatch, info->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(static_cast<HBITMAP>(info->lbHatch));
    case BS_NULL:
        return ReadyGdi().AddObject(BrushObject{BS_NULL, 0, 0, {}});
    default:
        return 0;
    }
}

// Pens draw one pixel wide whatever width they are given; dashed styles draw dotted.
HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return 0;
    PenObject pen;
    pen.style = style;
    pen.width = std::max(width, 1);
    pen.color = color & 0x00FFFFFF;
    return ReadyGdi().AddObject(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* info) {
    if (!info)
        return 0;
    return CreatePen(static_cast<int>(info->lopnStyle), info->lopnWidth.x, info->lopnColor);
}

// Shapes.cpp: rectangles, ellipses, lines, single pixels and PatBlt on a device context.
#include "desktop/gdi/Fill.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/PenStroke.h"
#include "desktop/gdi/RasterOps.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace desktop;

namespace {

// Left <= right and top <= bottom, in device coordinates.
Box OrderedDeviceBox(const Canvas& canvas, int left, int top, int right, int bottom) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return canvas.ToDevice(Box{left, top, right, bottom});
}

// The one-pixel ring just inside box, drawn as four lines that meet without overlapping.
void Outline(PenStroke& pen, const Box& box) {
    int r = box.right - 1, b = box.bottom - 1;
    pen.Line(box.left, box.top, r, box.top);
    pen.Line(r, box.top, r, b);
    pen.Line(r, b, box.left, b);
    pen.Line(box.left, b, box.left, box.top);
}

// Rows of the ellipse inscribed in box: for each row, the first and last column inside.
std::vector<std::pair<int, int>> EllipseSpans(const Box& box) {
    double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    double cx = box.left + a, cy = box.top + b;
    std::vector<std::pair<int, int>> spans;
    for (int y = box.top; y < box.bottom; ++y) {
        double dy = (y + 0.5 - cy) / b;
        double half = 1.0 - dy * dy;
        if (half < 0) {
            spans.emplace_back(1, 0);
            continue;
        }
        double reach = a * std::sqrt(half);
        int first = static_cast<int>(std::ceil(cx - reach - 0.5));
        int last = static_cast<int>(std::floor(cx + reach - 0.5));
        spans.emplace_back(std::max(first, box.left), std::min(last, box.right - 1));
    }
    return spans;
}

} // namespace

BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return FALSE;
    Box box = OrderedDeviceBox(*canvas, left, top, right, bottom);
    PenStroke pen(gdi, *canvas);
    uint8_t rop = Rop3OfRop2(canvas->dc.attr.rop2);
    // The box excludes its right and bottom edges, and so does the interior inside the outline;
    // without an outline the interior reaches the outline's place on the left and top.
    Box interior = pen.Null() ? Box{box.left, box.top, box.right - 1, box.bottom - 1}
                              : Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    FillBox(*canvas, interior, SelectedBrushPattern(gdi, *canvas), rop);
    if (!pen.Null() && !box.Empty())
        Outline(pen, box);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return FALSE;
    Box box = OrderedDeviceBox(*canvas, left, top, right, bottom);
    if (box.Empty())
        return TRUE;
    PenStroke pen(gdi, *canvas);
    if (pen.Null())
        box = {box.left, box.top, box.right - 1, box.bottom - 1};
    auto spans = EllipseSpans(box);
    BrushPattern brush = SelectedBrushPattern(gdi, *canvas);
    uint8_t rop = Rop3OfRop2(canvas->dc.attr.rop2);
    int rows = static_cast<int>(spans.size());
    for (int i = 0; i < rows; ++i) {
        auto [first, last] = spans[i];
        if (first > last)
            continue;
        int y = box.top + i;
        if (pen.Null()) {
            FillBox(*canvas, Box{first, y, last + 1, y + 1}, brush, rop);
            continue;
        }
        // The outline is each row's end pixels, widened to meet the rows above and below.
        auto outside = [&](int row) {
            return row < 0 || row >= rows || spans[row].first > spans[row].second;
        };
        int inner_first = first + 1, inner_last = last - 1;
        for (int n : {i - 1, i + 1}) {
            if (outside(n)) {
                inner_first = last + 1;
                break;
            }
            inner_first = std::max(inner_first, spans[n].first);
            inner_last = std::min(inner_last, spans[n].second);
        }
        if (inner_first <= inner_last)
            FillBox(*canvas, Box{inner_first, y, inner_last + 1, y + 1}, brush, rop);
        for (int x = first; x <= last; ++x)
            if (x < inner_first || x > inner_last)
                pen.Line(x, y, x + 1, y);
    }
    return TRUE;
}

BOOL PatBlt(HDC hdc, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    uint8_t rop3 = Rop3Of(rop);
    if (!canvas || Rop3UsesSource(rop3))
        return FALSE;
    Box box = OrderedDeviceBox(*canvas, x, y, x + width, y + height);
    BrushPattern brush = Rop3UsesPattern(rop3) ? SelectedBrushPattern(gdi, *canvas)
                                               : SolidPattern(0, canvas->pixels.Monochrome());
    FillBox(*canvas, box, brush, rop3);
    return TRUE;
}

DWORD MoveTo(HDC hdc, int16_t x, int16_t y) {
    DeviceContext* dc = ReadyGdi().FindDc(hdc);
    if (!dc)
        return 0;
    POINT previous = std::exchange(dc->attr.position, POINT{x, y});
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

BOOL LineTo(HDC hdc, int16_t x, int16_t y) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return FALSE;
    POINT from = canvas->dc.attr.position;
    PenStroke pen(gdi, *canvas);
    pen.Line(canvas->ToDeviceX(from.x), canvas->ToDeviceY(from.y), canvas->ToDeviceX(x),
             canvas->ToDeviceY(y));
    canvas->dc.attr.position = POINT{x, y};
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF color) {
    std::optional<Canvas> canvas = CanvasOf(ReadyGdi(), hdc);
    if (!canvas)
        return CLR_INVALID;
    int dx = canvas->ToDeviceX(x), dy = canvas->ToDeviceY(y);
    if (!canvas->clip.Contains(dx, dy))
        return CLR_INVALID;
    uint32_t pixel = canvas->pixels.Fit(PixelOf(color));
    canvas->pixels.SetRaw(dx, dy, pixel);
    return ColorOf(pixel);
}

COLORREF GetPixel(HDC hdc, int16_t x, int16_t y) {
    std::optional<Canvas> canvas = CanvasOf(ReadyGdi(), hdc);
    if (!canvas)
        return CLR_INVALID;
    int dx = canvas->ToDeviceX(x), dy = canvas->ToDeviceY(y);
    if (!canvas->clip.Contains(dx, dy))
        return CLR_INVALID;
    return canvas->pixels.Pixel(dx, dy);
}

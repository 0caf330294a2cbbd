// ObjectApi.cpp: selecting, describing and deleting drawing objects of every kind.
#include "desktop/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace desktop;

namespace {

HGDIOBJ SelectBitmap(GdiState& gdi, DeviceContext& dc, HBITMAP bitmap) {
    // Only a memory DC draws on a bitmap, and a bitmap is in one DC at a time (the default
    // 1 x 1 bitmap of fresh memory DCs excepted).
    if (!dc.IsMemory())
        return 0;
    if (bitmap != gdi.DefaultBitmap()) {
        HDC holder = gdi.DcHoldingBitmap(bitmap);
        if (holder != 0 && holder != dc.handle)
            return 0;
    }
    return std::exchange(dc.attr.bitmap, bitmap);
}

template <typename T> int CopyOut(const T& value, int size, void* buffer) {
    if (!buffer)
        return static_cast<int>(sizeof(T));
    int count = std::min(size, static_cast<int>(sizeof(T)));
    if (count <= 0)
        return 0;
    std::memcpy(buffer, &value, static_cast<size_t>(count));
    return count;
}

int16_t WidthBytes(int width, int bits_per_pixel) {
    // Device-dependent rows are padded to whole 16-bit words.
    return static_cast<int16_t>((width * bits_per_pixel + 15) / 16 * 2);
}

} // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    GdiObject* found = gdi.Objects().Find(object);
    if (!dc || !found)
        return 0;
    if (std::holds_alternative<BrushObject>(*found))
        return std::exchange(dc->attr.brush, object);
    if (std::holds_alternative<PenObject>(*found))
        return std::exchange(dc->attr.pen, object);
    if (std::holds_alternative<FontObject>(*found))
        return std::exchange(dc->attr.font, object);
    if (std::holds_alternative<BitmapObject>(*found))
        return SelectBitmap(gdi, *dc, object);
    // A region is copied in as the clip region; the result is its kind.
    return static_cast<HGDIOBJ>(SelectClipRgn(hdc, object));
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiState& gdi = ReadyGdi();
    if (!gdi.Objects().Find(object))
        return FALSE;
    if (gdi.Objects().IsStock(object))
        return TRUE;
    if (gdi.IsSelected(object))
        return FALSE;
    gdi.Objects().Remove(gdi.Handles(), object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
    GdiObject* found = ReadyGdi().Objects().Find(object);
    if (!found)
        return 0;
    if (auto* bitmap = std::get_if<BitmapObject>(found)) {
        BITMAP info{};
        info.bmWidth = static_cast<int16_t>(bitmap->pixels.Width());
        info.bmHeight = static_cast<int16_t>(bitmap->pixels.Height());
        info.bmWidthBytes = WidthBytes(bitmap->pixels.Width(), bitmap->bits_per_pixel);
        info.bmPlanes = static_cast<BYTE>(bitmap->planes);
        info.bmBitsPixel = static_cast<BYTE>(bitmap->bits_per_pixel);
        return CopyOut(info, size, buffer);
    }
    if (auto* brush = std::get_if<BrushObject>(found)) {
        LOGBRUSH info{brush->style, brush->color, static_cast<int16_t>(brush->hatch)};
        return CopyOut(info, size, buffer);
    }
    if (auto* pen = std::get_if<PenObject>(found)) {
        LOGPEN info{static_cast<UINT>(pen->style), POINT{static_cast<int16_t>(pen->width), 0},
                    pen->color};
        return CopyOut(info, size, buffer);
    }
    if (auto* font = std::get_if<FontObject>(found))
        return CopyOut(font->logfont, size, buffer);
    return 0; // regions have no description
}

// A brush's pattern is anchored on the DC's brush origin each time it draws, so there is no
// realised state to forget: this only tells whether the handle is a brush.
BOOL UnrealizeObject(HGDIOBJ object) {
    return ReadyGdi().Objects().Find<BrushObject>(object) ? TRUE : FALSE;
}

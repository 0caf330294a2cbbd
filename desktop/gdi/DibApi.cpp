// DibApi.cpp: CreateDIBitmap, SetDIBits and GetDIBits.
#include "desktop/gdi/Bitmaps.h"
#include "desktop/gdi/ColorTables.h"
#include "desktop/gdi/Dib.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/PackedPixels.h"

#include <algorithm>
#include <cstring>

using namespace desktop;

namespace {

const uint8_t* Bytes(const void* p) {
    return static_cast<const uint8_t*>(p);
}

// The scan lines of a call that lie inside the DIB.
int ScanCount(const DibLayout& layout, UINT start, UINT count) {
    if (start >= static_cast<UINT>(layout.height))
        return 0;
    return std::min<int>(count, layout.height - static_cast<int>(start));
}

} // namespace

// A display DC, or none, makes a colour bitmap; a memory DC one of its bitmap's format.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    GdiState& gdi = ReadyGdi();
    std::optional<BitmapFormat> format = hdc ? CompatibleFormat(gdi, hdc) : BitmapFormat{};
    std::optional<DibLayout> shape = ReadDibLayout(Bytes(header), std::nullopt, DIB_RGB_COLORS);
    if (!format || !shape)
        return 0;
    std::optional<Framebuffer> pixels =
        NewBitmapPixels(shape->width, shape->height, format->monochrome);
    if (!pixels)
        return 0;
    if (init & CBM_INIT) {
        std::optional<DibLayout> layout = ReadDibLayout(Bytes(info), std::nullopt, usage);
        if (!layout || !bits)
            return 0;
        ScansToPixels(*layout, Bytes(bits), 0, layout->height, *pixels);
    }
    return AddBitmap(gdi, std::move(*pixels), format->planes, format->bits_per_pixel);
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT count, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    GdiState& gdi = ReadyGdi();
    BitmapObject* target = gdi.Objects().Find<BitmapObject>(bitmap);
    std::optional<DibLayout> layout = ReadDibLayout(Bytes(info), std::nullopt, usage);
    if (!gdi.FindDc(hdc) || !target || !layout || !bits)
        return 0;
    int scans = ScanCount(*layout, start, count);
    ScansToPixels(*layout, Bytes(bits), static_cast<int>(start), scans, target->pixels);
    return scans;
}

// With no bits, only fills in the header (and the default depth of 32 bits when it asks for
// none). The colour table written is the default one of the depth asked for.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT count, void* bits, BITMAPINFO* info,
              UINT usage) {
    GdiState& gdi = ReadyGdi();
    const BitmapObject* source = gdi.Objects().Find<BitmapObject>(bitmap);
    if (!gdi.FindDc(hdc) || !source || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        info->bmiHeader.biSize > 124)
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biBitCount == 0)
        header.biBitCount = 32;
    if (!PackedDepthSupported(header.biBitCount))
        return 0;
    header.biWidth = source->pixels.Width();
    header.biHeight = header.biHeight < 0 ? -source->pixels.Height() : source->pixels.Height();
    header.biPlanes = 1;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(
        PackedRowBytes(source->pixels.Width(), header.biBitCount, 4) * source->pixels.Height());
    header.biClrUsed = 0;
    header.biClrImportant = 0;
    // The colour table follows the header, whatever the header's size.
    uint8_t* colors = reinterpret_cast<uint8_t*>(info) + header.biSize;
    auto table = DefaultColorTable(header.biBitCount);
    for (size_t i = 0; i < table.size(); ++i) {
        if (usage == DIB_PAL_COLORS) {
            uint16_t index = NearestIndex(Default256Colors(), table[i]);
            std::memcpy(colors + 2 * i, &index, sizeof index);
        } else {
            RGBQUAD quad{static_cast<BYTE>(table[i]), static_cast<BYTE>(table[i] >> 8),
                         static_cast<BYTE>(table[i] >> 16), 0};
            std::memcpy(colors + 4 * i, &quad, sizeof quad);
        }
    }
    if (!bits)
        return 1;
    // The layout reads back the table just written.
    std::optional<DibLayout> layout =
        ReadDibLayout(reinterpret_cast<const uint8_t*>(info), std::nullopt, usage);
    if (!layout)
        return 0;
    int scans = ScanCount(*layout, start, count);
    PixelsToScans(*layout, source->pixels, static_cast<int>(start), scans,
                  static_cast<uint8_t*>(bits));
    return scans;
}

// Dib.cpp: reading DIB headers and converting DIB scan lines to and from pixels.
#include "desktop/gdi/Dib.h"

#include "desktop/gdi/Bitmaps.h"
#include "desktop/gdi/ColorTables.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/PackedPixels.h"

#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

constexpr size_t info_header_size = 40; // BITMAPINFOHEADER
constexpr size_t core_header_size = 12; // BITMAPCOREHEADER
constexpr size_t max_header_size = 124; // BITMAPV5HEADER, the largest there is
constexpr int max_side = 32767;         // 16-bit coordinates

template <typename T> T Load(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

bool Fits(std::optional<size_t> available, size_t needed) {
    return !available || *available >= needed;
}

// The colour table of an indexed depth: RGBQUADs (RGBTRIPLEs after a core header), or 16-bit
// indexes into the default colours for DIB_PAL_COLORS.
bool ReadTable(DibLayout& layout, const uint8_t* at, size_t count, size_t entry_size,
               std::optional<size_t> available, UINT usage) {
    if (usage == DIB_PAL_COLORS)
        entry_size = 2;
    layout.info_bytes += count * entry_size;
    if (!Fits(available, layout.info_bytes))
        return false;
    if (layout.bits_per_pixel > 8)
        return true; // a table beside direct colours is only a hint for palettes
    for (size_t i = 0; i < count; ++i, at += entry_size) {
        if (usage == DIB_PAL_COLORS)
            layout.table.push_back(Default256Colors()[Load<uint16_t>(at) & 0xFF]);
        else
            layout.table.push_back(uint32_t{at[2]} << 16 | uint32_t{at[1]} << 8 | at[0]);
    }
    return true;
}

} // namespace

std::optional<DibLayout> ReadDibLayout(const uint8_t* info, std::optional<size_t> available,
                                       UINT usage) {
    if (!info || !Fits(available, 4))
        return std::nullopt;
    uint32_t header_size = Load<uint32_t>(info);
    DibLayout layout;
    int planes = 0;
    size_t colors = 0, entry_size = 4;
    if (header_size == core_header_size && Fits(available, core_header_size)) {
        layout.width = Load<uint16_t>(info + 4);
        layout.height = Load<uint16_t>(info + 6);
        planes = Load<uint16_t>(info + 8);
        layout.bits_per_pixel = Load<uint16_t>(info + 10);
        entry_size = 3;
    } else if (header_size >= info_header_size && header_size <= max_header_size &&
               Fits(available, header_size)) {
        int32_t width = Load<int32_t>(info + 4), height = Load<int32_t>(info + 8);
        if (width > max_side || height > max_side || height < -max_side ||
            Load<uint32_t>(info + 16) != BI_RGB)
            return std::nullopt;
        layout.width = width;
        layout.top_down = height < 0;
        layout.height = height < 0 ? -height : height;
        planes = Load<uint16_t>(info + 12);
        layout.bits_per_pixel = Load<uint16_t>(info + 14);
        colors = Load<uint32_t>(info + 32);
    } else {
        return std::nullopt;
    }
    if (planes != 1 || layout.width <= 0 || layout.height <= 0 ||
        !PackedDepthSupported(layout.bits_per_pixel) ||
        static_cast<long long>(layout.width) * layout.height > max_bitmap_pixels)
        return std::nullopt;
    if (layout.bits_per_pixel <= 8) {
        size_t full = size_t{1} << layout.bits_per_pixel;
        colors = colors == 0 ? full : std::min<size_t>(colors, full);
    } else if (colors > 256) {
        return std::nullopt;
    }
    layout.info_bytes = header_size;
    layout.row_bytes = PackedRowBytes(layout.width, layout.bits_per_pixel, 4);
    if (!ReadTable(layout, info + header_size, colors, entry_size, available, usage))
        return std::nullopt;
    return layout;
}

void ScansToPixels(const DibLayout& layout, const uint8_t* bits, int first_scan, int count,
                   Framebuffer& pixels) {
    int width = std::min(layout.width, pixels.Width());
    for (int i = 0; i < count; ++i) {
        int y = layout.PictureRow(first_scan + i);
        if (y < 0 || y >= pixels.Height())
            continue;
        const uint8_t* row = bits + static_cast<size_t>(i) * layout.row_bytes;
        for (int x = 0; x < width; ++x)
            pixels.SetRaw(x, y,
                          pixels.Fit(ReadPackedPixel(row, x, layout.bits_per_pixel, layout.table)));
    }
}

void PixelsToScans(const DibLayout& layout, const Framebuffer& pixels, int first_scan, int count,
                   uint8_t* bits) {
    int width = std::min(layout.width, pixels.Width());
    for (int i = 0; i < count; ++i) {
        uint8_t* row = bits + static_cast<size_t>(i) * layout.row_bytes;
        std::fill(row, row + layout.row_bytes, uint8_t{0});
        int y = layout.PictureRow(first_scan + i);
        if (y < 0 || y >= pixels.Height())
            continue;
        for (int x = 0; x < width; ++x)
            WritePackedPixel(row, x, layout.bits_per_pixel, pixels.Raw(x, y), layout.table);
    }
}

HBITMAP CreateBitmapFromPackedDib(std::span<const uint8_t> packed) {
    std::optional<DibLayout> layout = ReadDibLayout(packed.data(), packed.size(), DIB_RGB_COLORS);
    if (!layout || packed.size() - layout->info_bytes < layout->ImageBytes())
        return 0;
    bool monochrome = layout->bits_per_pixel == 1 && layout->table.size() == 2 &&
                      layout->table[0] == BLACK_PIXEL && layout->table[1] == WHITE_PIXEL;
    Framebuffer pixels(layout->width, layout->height, monochrome);
    ScansToPixels(*layout, packed.data() + layout->info_bytes, 0, layout->height, pixels);
    return AddBitmap(ReadyGdi(), std::move(pixels), 1, monochrome ? 1 : 32);
}

} // namespace desktop

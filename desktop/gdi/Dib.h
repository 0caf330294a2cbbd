// Dib.h: device-independent bitmaps in the published layout: header, colour table, bottom-up
// rows padded to 4 bytes.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "platform/Gdi.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace desktop {

struct DibLayout {
    int width = 0;
    int height = 0;              // rows, always positive
    bool top_down = false;       // a negative biHeight: rows stored top first
    int bits_per_pixel = 0;      // 1, 4, 8, 16, 24 or 32
    std::vector<uint32_t> table; // colours of indexed depths
    size_t info_bytes = 0;       // header and colour table
    size_t row_bytes = 0;

    // The picture row (0 at the top) of a stored row (scan line; 0 is stored first).
    int PictureRow(int scan) const { return top_down ? scan : height - 1 - scan; }
    size_t ImageBytes() const { return row_bytes * static_cast<size_t>(height); }
};

// Reads a BITMAPINFOHEADER (or the older BITMAPCOREHEADER) and its colour table. available:
// how many bytes may be read, when known. Nothing for a layout this GDI does not draw:
// compression, several planes, a depth other than those above, or a size out of range.
// DIB_PAL_COLORS tables index the default colours.
std::optional<DibLayout> ReadDibLayout(const uint8_t* info, std::optional<size_t> available,
                                       UINT usage);

// Copies the scan lines first_scan .. first_scan + count - 1, stored from bits on, into the
// picture rows they stand for; what falls outside pixels is left out.
void ScansToPixels(const DibLayout& layout, const uint8_t* bits, int first_scan, int count,
                   Framebuffer& pixels);
// The reverse: fills those scan lines from the pixels (black outside them).
void PixelsToScans(const DibLayout& layout, const Framebuffer& pixels, int first_scan, int count,
                   uint8_t* bits);

// A bitmap from a DIB without file header, as bitmap resources hold it. A black-and-white 1-bit
// DIB becomes a monochrome bitmap and anything else a colour one, as LoadBitmap made them.
// 0 when the bytes are not a DIB this GDI reads.
HBITMAP CreateBitmapFromPackedDib(std::span<const uint8_t> packed);

} // namespace desktop

// Bitmaps.h: making bitmap objects, shared by the device-dependent and DIB calls.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace desktop {

class GdiState;

// Larger bitmaps are refused as Windows refused what did not fit in memory.
constexpr long long max_bitmap_pixels = 16LL * 1024 * 1024;

// Pixels for a new bitmap; nothing when the size is negative or too large. A width or height of
// 0 gives the 1 x 1 monochrome bitmap that Windows hands out for it.
std::optional<Framebuffer> NewBitmapPixels(int width, int height, bool monochrome);

// Keeps a bitmap of the given format as an object; 0 when no handle is left.
HBITMAP AddBitmap(GdiState& gdi, Framebuffer pixels, int planes, int bits_per_pixel);

// Device-dependent bits: rows top first, each padded to a 16-bit word, of one plane of 1, 4,
// 8, 16, 24 or 32 bits per pixel (4 and 8 bits index the default colour tables).
size_t DdbBitsSize(int width, int height, int bits_per_pixel);
// Reads up to count bytes of such bits into pixels; returns the bytes used (whole rows).
size_t ReadDdbBits(Framebuffer& pixels, int bits_per_pixel, const uint8_t* bits, size_t count);

// The format of bitmaps compatible with a DC: the screen's, or that of a memory DC's bitmap.
struct BitmapFormat {
    bool monochrome = false;
    int planes = 1;
    int bits_per_pixel = 32;
};
std::optional<BitmapFormat> CompatibleFormat(GdiState& gdi, HDC hdc);

} // namespace desktop

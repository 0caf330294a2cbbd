// Bitmaps.cpp: device-dependent bitmaps: making them and reading and writing their bits.
#include "desktop/gdi/Bitmaps.h"

#include "desktop/gdi/ColorTables.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/PackedPixels.h"

#include <algorithm>
#include <vector>

namespace desktop {

// Creates bitmap objects and copies packed rows of bits into and out of their framebuffers.
// Creation takes two steps: NewBitmapPixels checks the size and makes the pixels, then AddBitmap
// stores them with a plane count and depth and returns the handle. CreateBitmap may then fill the
// stored object through ReadDdb, which SetBitmapBits uses too; GetBitmapBits goes the other way
// through WriteDdb. Reader and writer have to agree on row size and colour table, or bits would
// not survive a round trip.
std::optional<Framebuffer> NewBitmapPixels(int width, int height, bool monochrome) {
    // Tested before the zero case, so 0 x -5 fails instead of giving the 1 x 1 bitmap.
    if (width < 0 || height < 0)
        return std::nullopt;
    if (width == 0 || height == 0)
        return Framebuffer(1, 1, true);
    // Widened before multiplying, so that large sides cannot overflow an int. The limit itself
    // passes: 4096 x 4096 is exactly 16 * 1024 * 1024, while 4097 x 4096 is refused.
    if (static_cast<long long>(width) * height > max_bitmap_pixels)
        return std::nullopt;
    return Framebuffer(width, height, monochrome);
}

HBITMAP AddBitmap(GdiState& gdi, Framebuffer pixels, int planes, int bits_per_pixel) {
    // Built in place in the variant: moving a finished BitmapObject in makes GCC warn, wrongly,
    // of an uninitialised vector under the sanitizers.
    GdiObject object(std::in_place_type<BitmapObject>);
    BitmapObject& bitmap = std::get<BitmapObject>(object);
    // Has to be read before pixels is moved from on the next line.
    bool monochrome = pixels.Monochrome();
    bitmap.pixels = std::move(pixels);
    // Monochrome pixels override the format asked for. A 0 x 5 request at 32 bits gets monochrome
    // 1 x 1 pixels, and so is recorded as 1 plane of 1 bit.
    bitmap.planes = monochrome ? 1 : planes;
    bitmap.bits_per_pixel = monochrome ? 1 : bits_per_pixel;
    return gdi.AddObject(std::move(object));
}

std::optional<BitmapFormat> CompatibleFormat(GdiState& gdi, HDC hdc) {
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return std::nullopt;
    if (!dc->IsMemory())
        return BitmapFormat{};
    const BitmapObject* bitmap = gdi.Objects().Find<BitmapObject>(dc->attr.bitmap);
    if (!bitmap || bitmap->pixels.Monochrome())
        return BitmapFormat{true, 1, 1};
    return BitmapFormat{false, bitmap->planes, bitmap->bits_per_pixel};
}

size_t DdbBitsSize(int width, int height, int bits_per_pixel) {
    // Rows are padded to 2 bytes: 3 pixels of 24 bits take 9 bytes, padded to 10, so two such rows
    // need 20.
    return PackedRowBytes(width, bits_per_pixel, 2) * static_cast<size_t>(height);
}

static size_t DdbSize(const BitmapObject& bitmap) {
    return DdbBitsSize(bitmap.pixels.Width(), bitmap.pixels.Height(), bitmap.bits_per_pixel);
}

size_t ReadDdbBits(Framebuffer& pixels, int bits_per_pixel, const uint8_t* bits, size_t count) {
    size_t row_bytes = PackedRowBytes(pixels.Width(), bits_per_pixel, 2);
    auto table = DefaultColorTable(bits_per_pixel);
    // Only whole rows count: 25 bytes with 10-byte rows give 2 rows, and the last 5 bytes are
    // ignored. The division needs a width of at least 1, which NewBitmapPixels ensures.
    size_t rows = std::min(count / row_bytes, static_cast<size_t>(pixels.Height()));
    for (size_t y = 0; y < rows; ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            uint32_t pixel = ReadPackedPixel(bits + y * row_bytes, x, bits_per_pixel, table);
            pixels.SetRaw(x, static_cast<int>(y), pixels.Fit(pixel));
        }
    return rows * row_bytes;
}

static size_t ReadDdb(BitmapObject& bitmap, const uint8_t* bits, size_t count) {
    return ReadDdbBits(bitmap.pixels, bitmap.bits_per_pixel, bits, count);
}

static size_t WriteDdb(const BitmapObject& bitmap, uint8_t* bits, size_t count) {
    size_t row_bytes = PackedRowBytes(bitmap.pixels.Width(), bitmap.bits_per_pixel, 2);
    auto table = DefaultColorTable(bitmap.bits_per_pixel);
    size_t rows = std::min(count / row_bytes, static_cast<size_t>(bitmap.pixels.Height()));
    // Clears just the whole rows about to be written, so padding at the row ends comes out as
    // zero. Bytes of the buffer after those rows keep their contents.
    std::fill(bits, bits + rows * row_bytes, uint8_t{0});
    for (size_t y = 0; y < rows; ++y)
        for (int x = 0; x < bitmap.pixels.Width(); ++x)
            WritePackedPixel(bits + y * row_bytes, x, bitmap.bits_per_pixel,
                             bitmap.pixels.Raw(x, static_cast<int>(y)), table);
    return rows * row_bytes;
}

} // namespace desktop

using namespace desktop;

// One plane of 1, 4, 8, 16, 24 or 32 bits per pixel; several planes are not offered (the
// screen is not planar), and such a request fails.
HBITMAP CreateBitmap(int16_t width, int16_t height, UINT planes, UINT bits_per_pixel,
                     const void* bits) {
    GdiState& gdi = ReadyGdi();
    if (planes != 1 || !PackedDepthSupported(bits_per_pixel))
        return 0;
    std::optional<Framebuffer> pixels = NewBitmapPixels(width, height, bits_per_pixel == 1);
    if (!pixels)
        return 0;
    HBITMAP handle = AddBitmap(gdi, std::move(*pixels), 1, bits_per_pixel);
    // A zero width or height has produced a 1 x 1 bitmap although the caller's bits describe no
    // pixels, so they must not be read.
    if (handle && bits && width > 0 && height > 0) {
        BitmapObject& bitmap = *gdi.Objects().Find<BitmapObject>(handle);
        // No byte count comes with the call, so bits must hold at least DdbSize bytes for the new
        // bitmap.
        ReadDdb(bitmap, static_cast<const uint8_t*>(bits), DdbSize(bitmap));
    }
    return handle;
}

HBITMAP CreateBitmapIndirect(const BITMAP* info) {
    if (!info)
        return 0;
    return CreateBitmap(info->bmWidth, info->bmHeight, info->bmPlanes, info->bmBitsPixel,
                        info->bmBits);
}

// The bitmap has the DC's format: colour for a display DC, and for a memory DC the format of the
// bitmap it holds, which for a fresh one is monochrome.
HBITMAP CreateCompatibleBitmap(HDC hdc, int16_t width, int16_t height) {
    GdiState& gdi = ReadyGdi();
    std::optional<BitmapFormat> format = CompatibleFormat(gdi, hdc);
    if (!format)
        return 0;
    std::optional<Framebuffer> pixels = NewBitmapPixels(width, height, format->monochrome);
    if (!pixels)
        return 0;
    return AddBitmap(gdi, std::move(*pixels), format->planes, format->bits_per_pixel);
}

LONG SetBitmapBits(HBITMAP handle, DWORD count, const void* bits) {
    BitmapObject* bitmap = ReadyGdi().Objects().Find<BitmapObject>(handle);
    if (!bitmap || !bits)
        return 0;
    return static_cast<LONG>(ReadDdb(*bitmap, static_cast<const uint8_t*>(bits), count));
}

LONG GetBitmapBits(HBITMAP handle, LONG count, void* bits) {
    BitmapObject* bitmap = ReadyGdi().Objects().Find<BitmapObject>(handle);
    // A negative count has to be stopped here, as the cast to size_t below would make it huge.
    if (!bitmap || !bits || count <= 0)
        return 0;
    return static_cast<LONG>(
        WriteDdb(*bitmap, static_cast<uint8_t*>(bits), static_cast<size_t>(count)));
}

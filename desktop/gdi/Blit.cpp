// Blit.cpp: BitBlt and StretchBlt between any two device contexts, with the colour conversions
// of monochrome and colour surfaces.
#include "desktop/gdi/Fill.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RasterOps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace desktop;

namespace {

// The part of the source rectangle that lies on the source surface, already in the
// destination's terms. Source pixels off the surface are absent: the destination pixels they
// would reach keep what they have (the blit is clipped to the source surface).
struct SourceImage {
    Box box; // device coordinates of the source surface
    std::vector<uint32_t> pixels;

    bool Has(int x, int y) const { return box.Contains(x, y); }
    uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y - box.top) * (box.right - box.left) + (x - box.left)];
    }
};

// Monochrome to colour: black takes the destination's text colour and white its background
// colour. Colour to monochrome: the source DC's background colour becomes white, all else black.
SourceImage CopySource(const Canvas& source, const Box& area, const Canvas& destination) {
    SourceImage image;
    image.box = area.Intersected(source.pixels.Bounds());
    if (image.box.Empty())
        return image;
    bool from_mono = source.pixels.Monochrome(), to_mono = destination.pixels.Monochrome();
    uint32_t text = PixelOf(destination.dc.attr.text_color);
    uint32_t background = PixelOf(destination.dc.attr.bk_color);
    uint32_t source_background = PixelOf(source.dc.attr.bk_color);
    image.pixels.reserve(static_cast<size_t>(image.box.right - image.box.left) *
                         (image.box.bottom - image.box.top));
    for (int y = image.box.top; y < image.box.bottom; ++y) {
        const uint32_t* row = source.pixels.Row(y);
        for (int x = image.box.left; x < image.box.right; ++x) {
            uint32_t pixel = row[x];
            if (from_mono && !to_mono)
                pixel = pixel == BLACK_PIXEL ? text : background;
            else if (!from_mono && to_mono)
                pixel = pixel == source_background ? WHITE_PIXEL : BLACK_PIXEL;
            image.pixels.push_back(pixel);
        }
    }
    return image;
}

// The pixels a start and a signed length cover: a negative length runs leftwards (or upwards)
// from the start pixel itself, so (w - 1, -w) covers the same pixels as (0, w).
void Span(int start, int length, int& low, int& high) {
    low = length < 0 ? start + length + 1 : start;
    high = length < 0 ? start + 1 : start + length;
}

struct Mapping {
    Box destination;
    Box source;
    bool mirror_x = false;
    bool mirror_y = false;

    int SourceX(int x) const {
        return Map(x - destination.left, destination.right - destination.left, source.left,
                   source.right, mirror_x);
    }
    int SourceY(int y) const {
        return Map(y - destination.top, destination.bottom - destination.top, source.top,
                   source.bottom, mirror_y);
    }

    // Nearest neighbour: destination step i of n takes source step i * m / n of m.
    static int Map(int i, int n, int low, int high, bool mirror) {
        long long m = high - low;
        int j = static_cast<int>(static_cast<long long>(i) * m / n);
        return mirror ? high - 1 - j : low + j;
    }
};

void Combine(Canvas& target, const Mapping& map, const SourceImage* source,
             const BrushPattern& pattern, uint8_t rop) {
    bool mono = target.pixels.Monochrome();
    for (const Box& clip : target.clip.Boxes()) {
        Box part = clip.Intersected(map.destination);
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = target.pixels.Row(y);
            int source_y = map.SourceY(y);
            for (int x = part.left; x < part.right; ++x) {
                uint32_t s = 0;
                if (source) {
                    int source_x = map.SourceX(x);
                    if (!source->Has(source_x, source_y))
                        continue;
                    s = source->At(source_x, source_y);
                }
                uint32_t p = pattern.cells[pattern.Index(x, y)];
                uint32_t result = ApplyRop3(rop, p, s, row[x]);
                row[x] = mono ? MonoOf(result) : result;
            }
        }
    }
}

} // namespace

// Scaling keeps the nearest source pixel and drops the others (STRETCH_DELETESCANS), whatever
// the stretch mode; opposite signs of a source and destination length mirror the picture.
BOOL StretchBlt(HDC dst, int16_t x, int16_t y, int16_t width, int16_t height, HDC src,
                int16_t src_x, int16_t src_y, int16_t src_width, int16_t src_height, DWORD rop) {
    GdiState& gdi = ReadyGdi();
    uint8_t rop3 = Rop3Of(rop);
    std::optional<Canvas> target = CanvasOf(gdi, dst);
    if (!target)
        return FALSE;
    Mapping map;
    Span(target->ToDeviceX(x), width, map.destination.left, map.destination.right);
    Span(target->ToDeviceY(y), height, map.destination.top, map.destination.bottom);
    BrushPattern pattern; // black, where the operation ignores the pattern
    if (Rop3UsesPattern(rop3)) {
        pattern = SelectedBrushPattern(gdi, *target);
        if (pattern.null)
            return TRUE; // a null brush draws nothing
    }
    if (!Rop3UsesSource(rop3)) {
        if (!map.destination.Empty())
            Combine(*target, map, nullptr, pattern, rop3);
        return TRUE;
    }
    std::optional<Canvas> source = CanvasOf(gdi, src);
    if (!source)
        return FALSE;
    Span(source->ToDeviceX(src_x), src_width, map.source.left, map.source.right);
    Span(source->ToDeviceY(src_y), src_height, map.source.top, map.source.bottom);
    if (map.destination.Empty() || map.source.Empty())
        return TRUE;
    map.mirror_x = (width < 0) != (src_width < 0);
    map.mirror_y = (height < 0) != (src_height < 0);
    SourceImage image = CopySource(*source, map.source, *target);
    Combine(*target, map, &image, pattern, rop3);
    return TRUE;
}

BOOL BitBlt(HDC dst, int16_t x, int16_t y, int16_t width, int16_t height, HDC src, int16_t src_x,
            int16_t src_y, DWORD rop) {
    return StretchBlt(dst, x, y, width, height, src, src_x, src_y, width, height, rop);
}

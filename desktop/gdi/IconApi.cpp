// IconApi.cpp: CreateIcon, DestroyIcon, DrawIcon and LoadIcon.
#include "desktop/Desktop.h"
#include "desktop/gdi/Bitmaps.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/SystemIcons.h"
#include "desktop/gdi/UserModule.h"
#include "platform/Painting.h"

using namespace desktop;

namespace {

constexpr int max_icon_side = 256;

HICON SystemIcon(GdiState& gdi, int id) {
    if (HICON icon = gdi.Icons().System(id))
        return icon;
    std::optional<IconObject> picture = SystemIconPicture(id);
    if (!picture)
        return 0;
    HICON icon = gdi.Icons().Add(gdi.Handles(), std::move(*picture));
    if (icon)
        gdi.Icons().SetSystem(id, icon);
    return icon;
}

} // namespace

// The AND mask is 1-bit device-dependent bits; the XOR image is one plane of the depth given.
HICON CreateIcon(HINSTANCE, int16_t width, int16_t height, BYTE planes, BYTE bits_per_pixel,
                 const void* and_bits, const void* xor_bits) {
    GdiState& gdi = ReadyGdi();
    if (width <= 0 || height <= 0 || width > max_icon_side || height > max_icon_side ||
        planes != 1 || !and_bits || !xor_bits)
        return 0;
    IconObject icon{Framebuffer(width, height, true), Framebuffer(width, height, false), false};
    auto size = [&](int depth) { return DdbBitsSize(width, height, depth); };
    if (ReadDdbBits(icon.and_mask, 1, static_cast<const uint8_t*>(and_bits), size(1)) == 0)
        return 0;
    if (bits_per_pixel == 0 || size(bits_per_pixel) == 0 ||
        ReadDdbBits(icon.image, bits_per_pixel, static_cast<const uint8_t*>(xor_bits),
                    size(bits_per_pixel)) == 0)
        return 0;
    return gdi.Icons().Add(gdi.Handles(), std::move(icon));
}

// System icons are shared: destroying one succeeds and leaves it in place.
BOOL DestroyIcon(HICON handle) {
    GdiState& gdi = ReadyGdi();
    IconObject* icon = gdi.Icons().Find(handle);
    if (!icon)
        return FALSE;
    if (!icon->shared)
        gdi.Icons().Remove(gdi.Handles(), handle);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int16_t x, int16_t y, HICON handle) {
    GdiState& gdi = ReadyGdi();
    IconObject* icon = gdi.Icons().Find(handle);
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!icon || !canvas)
        return FALSE;
    Box area = canvas->ToDevice(Box{x, y, x + icon->image.Width(), y + icon->image.Height()});
    bool mono = canvas->pixels.Monochrome();
    for (const Box& clip : canvas->clip.Boxes()) {
        Box part = clip.Intersected(area);
        for (int py = part.top; py < part.bottom; ++py) {
            uint32_t* row = canvas->pixels.Row(py);
            for (int px = part.left; px < part.right; ++px) {
                int ix = px - area.left, iy = py - area.top;
                uint32_t image = icon->image.Raw(ix, iy);
                row[px] = (row[px] & icon->and_mask.Raw(ix, iy)) ^ (mono ? MonoOf(image) : image);
            }
        }
    }
    return TRUE;
}

// With no instance, or the instance of the built-in module "USER": the system icons by number.
// Icon resources of other modules are not read (no module here carries any): 0, as for a
// missing icon.
HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    GdiState& gdi = ReadyGdi();
    Desktop& desktop = Desktop::The();
    bool system = instance == 0 || instance == EnsureUserModule(desktop);
    if (system && IS_INTRESOURCE(name))
        return SystemIcon(gdi, static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    return 0;
}

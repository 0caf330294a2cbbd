// DeviceContext.cpp: making, saving and deleting device contexts, and their drawing canvas.
#include "desktop/gdi/DeviceContext.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/Gdi.h"

namespace desktop {

std::optional<Canvas> CanvasOf(GdiState& gdi, HDC hdc) {
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return std::nullopt;
    Framebuffer* pixels = &gdi.Screen();
    Region clip;
    if (dc->IsMemory()) {
        BitmapObject* bitmap = gdi.Objects().Find<BitmapObject>(dc->attr.bitmap);
        if (!bitmap)
            return std::nullopt;
        pixels = &bitmap->pixels;
        clip = Region(pixels->Bounds());
    } else if (dc->surface) {
        Surface* surface = gdi.Surfaces().Find(dc->surface);
        if (!surface)
            return std::nullopt;
        ++surface->drawn;
        pixels = &surface->pixels;
        clip = dc->visible;
        clip.Intersect(pixels->Bounds());
    } else {
        clip = dc->visible;
        clip.Intersect(pixels->Bounds());
    }
    if (dc->attr.clip)
        clip.Intersect(*dc->attr.clip);
    return Canvas{*dc, *pixels, std::move(clip)};
}

static DcAttributes DefaultAttributes(GdiState& gdi) {
    DcAttributes attr;
    attr.brush = gdi.Stock(WHITE_BRUSH);
    attr.pen = gdi.Stock(BLACK_PEN);
    attr.font = gdi.Stock(SYSTEM_FONT);
    return attr;
}

HDC MakeDisplayDc(GdiState& gdi, DcKind kind, HWND hwnd, POINT origin, Region visible,
                  HWND surface) {
    DeviceContext dc;
    dc.kind = kind;
    dc.hwnd = hwnd;
    dc.surface = surface;
    dc.origin = origin;
    dc.visible = std::move(visible);
    dc.attr = DefaultAttributes(gdi);
    return gdi.AddDc(std::move(dc));
}

} // namespace desktop

using namespace desktop;

HDC CreateCompatibleDC(HDC hdc) {
    GdiState& gdi = ReadyGdi();
    if (hdc != 0 && !gdi.FindDc(hdc))
        return 0;
    DeviceContext dc;
    dc.kind = DcKind::Memory;
    dc.attr = DefaultAttributes(gdi);
    dc.attr.bitmap = gdi.DefaultBitmap();
    return gdi.AddDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    // A window's DC goes back through ReleaseDC or EndPaint.
    if (!dc || !dc->IsMemory())
        return FALSE;
    gdi.RemoveDc(hdc);
    return TRUE;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = ReadyGdi().FindDc(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->attr);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved_dc) {
    DeviceContext* dc = ReadyGdi().FindDc(hdc);
    if (!dc)
        return FALSE;
    int count = static_cast<int>(dc->saved.size());
    int level = saved_dc < 0 ? count + 1 + saved_dc : saved_dc;
    if (level < 1 || level > count)
        return FALSE;
    dc->attr = dc->saved[level - 1];
    dc->saved.resize(level - 1);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    GdiState& gdi = ReadyGdi();
    if (!gdi.FindDc(hdc))
        return 0;
    // Every DC reports the display: a memory DC is compatible with it, whatever it holds. A
    // rootless desktop keeps no screen, but its size is the display's all the same.
    const DesktopConfig& screen = Desktop::The().Config();
    switch (index) {
    case DRIVERVERSION:
        return 0x030A;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return screen.screen_width * 254 / 960; // millimetres at 96 dpi
    case VERTSIZE:
        return screen.screen_height * 254 / 960;
    case HORZRES:
        return screen.screen_width;
    case VERTRES:
        return screen.screen_height;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1; // more than a palette could list
    case NUMFONTS:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
        return 0;
    default:
        return 0;
    }
}

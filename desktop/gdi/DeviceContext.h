// DeviceContext.h: device contexts: where drawing goes, how it is clipped and with what.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "desktop/gdi/Region.h"
#include "platform/Gdi.h"

#include <optional>
#include <vector>

namespace desktop {

class GdiState;

// What SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0; // memory DCs: the bitmap drawn on
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretch_mode = BLACKONWHITE;
    POINT brush_org{0, 0}; // device coordinates: where pattern cell (0,0) lies
    POINT position{0, 0};  // current position, logical coordinates
    UINT text_align = TA_LEFT | TA_TOP;
    std::optional<Region> clip; // the selected clip region in device coordinates; none: no clip
};

enum class DcKind : uint8_t {
    Screen, // GetDC(NULL): the whole screen
    Client, // GetDC(hwnd): a window's client area
    Window, // GetWindowDC(hwnd): the whole window rectangle
    Paint,  // BeginPaint: the client area, limited to what is being repainted
    Memory, // CreateCompatibleDC: a bitmap
};

struct DeviceContext {
    HDC handle = 0;
    DcKind kind = DcKind::Screen;
    HWND hwnd = 0;    // window DCs
    HWND surface = 0; // rootless: the top-level window whose surface is the device; 0: the screen
    // Where the surface's top-left lies on the screen. Brushes stay aligned to the screen, as
    // their origin (brush_org) is a screen position for every display DC.
    POINT surface_at{};
    POINT origin{};    // device position of logical (0,0)
    Region visible;    // display DCs: the device area the DC may reach, device coordinates
    DcAttributes attr; // the current state
    std::vector<DcAttributes> saved; // SaveDC's stack, oldest first

    bool IsMemory() const { return kind == DcKind::Memory; }
};

// A device context made ready for one drawing call: its pixels and where they may change.
struct Canvas {
    DeviceContext& dc;
    Framebuffer& pixels;
    Region clip; // device coordinates, inside the framebuffer

    int ToDeviceX(int x) const { return x + dc.origin.x; }
    int ToDeviceY(int y) const { return y + dc.origin.y; }
    Box ToDevice(const Box& box) const { return box.Offset(dc.origin.x, dc.origin.y); }
};

// The pixels a DC draws on and the area it may change; nothing for a bad DC.
std::optional<Canvas> CanvasOf(GdiState& gdi, HDC hdc);

// A display DC of a window, or of the screen for hwnd 0, drawing on the screen or, with a
// surface, on that top-level window's surface.
HDC MakeDisplayDc(GdiState& gdi, DcKind kind, HWND hwnd, POINT origin, Region visible,
                  HWND surface = 0);

} // namespace desktop

// Rectangles.cpp: the window manager's rectangle drawing: fill, frame, invert, focus.
#include "desktop/gdi/Fill.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/RasterOps.h"
#include "platform/User.h"

using namespace desktop;

namespace {

constexpr uint8_t pattern_copy = 0xF0;
constexpr uint8_t destination_invert = 0x55;
constexpr uint8_t pattern_invert = 0x5A;

// The one-pixel ring just inside box (right and bottom exclusive), each pixel once.
Region Ring(const Box& box) {
    Region ring(box);
    ring.Subtract(Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
    return ring;
}

} // namespace

// Rectangles are taken as given: one whose right or bottom edge is not beyond its left or top
// edge is empty, and nothing is drawn. A brush value of a system colour index + 1 (as a class's
// background may be given) fills with that system colour; no GDI handle is that small.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas || !rect)
        return 0;
    BrushPattern pattern = BrushPatternFor(gdi, *canvas, brush);
    if (brush >= COLOR_SCROLLBAR + 1 && brush <= COLOR_BTNHIGHLIGHT + 1)
        pattern = SolidPattern(PixelOf(GetSysColor(brush - 1)), canvas->pixels.Monochrome());
    FillBox(*canvas, canvas->ToDevice(Box::From(*rect)), pattern, pattern_copy);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas || !rect)
        return 0;
    Box box = canvas->ToDevice(Box::From(*rect));
    if (!box.Empty())
        FillArea(*canvas, Ring(box), BrushPatternFor(gdi, *canvas, brush), pattern_copy);
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
    std::optional<Canvas> canvas = CanvasOf(ReadyGdi(), hdc);
    if (!canvas || !rect)
        return;
    FillBox(*canvas, canvas->ToDevice(Box::From(*rect)), SolidPattern(0, false),
            destination_invert);
}

// Every other pixel of the ring is inverted, starting with the top-left corner wherever the
// rectangle lies, so a second call with the same rectangle takes the frame away again.
void DrawFocusRect(HDC hdc, const RECT* rect) {
    std::optional<Canvas> canvas = CanvasOf(ReadyGdi(), hdc);
    if (!canvas || !rect)
        return;
    Box box = canvas->ToDevice(Box::From(*rect));
    if (box.Empty())
        return;
    BrushPattern dots;
    dots.width = dots.height = 2;
    dots.org_x = box.left;
    dots.org_y = box.top;
    dots.opaque.fill(true);
    dots.cells[0] = dots.cells[3] = WHITE_PIXEL;
    dots.cells[1] = dots.cells[2] = BLACK_PIXEL;
    FillArea(*canvas, Ring(box), dots, pattern_invert);
}

// ScrollBarPainting.cpp: scroll bars as Windows 3.1 drew them: a grey track in a black outline,
// raised arrow buttons with black triangles, a raised square thumb.
#include "desktop/controls/Face.h"
#include "desktop/controls/ScrollBar.h"
#include "platform/Windows.h"

namespace desktop {

namespace {

// Draws a scroll bar from a finished layout. PaintScrollBar does the drawing for controls and
// window bars alike and takes its track brush from the caller. PaintWindowScrollBar prepares
// layout, window DC and brush for a window's own bar and releases them afterwards. Neither decides
// where the parts lie or whether there is a thumb; an empty box in the layout simply is not drawn.
constexpr int part_shadow = 1;

Box Inside(const Box& box) {
    return {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
}

void DrawArrow(HDC hdc, const Box& box, ArrowDirection direction, bool pressed, bool enabled) {
    if (box.Empty())
        return;
    FrameSolid(hdc, box, GetSysColor(COLOR_WINDOWFRAME));
    Box face = Inside(box);
    DrawFace(hdc, face, part_shadow, pressed);
    // The triangle moves one pixel down and right with the pressed face, so the button seems to
    // sink.
    Box glyph_area = pressed ? face.Offset(1, 1) : face;
    COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (const Box& line : ArrowGlyph(glyph_area, direction))
        FillSolid(hdc, line, ink);
}

} // namespace

void PaintScrollBar(HDC hdc, const ScrollBarLayout& layout, HBRUSH track_brush,
                    const ScrollBarData& data) {
    if (layout.bar.Empty())
        return;
    // Order matters: the parts share outline pixels, so the track goes first and the arrows and
    // thumb are drawn over its ends.
    FillWithBrush(hdc, layout.track, track_brush);
    FrameSolid(hdc, layout.bar, GetSysColor(COLOR_WINDOWFRAME));
    const ScrollTracking& t = data.tracking;
    // An arrow looks pressed only while the mouse is over it; sliding off during the press raises
    // it again.
    bool up_pressed = t.active && t.pressed && t.part == ScrollPart::LineUp;
    bool down_pressed = t.active && t.pressed && t.part == ScrollPart::LineDown;
    // An empty range greys the arrows too, even on a bar not marked as disabled.
    bool enabled = !data.disabled && !data.Range().Empty();
    DrawArrow(hdc, layout.up, layout.vertical ? ArrowDirection::Up : ArrowDirection::Left,
              up_pressed, enabled);
    DrawArrow(hdc, layout.down, layout.vertical ? ArrowDirection::Down : ArrowDirection::Right,
              down_pressed, enabled);
    if (!layout.thumb.Empty()) {
        FrameSolid(hdc, layout.thumb, GetSysColor(COLOR_WINDOWFRAME));
        DrawFace(hdc, Inside(layout.thumb), part_shadow, false);
    }
}

// Window scroll bars use the scroll bar colour itself: WM_CTLCOLOR is for scroll bar controls.
void PaintWindowScrollBar(HWND hwnd, int bar) {
    ScrollBarData* data = ScrollDataOf({hwnd, bar});
    if (!data || !IsWindowVisible(hwnd))
        return;
    ScrollBarLayout layout = LayOutBar({hwnd, bar});
    if (layout.bar.Empty())
        return;
    ScrollBarData copy = *data;
    // The layout is in window coordinates and the bar lies outside the client area, so a client DC
    // could not reach it.
    HDC hdc = GetWindowDC(hwnd);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
    PaintScrollBar(hdc, layout, brush, copy);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
}

} // namespace desktop

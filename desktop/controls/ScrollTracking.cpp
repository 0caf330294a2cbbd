// ScrollTracking.cpp: a drag on a scroll bar: arrows and the track scroll once when pressed (no
// timer repeats them), the thumb follows the mouse and reports where it is dragged to.
#include "desktop/controls/ScrollBar.h"
#include "platform/Windows.h"

namespace desktop {

namespace {

// Carries one scroll bar drag from press to release in the tracking state kept with the bar's
// data. StartScrollTracking fills that state and captures the mouse, ContinueScrollTracking
// reports thumb moves or updates the pressed look of the other parts, and EndScrollTracking clears
// it and sends the closing codes. The last two do nothing unless a drag is active.
WPARAM CodeOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp:
        return SB_LINEUP;
    case ScrollPart::LineDown:
        return SB_LINEDOWN;
    case ScrollPart::PageUp:
        return SB_PAGEUP;
    case ScrollPart::PageDown:
        return SB_PAGEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

int ThumbStart(const ScrollBarLayout& layout) {
    return layout.vertical ? layout.thumb.top : layout.thumb.left;
}

} // namespace

bool StartScrollTracking(const ScrollBarRef& ref, POINT point) {
    ScrollBarData* data = ScrollDataOf(ref);
    if (!data || data->tracking.active)
        return false;
    ScrollBarLayout layout = LayOutBar(ref);
    ScrollPart part = HitScrollBar(layout, point.x, point.y);
    if (part == ScrollPart::None || data->disabled || data->Range().Empty())
        return false;
    ScrollTracking& t = data->tracking;
    t = ScrollTracking{true, part, true, 0, data->pos};
    // The grab is how far into the thumb the press fell: a press at 57 on a thumb starting at 50
    // gives 7, so a mouse at 67 later puts the thumb's start at 60 instead of under the pointer.
    if (part == ScrollPart::Thumb)
        t.grab = static_cast<int16_t>(AlongBar(layout, point.x, point.y) - ThumbStart(layout));
    SetCapture(ref.hwnd);
    RedrawScrollBar(ref);
    if (part != ScrollPart::Thumb)
        SendScroll(ref, CodeOf(part), 0);
    return true;
}

void ContinueScrollTracking(const ScrollBarRef& ref, POINT point) {
    ScrollBarData* data = ScrollDataOf(ref);
    if (!data || !data->tracking.active)
        return;
    ScrollBarLayout layout = LayOutBar(ref);
    ScrollTracking& t = data->tracking;
    if (t.part == ScrollPart::Thumb) {
        int start = AlongBar(layout, point.x, point.y) - t.grab;
        int pos = PositionOfThumb(layout, data->Range(), start);
        // Mouse moves that leave the position unchanged send no SB_THUMBTRACK.
        if (pos == t.thumb_at)
            return;
        t.thumb_at = static_cast<int16_t>(pos);
        RedrawScrollBar(ref);
        SendScroll(ref, SB_THUMBTRACK, pos);
        return;
    }
    bool pressed = HitScrollBar(layout, point.x, point.y) == t.part;
    if (pressed != t.pressed) {
        t.pressed = pressed;
        RedrawScrollBar(ref);
    }
}

void EndScrollTracking(const ScrollBarRef& ref) {
    ScrollBarData* data = ScrollDataOf(ref);
    if (!data || !data->tracking.active)
        return;
    // The state is copied and cleared before any call that can run other code, so a nested
    // EndScrollTracking finds no active drag and returns.
    ScrollTracking ended = data->tracking;
    data->tracking = ScrollTracking{};
    if (GetCapture() == ref.hwnd)
        ReleaseCapture();
    if (ended.part == ScrollPart::Thumb)
        SendScroll(ref, SB_THUMBPOSITION, ended.thumb_at);
    SendScroll(ref, SB_ENDSCROLL, 0);
    // The scroll messages may have destroyed the window, so the data is looked up again instead of
    // using the old pointer.
    if (ScrollDataOf(ref))
        RedrawScrollBar(ref);
}

} // namespace desktop

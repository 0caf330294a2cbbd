// ScrollBar.h: scroll bars: the "ScrollBar" class and the scroll bars of windows (WS_VSCROLL),
// which share their numbers, their tracking of the mouse and their look.
#pragma once

#include "desktop/controls/ScrollBarGeometry.h"
#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

// A drag on a scroll bar, from the button going down on one of its parts to its release.
struct ScrollTracking {
    bool active;
    ScrollPart part;  // the part the button went down on
    bool pressed;     // the mouse is over that part now (an arrow shows pressed)
    int16_t grab;     // thumb: where along the thumb it was taken
    int16_t thumb_at; // thumb: the position it is dragged to
};

// The numbers of one scroll bar.
struct ScrollBarData {
    int16_t min;
    int16_t max;
    int16_t pos;
    bool disabled; // shown without thumb and with grey arrows
    ScrollTracking tracking;

    ScrollRange Range() const { return {min, max, pos}; }
};

// A scroll bar control, or the scroll bar of a window (SB_VERT, SB_HORZ).
struct ScrollBarRef {
    HWND hwnd;
    int bar; // SB_CTL, SB_VERT or SB_HORZ
};

// Where the numbers of a bar live: a scroll bar control's own state, or the state of a window
// that keeps a scroll bar of its own (the list boxes); nullptr when it has none.
ScrollBarData* ScrollDataOf(const ScrollBarRef& ref);
// The bar in the coordinates its mouse input is taken in: client coordinates of a control,
// window coordinates of a window's bar.
ScrollBarLayout LayOutBar(const ScrollBarRef& ref);
// Draws a window's bar again at once; a control is painted again with its next WM_PAINT.
void RedrawScrollBar(const ScrollBarRef& ref);
// Tells the owner of the bar: a control's parent, or the window itself (WM_VSCROLL/WM_HSCROLL).
void SendScroll(const ScrollBarRef& ref, WPARAM code, int pos);
// The window's scroll bar in window coordinates (empty when it has none).
Box WindowScrollBarBox(HWND hwnd, int bar);
// Adds or takes away a window's scroll bar (its WS_VSCROLL or WS_HSCROLL style).
void ShowWindowScrollBar(HWND hwnd, int bar, bool show);

// Mouse tracking (ScrollTracking.cpp), with points in the bar's coordinates. Start returns false
// when the point hits no part that scrolls.
bool StartScrollTracking(const ScrollBarRef& ref, POINT point);
void ContinueScrollTracking(const ScrollBarRef& ref, POINT point);
void EndScrollTracking(const ScrollBarRef& ref);

// Painting (ScrollBarPainting.cpp).
void PaintScrollBar(HDC hdc, const ScrollBarLayout& layout, HBRUSH track_brush,
                    const ScrollBarData& data);
// Paints a window's own scroll bar into its window DC.
void PaintWindowScrollBar(HWND hwnd, int bar);

// The scroll bar control.
struct ScrollBarState {
    static constexpr uint32_t tag_value = 0x4C524353; // "SCRL"
    uint32_t tag;
    ScrollBarData data;
};

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace desktop

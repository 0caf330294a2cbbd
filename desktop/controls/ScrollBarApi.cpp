// ScrollBarApi.cpp: where scroll bars keep their numbers, where window scroll bars lie, and the
// scroll bar calls of the API (SetScrollPos, GetScrollPos, SetScrollRange, GetScrollRange).
#include "desktop/Desktop.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ScrollBar.h"
#include "desktop/nonclient/NonClient.h"
#include "desktop/windows/Invalidation.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

// Only list boxes keep a window scroll bar of their own; other windows have none to set.
ScrollBarData* ScrollDataOf(const ScrollBarRef& ref) {
    if (ref.bar == SB_CTL) {
        // The pointer leads into the control's live state, so callers that write through it change
        // the bar itself.
        ScrollBarState* s = StateOf<ScrollBarState>(ref.hwnd);
        return s ? &s->data : nullptr;
    }
    if (ref.bar == SB_VERT) {
        ListBoxState* s = ListBoxStateOf(ref.hwnd);
        return s ? &s->vbar : nullptr;
    }
    // SB_HORZ ends here even for a list box, so setting a horizontal position or range does
    // nothing and reading one gives 0.
    return nullptr;
}

Box WindowScrollBarBox(HWND hwnd, int bar) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD ex_style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    // A bar whose style bit is off has an empty box, which stops PaintWindowScrollBar from drawing
    // it.
    if ((bar == SB_VERT && !(style & WS_VSCROLL)) || (bar == SB_HORZ && !(style & WS_HSCROLL)) ||
        (bar != SB_VERT && bar != SB_HORZ))
        return {};
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The client area's offset within the window turns client sizes into window coordinates, the
    // ones a window DC draws in.
    int left = origin.x - window.left, top = origin.y - window.top;
    int right = left + client.right, bottom = top + client.bottom;
    FrameMetrics frame = FrameFor(style, ex_style);
    // The bar lies beside the client area and over the border beyond it, so that its outline
    // and the border are one line.
    int b = frame.border;
    // With a client area of 100 by 80 at offset (1, 1), a border of 1 and a bar width of 16, the
    // box is (101, 0) to (118, 82): 16 pixels plus the border.
    if (bar == SB_VERT)
        return {right, top - b, right + frame.vscroll + b, bottom + b};
    return {left - b, bottom, right + b, bottom + frame.hscroll + b};
}

void ShowWindowScrollBar(HWND hwnd, int bar, bool show) {
    DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // Nothing to change means no new frame calculation and no repaint, so calling this repeatedly
    // is cheap.
    if (((style & flag) != 0) == show)
        return;
    // The style must change before SetWindowPos, because SWP_FRAMECHANGED has the client area
    // calculated again from it. The other flags keep size, place, order and activation.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(show ? style | flag : style & ~flag));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // SetWindowPos sends messages, and a handler may have destroyed the window meanwhile.
    if (Desktop::Exists() && IsWindow(hwnd))
        InvalidateWholeWindow(Desktop::The(), hwnd);
}

// Gathers range, enabled state and rectangle for LayOutScrollBar. During a thumb drag only the
// local copy of the range takes the dragged position; the stored one stays until SetScrollPos
// changes it. A bar without numbers gives an empty layout.
ScrollBarLayout LayOutBar(const ScrollBarRef& ref) {
    ScrollBarData* data = ScrollDataOf(ref);
    if (!data)
        return {};
    ScrollRange range = data->Range();
    const ScrollTracking& t = data->tracking;
    if (t.active && t.part == ScrollPart::Thumb)
        range.pos = t.thumb_at; // the thumb follows the mouse, not the position
    // Either the bar's own flag or a disabled window is enough to take the thumb away.
    bool enabled = !data->disabled && IsWindowEnabled(ref.hwnd);
    if (ref.bar == SB_CTL) {
        RECT client;
        GetClientRect(ref.hwnd, &client);
        bool vertical = (GetWindowLong(ref.hwnd, GWL_STYLE) & SBS_VERT) != 0;
        return LayOutScrollBar(Box::From(client), vertical, range, enabled);
    }
    return LayOutScrollBar(WindowScrollBarBox(ref.hwnd, ref.bar), ref.bar == SB_VERT, range,
                           enabled);
}

void RedrawScrollBar(const ScrollBarRef& ref) {
    if (ref.bar == SB_CTL) {
        InvalidateRect(ref.hwnd, nullptr, FALSE);
    } else {
        PaintWindowScrollBar(ref.hwnd, ref.bar);
    }
}

void SendScroll(const ScrollBarRef& ref, WPARAM code, int pos) {
    // The position travels as 16 bits, so -5 is sent as 0xFFFB and the receiver has to read it as
    // signed.
    WORD at = static_cast<WORD>(pos);
    if (ref.bar == SB_CTL) {
        bool vertical = (GetWindowLong(ref.hwnd, GWL_STYLE) & SBS_VERT) != 0;
        // The high word names the control, so a parent with several bars can tell them apart; a
        // window's own bar sends 0 there.
        SendMessage(GetParent(ref.hwnd), vertical ? WM_VSCROLL : WM_HSCROLL, code,
                    MAKELPARAM(at, ref.hwnd));
    } else {
        SendMessage(ref.hwnd, ref.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code,
                    MAKELPARAM(at, 0));
    }
}

} // namespace desktop

using namespace desktop;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollBarData* data = ScrollDataOf({hwnd, bar});
    if (!data)
        return 0;
    int old = data->pos;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. In a range of 0 to 10, position 15 becomes 10.
    data->pos =
        static_cast<int16_t>(std::clamp<int>(pos, data->min, std::max(data->min, data->max)));
    // The stored value is compared after clamping, so pushing against an end does not repaint the
    // bar.
    if (redraw && data->pos != old)
        RedrawScrollBar({hwnd, bar});
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBarData* data = ScrollDataOf({hwnd, bar});
    return data ? data->pos : 0;
}

// A window's scroll bar shows while its range is not empty, as in Windows 3.1.
void SetScrollRange(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw) {
    ScrollBarData* data = ScrollDataOf({hwnd, bar});
    // Ranges spanning more than 32767 are refused whole: -20000 to 20000 leaves the old range and
    // position in place.
    if (!data || max_pos - min_pos > 0x7FFF)
        return;
    data->min = static_cast<int16_t>(min_pos);
    data->max = static_cast<int16_t>(max_pos);
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    data->pos =
        static_cast<int16_t>(std::clamp<int>(data->pos, min_pos, std::max(min_pos, max_pos)));
    data->disabled = false;
    // The bar is shown or hidden before the redraw below, which depends on its style bit.
    if (bar != SB_CTL)
        ShowWindowScrollBar(hwnd, bar, max_pos > min_pos);
    if (redraw)
        RedrawScrollBar({hwnd, bar});
}

void GetScrollRange(HWND hwnd, int bar, int16_t* min_pos, int16_t* max_pos) {
    // Either pointer may be null when the caller wants just one end; a bar without numbers reports
    // 0 for both.
    ScrollBarData* data = ScrollDataOf({hwnd, bar});
    if (min_pos)
        *min_pos = data ? data->min : 0;
    if (max_pos)
        *max_pos = data ? data->max : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar == SB_CTL) {
        // The control is a window of its own, so it is shown or hidden as one, and SW_SHOWNA does
        // so without activating it.
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (bar == SB_VERT || bar == SB_BOTH)
        ShowWindowScrollBar(hwnd, SB_VERT, show != FALSE);
    if (bar == SB_HORZ || bar == SB_BOTH)
        ShowWindowScrollBar(hwnd, SB_HORZ, show != FALSE);
}

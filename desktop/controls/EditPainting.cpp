// EditPainting.cpp: an edit field drawn in the colours its parent answers, its selection in the
// highlight colours while it has the focus (or always, with ES_NOHIDESEL), and the caret as a
// one-pixel line that does not blink.
#include "desktop/controls/ControlColours.h"
#include "desktop/controls/ControlDc.h"
#include "desktop/controls/Edit.h"
#include "desktop/controls/EditLayout.h"
#include "desktop/controls/Face.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

namespace {

// Paints an edit field in layers: the background, the unselected text on both sides of the
// selection, the selected text, then the caret. PaintEdit reads the field's state, text and
// character advances, orders anchor and caret into one range and splits the text from the first
// visible character into runs around it. DrawRun places a run by its boundaries and clips it to
// the text box. It draws in the colours already set in the DC, so PaintEdit sets them between
// runs.
struct Run {
    int from;
    int to;
    bool selected;
};

void DrawRun(HDC hdc, const std::string& text, const std::vector<int>& advances, int first,
             const Box& box, const Run& run) {
    if (run.to <= run.from)
        return;
    int x = box.left + BoundaryX(advances, first, run.from);
    int right = box.left + BoundaryX(advances, first, run.to);
    RECT clip = box.Intersected({x, box.top, right, box.bottom}).ToRect();
    // Past this test x lies left of the box's right edge, so a run far out of view returns before
    // x is narrowed to 16 bits.
    if (clip.left >= clip.right)
        return;
    ExtTextOut(hdc, static_cast<int16_t>(x), static_cast<int16_t>(box.top),
               ETO_CLIPPED | (run.selected ? ETO_OPAQUE : 0), &clip, text.c_str() + run.from,
               static_cast<UINT>(run.to - run.from), nullptr);
}

} // namespace

void PaintEdit(HWND hwnd) {
    EditState* s = EditStateOf(hwnd);
    ControlDc dc(hwnd, s ? s->font : 0, ControlDc::From::Paint);
    if (!dc || !s)
        return;
    ControlColours colours(hwnd, dc.Get(), CTLCOLOR_EDIT);
    HDC hdc = dc.Get();
    FillWithBrush(hdc, dc.Client(), colours.Brush());
    std::string text = ShownText(hwnd);
    std::vector<int> advances = EditAdvances(hwnd);
    if (!(s = EditStateOf(hwnd)))
        return;
    Box box = EditTextBox(dc.Client(), EditLineHeight(hwnd));
    int count = static_cast<int>(text.size());
    // The anchor may lie after the caret: anchor 7 and caret 3 in a text of 5 characters give lo 3
    // and hi 5.
    int lo = std::clamp<int>(std::min(s->anchor, s->caret), 0, count);
    int hi = std::clamp<int>(std::max(s->anchor, s->caret), 0, count);
    bool show_selection = s->focused || (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL);
    // An empty range at 0 leaves the whole visible text to the second unselected run.
    if (!show_selection)
        lo = hi = 0;
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    COLORREF text_colour = GetTextColor(hdc), back_colour = GetBkColor(hdc);
    int first = s->first, caret = s->caret;
    bool focused = s->focused;
    // With first 2, lo 4, hi 6 and count 9 the runs are 2-4, 6-9 and, highlighted, 4-6.
    DrawRun(hdc, text, advances, first, box, {first, lo, false});
    DrawRun(hdc, text, advances, first, box, {std::max(first, hi), count, false});
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    DrawRun(hdc, text, advances, first, box, {std::max(first, lo), hi, true});
    SetTextColor(hdc, text_colour);
    SetBkColor(hdc, back_colour);
    if (focused && lo == hi) {
        int x = box.left + BoundaryX(advances, first, caret);
        // x may equal box.right, so a caret after text that exactly fills the box still shows, in
        // the margin.
        if (x >= box.left && x < box.right + 1)
            PatBlt(hdc, static_cast<int16_t>(x), static_cast<int16_t>(box.top), 1,
                   static_cast<int16_t>(box.bottom - box.top), DSTINVERT);
    }
}

} // namespace desktop

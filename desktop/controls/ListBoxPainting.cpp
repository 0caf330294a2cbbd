// ListBoxPainting.cpp: list box items drawn by the list box (text, highlight, focus rectangle,
// tab stops) or by the owner (WM_DRAWITEM), and the redrawing of what a change touched.
#include "desktop/controls/ControlColours.h"
#include "desktop/controls/ControlDc.h"
#include "desktop/controls/Face.h"
#include "desktop/controls/ListBox.h"
#include "desktop/controls/ListBoxGeometry.h"
#include "platform/Windows.h"

#include <string>
#include <vector>

namespace desktop {

namespace {

// Draws items either in a full paint or singly after a change. Both ways open a DC, let
// ControlColours set it up, gather the common values in an ItemPainter and call DrawItem, which
// draws the text itself or sends WM_DRAWITEM to the owner. SelectionRedraw brackets a change: its
// constructor records what is in view, and Finish redraws the items that differ. As an owner may
// alter or destroy the list while drawing, state and items are looked up again between items.
constexpr int text_margin = 2; // between the item's left edge and its text

// Values shared by the items of one painting. The colours are kept here because drawing a selected
// item overwrites those in the DC. The handles are borrowed and must outlive the painter.
struct ItemPainter {
    HWND hwnd;
    HDC hdc;
    HBRUSH brush;
    COLORREF text_colour; // as the parent set it
    COLORREF back_colour;
    DWORD style;
    int width;
    bool enabled;
    std::vector<int16_t> tab_stops; // pixels
};

// The average character width of the list box's font, as the dialog manager measures it.
int BaseX(HDC hdc) {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    DWORD extent = GetTextExtent(hdc, letters, 52);
    // Adding half of 52 rounds to the nearest pixel: an extent of 350 gives 376 / 52 = 7.
    return (LOWORD(extent) + 26) / 52;
}

std::vector<int16_t> TabStopPixels(HDC hdc, const ListBoxState& s) {
    int base_x = BaseX(hdc);
    std::vector<int16_t> stops;
    // TabbedTextOut repeats a single stop at equal distances, so one default entry serves the
    // whole line; at an average width of 7 it is 56 pixels.
    if (s.tab_count == 0)
        stops.push_back(static_cast<int16_t>(DialogUnitsToPixels(default_tab_stop_units, base_x)));
    for (int i = 0; i < s.tab_count; ++i)
        stops.push_back(static_cast<int16_t>(DialogUnitsToPixels(s.tabs[i], base_x)));
    return stops;
}

// Call it after ControlColours has set up the DC and before any item is drawn, since it reads the
// colours from the DC.
ItemPainter MakePainter(HWND hwnd, HDC hdc, HBRUSH brush) {
    RECT client;
    GetClientRect(hwnd, &client);
    ItemPainter p{hwnd,
                  hdc,
                  brush,
                  GetTextColor(hdc),
                  GetBkColor(hdc),
                  ListBoxStyle(hwnd),
                  client.right,
                  IsWindowEnabled(hwnd) != FALSE,
                  {}};
    if (ListBoxState* s = ListBoxStateOf(hwnd); s && (p.style & LBS_USETABSTOPS))
        p.tab_stops = TabStopPixels(hdc, *s);
    return p;
}

void DrawTextItem(const ItemPainter& p, const Box& box, const std::string& text, bool selected) {
    // Both branches set text and background colour, because the DC still has those of the item
    // drawn before.
    if (selected) {
        FillSolid(p.hdc, box, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(p.hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(p.hdc, GetSysColor(COLOR_HIGHLIGHT));
    } else {
        FillWithBrush(p.hdc, box, p.brush);
        // Disabling greys unselected text; a selected item keeps its highlight colours.
        SetTextColor(p.hdc, p.enabled ? p.text_colour : GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(p.hdc, p.back_colour);
    }
    auto x = static_cast<int16_t>(box.left + text_margin);
    auto y = static_cast<int16_t>(box.top);
    int length = static_cast<int>(text.size());
    // Stops count from the text's own left edge, so a stop of 56 lies at client x 58.
    if (p.style & LBS_USETABSTOPS)
        TabbedTextOut(p.hdc, x, y, text.c_str(), length, static_cast<int>(p.tab_stops.size()),
                      p.tab_stops.data(), x);
    else
        TextOut(p.hdc, x, y, text.c_str(), length);
}

void DrawOwnerItem(const ItemPainter& p, int index, const Box& box, UINT action, UINT state,
                   LPARAM data) {
    WORD id = GetWindowWord(p.hwnd, GWW_ID);
    DRAWITEMSTRUCT item{ODT_LISTBOX,  id,  static_cast<UINT>(index), action, state, p.hwnd, p.hdc,
                        box.ToRect(), data};
    // The structure lives on the stack, which is enough because SendMessage returns after the
    // owner has drawn.
    SendMessage(ListOwner(p.hwnd), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
}

// One item, from the list box's state as it is now; false when it is gone.
bool DrawItem(const ItemPainter& p, int index, UINT action) {
    ListBoxState* s = ListBoxStateOf(p.hwnd);
    auto items = ListBoxItemsOf(p.hwnd);
    if (!s || !items || index < 0 || index >= items->Count())
        return false;
    Box box = ItemBox(index, s->top, s->item_height, p.width);
    bool selected = items->Selected(index);
    bool focus = s->focused && index == s->caret;
    // The owner gets selection, focus and disabled state as flags and draws the focus rectangle
    // itself.
    if (IsOwnerDrawn(p.style)) {
        UINT state = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                     (p.enabled ? 0 : ODS_DISABLED);
        DrawOwnerItem(p, index, box, action, state, items->Data(index));
        return true;
    }
    // Copied because Text gives a view into the window bytes, without a terminator.
    DrawTextItem(p, box, std::string(items->Text(index)), selected);
    if (focus) {
        RECT r = box.ToRect();
        // DrawFocusRect inverts pixels, so a second call would remove the rectangle. It is right
        // here because the item's background has just been filled.
        DrawFocusRect(p.hdc, &r);
    }
    return true;
}

} // namespace

void PaintListBox(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    ControlDc dc(hwnd, s ? s->font : 0, ControlDc::From::Paint);
    if (!dc || !s)
        return;
    ControlColours colours(hwnd, dc.Get(), CTLCOLOR_LISTBOX, ListOwner(hwnd));
    ItemPainter p = MakePainter(hwnd, dc.Get(), colours.Brush());
    Box client = dc.Client();
    int bottom = 0;
    // No count limits the loop: it ends at the first row starting at or below the client bottom,
    // or when DrawItem finds no item. With height 16 and a client of 100, the cut-off row at 96 is
    // drawn and the one at 112 is not.
    for (int i = 0;; ++i) {
        s = ListBoxStateOf(hwnd);
        if (!s)
            return;
        int index = s->top + i;
        Box box = ItemBox(index, s->top, s->item_height, p.width);
        if (box.top >= client.bottom || !DrawItem(p, index, ODA_DRAWENTIRE))
            break;
        bottom = box.bottom;
    }
    // The space under the last item gets the list's own brush.
    FillWithBrush(dc.Get(), {client.left, bottom, client.right, client.bottom}, p.brush);
    // An empty list with the focus still shows where the caret is.
    s = ListBoxStateOf(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    if (s && items && items->Count() == 0 && s->focused && !IsOwnerDrawn(p.style)) {
        RECT r = ItemBox(0, 0, s->item_height, p.width).ToRect();
        DrawFocusRect(dc.Get(), &r);
    }
}

void DrawListItemNow(HWND hwnd, int index, UINT action) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (!s || !s->redraw || !IsWindowVisible(hwnd))
        return;
    // The item at top + page is let through, as it may be partly visible below the whole rows: top
    // 4 and page 6 allow items 4 to 10.
    if (index < s->top || index > s->top + ListPage(hwnd))
        return;
    ControlDc dc(hwnd, s->font, ControlDc::From::Window);
    if (!dc)
        return;
    ControlColours colours(hwnd, dc.Get(), CTLCOLOR_LISTBOX, ListOwner(hwnd));
    DrawItem(MakePainter(hwnd, dc.Get(), colours.Brush()), index, action);
}

void InvalidateList(HWND hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    if (s && s->redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

SelectionRedraw::SelectionRedraw(HWND hwnd) : m_hwnd(hwnd) {
    ListBoxState* s = ListBoxStateOf(hwnd);
    auto items = ListBoxItemsOf(hwnd);
    if (!s || !items)
        return;
    m_top = s->top;
    m_caret = s->caret;
    // One more than a page, to cover a partly visible last row. With 8 items, top 4 and page 6,
    // items 4 to 7 are recorded.
    int last = std::min(items->Count(), m_top + ListPage(hwnd) + 1);
    for (int i = m_top; i < last; ++i)
        m_selected.push_back(items->Selected(i));
}

void SelectionRedraw::Finish() {
    ListBoxState* s = ListBoxStateOf(m_hwnd);
    if (!s || s->top != m_top)
        return; // scrolled: the whole list is repainted
    int caret = s->caret;
    bool focused = s->focused;
    // The state already has the new caret, so this redraw takes the focus rectangle off the old
    // item. The new caret item is drawn last, after the selection changes.
    if (focused && caret != m_caret)
        DrawListItemNow(m_hwnd, m_caret, ODA_FOCUS);
    for (size_t i = 0; i < m_selected.size(); ++i) {
        // Fetched anew for each item, because drawing the one before may have let the owner remove
        // items.
        auto items = ListBoxItemsOf(m_hwnd);
        int index = m_top + static_cast<int>(i);
        if (items && index < items->Count() && items->Selected(index) != m_selected[i])
            DrawListItemNow(m_hwnd, index, ODA_SELECT);
    }
    if (focused && caret != m_caret)
        DrawListItemNow(m_hwnd, caret, ODA_FOCUS);
}

} // namespace desktop

// PopupPainter.cpp: the pixels of a popup menu: frame, shadow, items, marks.
#include "desktop/menus/PopupPainter.h"

#include "desktop/Desktop.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"

#include <array>

namespace desktop {

namespace {

// The check mark, seven pixels wide: bit 6 is the leftmost column.
constexpr std::array<uint8_t, 6> check_rows = {0x01, 0x03, 0x46, 0x6C, 0x38, 0x10};
constexpr int check_width = 7;
constexpr int arrow_width = 4; // the ▸ of a nested popup, 7 pixels high

void Fill(Desktop& desktop, HDC dc, const Box& box, int colour) {
    FillSystemColour(desktop, dc, box, colour);
}

void DrawCheck(Desktop& desktop, HDC dc, const Box& row, int colour) {
    int left = row.left + (PopupLayout::check_column - check_width) / 2;
    int top = row.top + (row.bottom - row.top - static_cast<int>(check_rows.size())) / 2;
    for (size_t y = 0; y < check_rows.size(); ++y)
        for (int x = 0; x < check_width; ++x)
            if (check_rows[y] & (0x40 >> x))
                Fill(desktop, dc,
                     Box{left + x, top + static_cast<int>(y), left + x + 1,
                         top + static_cast<int>(y) + 1},
                     colour);
}

void DrawArrow(Desktop& desktop, HDC dc, const Box& row, int colour) {
    int left = row.right - (PopupLayout::arrow_column + arrow_width) / 2;
    int middle = (row.top + row.bottom) / 2;
    for (int x = 0; x < arrow_width; ++x) {
        int reach = arrow_width - 1 - x;
        Fill(desktop, dc, Box{left + x, middle - reach, left + x + 1, middle + reach + 1}, colour);
    }
}

void DrawTexts(HDC dc, const MenuItem& item, const PopupLayout& layout, const Box& row) {
    ItemTexts texts = SplitItemText(item.text);
    int label_right = layout.accelerator_left > 0 ? layout.accelerator_left
                                                  : row.right - PopupLayout::arrow_column;
    RECT label{static_cast<int16_t>(layout.text_left), static_cast<int16_t>(row.top),
               static_cast<int16_t>(label_right), static_cast<int16_t>(row.bottom)};
    UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    DrawText(dc, texts.label.c_str(), static_cast<int>(texts.label.size()), &label, format);
    if (!texts.accelerator.empty() && layout.accelerator_left > 0) {
        RECT accelerator{static_cast<int16_t>(layout.accelerator_left),
                         static_cast<int16_t>(row.top),
                         static_cast<int16_t>(row.right - PopupLayout::arrow_column),
                         static_cast<int16_t>(row.bottom)};
        DrawText(dc, texts.accelerator.c_str(), static_cast<int>(texts.accelerator.size()),
                 &accelerator, format);
    }
}

void DrawItem(Desktop& desktop, HDC dc, const MenuItem& item, const PopupLayout& layout,
              const Box& row, bool selected) {
    if (item.IsSeparator()) {
        Fill(desktop, dc, row, COLOR_MENU);
        int y = (row.top + row.bottom) / 2;
        Fill(desktop, dc, Box{row.left, y, row.right, y + 1}, COLOR_MENUTEXT);
        return;
    }
    Fill(desktop, dc, row, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    int text = item.IsGrayed() ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    SetTextColor(dc, GetSysColor(text));
    if (item.flags & MF_CHECKED)
        DrawCheck(desktop, dc, row, text);
    if (item.IsPopup())
        DrawArrow(desktop, dc, row, text);
    DrawTexts(dc, item, layout, row);
}

} // namespace

void PaintPopup(Desktop& desktop, HDC dc, const Menu& menu, const PopupLayout& layout,
                int selected) {
    Box body = layout.Body();
    constexpr int s = PopupLayout::shadow;
    Fill(desktop, dc, Box{body.right, s, layout.width, layout.height}, COLOR_BTNSHADOW);
    Fill(desktop, dc, Box{s, body.bottom, body.right, layout.height}, COLOR_BTNSHADOW);
    RECT frame = body.ToRect();
    FrameRect(dc, &frame, desktop.Brushes().Of(desktop, COLOR_WINDOWFRAME));
    constexpr int f = PopupLayout::frame;
    int items_bottom = layout.items.empty() ? f : layout.items.back().bottom;
    Fill(desktop, dc, Box{f, items_bottom, body.right - f, body.bottom - f}, COLOR_MENU);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i)
        DrawItem(desktop, dc, menu.items[i], layout, layout.items[i],
                 static_cast<int>(i) == selected);
}

} // namespace desktop

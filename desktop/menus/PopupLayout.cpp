// PopupLayout.cpp: measuring a popup menu's items in the system font.
#include "desktop/menus/PopupLayout.h"

#include "platform/Gdi.h"
#include "platform/Painting.h"

#include <algorithm>

namespace desktop {

// Texts are measured as DrawText draws them: the '&' of a mnemonic takes no room.
static int TextWidth(HDC dc, const std::string& text) {
    if (text.empty())
        return 0;
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

ItemTexts SplitItemText(const std::string& text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

int PopupLayout::ItemAt(int x, int y) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Contains(x, y))
            return static_cast<int>(i);
    return -1;
}

PopupLayout LayOutPopup(const Menu& menu) {
    PopupLayout layout;
    HDC dc = GetDC(0);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    layout.item_height = metrics.tmHeight + 2;
    int label_width = 0, accelerator_width = 0;
    for (const MenuItem& item : menu.items) {
        if (item.IsSeparator())
            continue;
        ItemTexts texts = SplitItemText(item.text);
        label_width = std::max(label_width, TextWidth(dc, texts.label));
        accelerator_width = std::max(accelerator_width, TextWidth(dc, texts.accelerator));
    }
    ReleaseDC(0, dc);

    constexpr int f = PopupLayout::frame;
    layout.text_left = f + PopupLayout::check_column;
    int texts_width = label_width;
    if (accelerator_width > 0) {
        layout.accelerator_left = layout.text_left + label_width + PopupLayout::accelerator_gap;
        texts_width += PopupLayout::accelerator_gap + accelerator_width;
    }
    int body_width = layout.text_left + texts_width + PopupLayout::arrow_column + f;
    int y = f;
    for (const MenuItem& item : menu.items) {
        int h = item.IsSeparator() ? PopupLayout::separator_height : layout.item_height;
        layout.items.push_back(Box{f, y, body_width - f, y + h});
        y += h;
    }
    layout.width = body_width + PopupLayout::shadow;
    layout.height = y + f + PopupLayout::shadow;
    return layout;
}

} // namespace desktop

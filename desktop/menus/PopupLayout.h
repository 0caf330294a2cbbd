// PopupLayout.h: where the items of a popup menu lie, and how big its window is.
#pragma once

#include "desktop/gdi/Region.h"
#include "desktop/menus/Menu.h"

#include <vector>

namespace desktop {

// Windows 3.1's popup menus: a one-pixel frame, a two-pixel shadow at the right and the bottom,
// a column at the left for check marks, one at the right for the arrows of nested popups, and
// accelerator texts (after a tab in the item text) lined up in a column of their own.
struct PopupLayout {
    static constexpr int frame = 1;
    static constexpr int shadow = 2;
    static constexpr int check_column = 16;
    static constexpr int arrow_column = 16;
    static constexpr int accelerator_gap = 16;
    static constexpr int separator_height = 8;

    std::vector<Box> items; // each item's row, highlight width, in window coordinates
    int width = 0;          // of the window, shadow included
    int height = 0;
    int text_left = 0;        // where item texts start
    int accelerator_left = 0; // where accelerator texts start
    int item_height = 0;      // of a text item

    // The menu proper, without its shadow.
    Box Body() const { return {0, 0, width - shadow, height - shadow}; }
    // The item whose row holds the point (window coordinates); -1 for none.
    int ItemAt(int x, int y) const;
};

// Lays the menu out in the menu font (the system font).
PopupLayout LayOutPopup(const Menu& menu);

// An item's text split at its tab: the label and the accelerator text.
struct ItemTexts {
    std::string label;
    std::string accelerator;
};
ItemTexts SplitItemText(const std::string& text);

} // namespace desktop

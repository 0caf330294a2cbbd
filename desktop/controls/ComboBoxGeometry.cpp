// ComboBoxGeometry.cpp: the field, button and drop-down rectangles of combo boxes.
#include "desktop/controls/ComboBoxGeometry.h"

#include <algorithm>

namespace desktop {

// Computes the combo box's rectangles from plain numbers, without touching a window, for the
// painting and drop-down code to use.
constexpr int field_inset = 3; // the border and a margin of two pixels

int ComboFieldHeight(int item_height) {
    return item_height + 2 * field_inset;
}

ComboLayout LayOutCombo(const Box& client, int button_width) {
    ComboLayout l;
    int split = std::max(client.left, client.right - button_width);
    l.button = {split, client.top, client.right, client.bottom};
    // Field and button share one pixel column, so their frames do not double up: width 100 and
    // button 17 give a field of 0 to 84 and a button from 83.
    l.field = {client.left, client.top, std::min(client.right, split + 1), client.bottom};
    l.text = {l.field.left + field_inset, l.field.top + field_inset,
              std::max(l.field.left + field_inset, l.field.right - field_inset),
              std::max(l.field.top + field_inset, l.field.bottom - field_inset)};
    return l;
}

Box DropBox(const Box& combo, int list_height, int screen_height) {
    Box below{combo.left, combo.bottom, combo.right, combo.bottom + list_height};
    // A list of 100 under a combo at 440 to 462 would pass 480, so it goes to 340.
    if (below.bottom <= screen_height || combo.top - list_height < 0)
        return below;
    return {combo.left, combo.top - list_height, combo.right, combo.top};
}

} // namespace desktop

// ComboBoxGeometry.h: where the parts of a drop-down list combo box lie: the selection field,
// the button with its arrow, and the list when it drops down.
#pragma once

#include "desktop/gdi/Region.h"

namespace desktop {

// The field is one item high, with a margin and a border above and below it.
int ComboFieldHeight(int item_height);

struct ComboLayout {
    Box field;  // the framed selection field; its right edge is the button's left edge
    Box text;   // where the selected item is drawn inside the field
    Box button; // the drop-down button at the right
};
ComboLayout LayOutCombo(const Box& client, int button_width);

// Where the dropped list goes, in screen coordinates: below the combo box, or above it when it
// does not fit on the screen below but does above.
Box DropBox(const Box& combo, int list_height, int screen_height);

} // namespace desktop

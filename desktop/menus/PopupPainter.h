// PopupPainter.h: drawing a popup menu as Windows 3.1 drew one.
#pragma once

#include "desktop/menus/Menu.h"
#include "desktop/menus/PopupLayout.h"

namespace desktop {

class Desktop;

// Paints the whole menu in a DC whose origin is the popup window's top-left corner: white
// items (COLOR_MENU) with black text (COLOR_MENUTEXT) inside a one-pixel black frame, a shadow
// at the right and the bottom, the selected item (-1: none) in the highlight colours, grey text
// for greyed items, check marks, arrows at popup items and separator lines. The two corners that
// the offset shadow leaves free are not painted, so what lies below shows there.
void PaintPopup(Desktop& desktop, HDC dc, const Menu& menu, const PopupLayout& layout,
                int selected);

} // namespace desktop

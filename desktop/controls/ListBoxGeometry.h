// ListBoxGeometry.h: the arithmetic of list boxes: item rectangles, what is visible, where the
// list scrolls to show an item, which item a point or key reaches, whole-item heights and tab
// stops.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

// Whole items that fit in the client height.
int WholeItems(int client_height, int item_height);
// Items a page key moves by and a shown item needs room for: never less than one.
int PageItems(int client_height, int item_height);
// The highest top index that still fills the list.
int MaxTopIndex(int count, int page);
// The top index after the least scrolling that shows item index whole.
int TopToShow(int index, int top, int page, int count);
// An item's rectangle in client coordinates (it may lie outside the client area).
Box ItemBox(int index, int top, int item_height, int width);
// The item at a client y; -1 when the point lies below the last item or above the first.
int ItemAtY(int y, int top, int item_height, int count);
// The item a navigation key brings the caret to; -1 for another key or an empty list.
int KeyTarget(WPARAM key, int caret, int page, int count);
// The window height of a list box that shows whole items only: the client part shrunk to a
// multiple of the item height (a client shorter than one item is kept as it is).
int WholeItemHeight(int window_height, int frame_height, int item_height);
// Dialog units across to pixels with the font's average character width, as MapDialogRect.
int DialogUnitsToPixels(int units, int base_x);

// Stops of LB_SETTABSTOPS when none are set: every 32 dialog units (eight average characters).
constexpr int default_tab_stop_units = 32;

} // namespace desktop

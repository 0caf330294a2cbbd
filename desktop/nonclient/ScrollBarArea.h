// ScrollBarArea.h: the place in a window's frame where its scroll bars are drawn.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

class Desktop;

// Called by the non-client painting for the area of a WS_VSCROLL (vertical) or WS_HSCROLL
// window's scroll bar, in a DC whose origin is the window's top-left corner. The scroll bar
// controls draw their arrows and thumb here; until they do, the area is the empty trough.
void PaintScrollBarArea(Desktop& desktop, HDC dc, HWND hwnd, const Box& area, bool vertical);

} // namespace desktop

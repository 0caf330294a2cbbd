// ScrollBarArea.cpp: the trough of a window's scroll bar.
#include "desktop/nonclient/ScrollBarArea.h"

#include "desktop/Desktop.h"

namespace desktop {

// The trough in COLOR_SCROLLBAR, framed in black on the side that meets the client area.
void PaintScrollBarArea(Desktop& desktop, HDC dc, HWND, const Box& area, bool vertical) {
    FillSystemColour(desktop, dc, area, COLOR_SCROLLBAR);
    Box line = vertical ? Box{area.left, area.top, area.left + 1, area.bottom}
                        : Box{area.left, area.top, area.right, area.top + 1};
    FillSystemColour(desktop, dc, line, COLOR_WINDOWFRAME);
}

} // namespace desktop

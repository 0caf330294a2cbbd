// IconTitle.h: the title of a minimised window, drawn on the desktop below its icon.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

class Desktop;

// Where the title of an icon at this screen box goes: as wide as an icon slot, centred below
// the icon, down to the bottom of the slot.
Box IconTitleBox(const Box& icon);
// Everything that the title of an icon lying partly in area can cover: the desktop repaints it
// with area, so that the title of an icon that left area goes with it.
Box IconTitleReach(const Box& area);

// Asks the desktop window to repaint the title of an icon (the window's own screen box).
void InvalidateIconTitle(Desktop& desktop, HWND icon);
// Draws the titles of the visible minimised top-level windows in a DC of the desktop window:
// in a small font, word-wrapped and centred; the active window's title on the active caption
// colour in the caption text colour, the others in COLOR_WINDOWTEXT on the desktop.
void PaintIconTitles(Desktop& desktop, HDC dc);

} // namespace desktop

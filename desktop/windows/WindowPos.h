// WindowPos.h: moving, sizing, showing, hiding and restacking windows.
#pragma once

#include "platform/User.h"

namespace desktop {

class Desktop;

bool SetWindowPosIn(Desktop& desktop, HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    UINT flags);
bool ShowWindowIn(Desktop& desktop, HWND hwnd, int command);

// Where the icon of a minimised top-level window goes: its old place, else the first free slot
// of the row of icons along the bottom of the screen.
POINT IconPositionFor(Desktop& desktop, HWND hwnd);
// The top-left corner of the icon in a slot of that row, counted from the bottom left.
POINT IconSlotPosition(Desktop& desktop, int slot);

} // namespace desktop

// FramePainter.h: the frames of windows as Windows 3.1 drew them.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// Paints the frame of a window of the given size in a DC whose origin is its top-left corner:
//   a border (WS_BORDER, or a caption without a thicker frame): one black line;
//   a sizing frame (WS_THICKFRAME): black lines outside and inside a band of COLOR_ACTIVEBORDER
//   (COLOR_INACTIVEBORDER when inactive), crossed by black lines where the corners' sizing zones
//   end;
//   a dialog frame (WS_DLGFRAME alone, or WS_EX_DLGMODALFRAME): the double frame of dialogs, black
//   lines outside and inside a band of the caption colour (COLOR_ACTIVECAPTION, or
//   COLOR_INACTIVECAPTION when inactive).
void PaintFrame(Desktop& desktop, HDC dc, DWORD style, DWORD ex_style, int width, int height,
                bool active);

} // namespace desktop

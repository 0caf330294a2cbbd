// NonClientPainter.h: everything of a window outside its client area, as WM_NCPAINT draws it.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// The frame, the caption and the scroll bar areas of the window, drawn active or inactive; a
// minimised window is drawn as its icon instead.
void PaintNonClient(Desktop& desktop, HWND hwnd, bool active);

} // namespace desktop

// CaptionDrag.h: moving a window by dragging its caption (or its icon) with the mouse.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// The mouse move loop of SC_MOVE: from the press at `press` (screen coordinates) the window
// follows the mouse until the left button goes up, with the mouse captured; Escape puts it back
// where it was. Messages that are not mouse or keyboard input are dispatched meanwhile, so the
// desktop keeps painting. A maximised window stays where it is, as in Windows 3.1.
void DragWindowWithMouse(Desktop& desktop, HWND hwnd, POINT press);

} // namespace desktop

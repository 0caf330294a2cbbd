// Invalidation.h: marking what must be repainted when windows appear, move or go away.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

#include <vector>

namespace desktop {

class Desktop;

// Every window that can be seen in the screen area (the desktop window included) gets that part
// added to its update region, with the background to erase; a part on its frame marks the frame.
void InvalidateScreenArea(Desktop& desktop, const Region& screen_area);

// The window and every window inside it, whole, with the background to erase.
void InvalidateWindowTree(Desktop& desktop, HWND hwnd);

// What a window's move, resize or hiding uncovered, and where it is now (screen coordinates):
// on a rootless desktop only within its own top-level window, whose surface keeps its pixels
// wherever it goes (it is repainted whole when it is shown or its size changes); elsewhere as
// InvalidateScreenArea.
void InvalidateAfterMove(Desktop& desktop, HWND hwnd, const Region& screen_area, bool shown_now,
                         bool sized);

// The part of a window's client area to repaint, in client coordinates. Unless the window has
// WS_CLIPCHILDREN, its children there are repainted too, as it paints over them.
void InvalidateClientArea(Desktop& desktop, HWND hwnd, const Region& client_area, bool erase);
// The whole window: client area (erased) and frame.
void InvalidateWholeWindow(Desktop& desktop, HWND hwnd);

// A change of the stacking order of top-level windows: made before the change, it repaints
// afterwards what came into view of each window (windows brought forward take their owners and
// owned windows along), and nothing else: what stays in view keeps its pixels.
class StackingChange {
  public:
    explicit StackingChange(Desktop& desktop);
    void InvalidateUncovered();

  private:
    Desktop& m_desktop;
    std::vector<HWND> m_before; // the top-level windows, front to back, before the change
};

// The first window of the task (0: the system's own windows, such as the desktop window),
// parents before children and front to back, that has something to repaint; 0 when none.
HWND FindWindowToPaint(Desktop& desktop, HTASK task);

} // namespace desktop

// ZOrder.h: the stacking order of top-level windows, with the topmost band and owned windows.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <vector>

namespace desktop {

class WindowManager;

// Works on the desktop window's children (topmost first). Topmost windows form a band above
// all others; owned windows stay above their owner; a change of band takes owned windows along.
class ZOrder {
  public:
    explicit ZOrder(WindowManager& windows);

    // To the top of its band, with the windows it owns above it and its owners just below.
    void MoveToFront(HWND hwnd);
    // To the bottom of everything; the window leaves the topmost band.
    void MoveToBottom(HWND hwnd);
    // Just below another window (entering or leaving that window's band).
    void MoveBelow(HWND hwnd, HWND above);
    // Into or out of the topmost band, at the top of the band it enters.
    void SetTopmost(HWND hwnd, bool topmost);

  private:
    std::vector<HWND>& Order();
    std::vector<HWND> OwnedChain(HWND owner); // owned windows, recursively, in Z order
    void Place(std::vector<HWND> group, size_t index);

    WindowManager& m_windows;
};

} // namespace desktop

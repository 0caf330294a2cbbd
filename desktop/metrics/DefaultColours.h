// DefaultColours.h: what DefWindowProc answers to WM_CTLCOLOR and WM_ERASEBKGND.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// The colours a control gets when its parent leaves WM_CTLCOLOR to the system, as for a
// Windows 3.x application: text in COLOR_WINDOWTEXT on COLOR_WINDOW, the COLOR_WINDOW brush;
// a scroll bar gets the COLOR_SCROLLBAR brush. The brush belongs to the system.
HBRUSH DefaultControlColours(Desktop& desktop, HDC dc, WORD kind);

// Fills the window's client area with its class background brush (a value of 1 to 21 is that
// system colour + 1); false when the class has none, so the window still has to erase.
bool EraseWithClassBrush(Desktop& desktop, HWND hwnd, HDC dc);

// Lays the desktop's background under an icon (WM_ICONERASEBKGND).
void EraseIconBackground(Desktop& desktop, HWND hwnd, HDC dc);

} // namespace desktop

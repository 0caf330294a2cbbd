// IconPainter.h: a minimised window drawn as its icon.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// The icon that stands for a minimised window: its class icon, else the one it answers to
// WM_QUERYDRAGICON, else the system's IDI_APPLICATION.
HICON IconOfWindow(Desktop& desktop, HWND hwnd);

// Paints the window's whole box as its icon over the background that WM_ICONERASEBKGND lays,
// and has the desktop draw its title below it.
void PaintIconicWindow(Desktop& desktop, HWND hwnd);

} // namespace desktop

// PopupWindow.h: the window that shows one level of an open popup menu (class "#32768").
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

class Desktop;

// The system class of popup menu windows, as Windows 3.x named it.
constexpr const char* popup_menu_class = "#32768";

// Shows a topmost popup window for the menu at a screen box, without activating it; it
// belongs to the current task, which paints it from its message loop. 0 when it cannot be made.
HWND CreatePopupWindow(Desktop& desktop, HMENU menu, const Box& screen);
// The menu the window shows.
HMENU PopupWindowMenu(HWND popup);
// The highlighted item of the window (-1: none); changing it repaints the two items concerned.
int PopupSelection(HWND popup);
void SetPopupSelection(Desktop& desktop, HWND popup, int index);

} // namespace desktop

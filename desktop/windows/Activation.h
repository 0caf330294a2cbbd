// Activation.h: which window is active and which has the keyboard focus.
#pragma once

#include "platform/User.h"

namespace desktop {

class Desktop;

// Makes a top-level window (or the top-level window of hwnd) the active one and brings it to
// the front, with WM_NCACTIVATE, WM_ACTIVATE and, when the task changes, WM_ACTIVATEAPP.
void ActivateWindow(Desktop& desktop, HWND hwnd, bool bring_to_front = true);
// After the active window went away (hidden, minimised, destroyed): its owner, else the first
// visible, enabled top-level window in Z order, preferring windows that are not icons.
void ActivateNextWindow(Desktop& desktop, HWND going_away);
// No window of the desktop is active any more: an application outside it (another client of the
// X display) was activated, or nothing is left to activate. The window that was active gets
// WM_NCACTIVATE and WM_ACTIVATE WA_INACTIVE, its task WM_ACTIVATEAPP FALSE.
void DeactivateForOutside(Desktop& desktop);

} // namespace desktop

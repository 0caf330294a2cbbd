// WindowShape.h: leaving the parts of a window that it never paints out of its X window (the
// shape extension), so that what lies below shows there, as on the built-in screen.
#pragma once

#include "desktop/gdi/Region.h"

#include <xcb/xcb.h>

namespace hosts::x11 {

// Whether the display has the shape extension; without it windows stay rectangular.
bool HasShapes(xcb_connection_t* c);

// Gives the window (of this width and height) a bounding shape without the see-through parts
// (window coordinates); an empty region gives it back its whole rectangle.
void ShapeWindow(xcb_connection_t* c, xcb_window_t window, int width, int height,
                 const desktop::Region& see_through);

} // namespace hosts::x11

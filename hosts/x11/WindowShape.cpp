// WindowShape.cpp: the bounding shapes of our X windows.
#include "hosts/x11/WindowShape.h"

#include <vector>
#include <xcb/shape.h>

namespace hosts::x11 {

bool HasShapes(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    return shape && shape->present;
}

void ShapeWindow(xcb_connection_t* c, xcb_window_t window, int width, int height,
                 const desktop::Region& see_through) {
    if (see_through.Empty()) {
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_PIXMAP_NONE);
        return;
    }
    desktop::Region shown(desktop::Box{0, 0, width, height});
    shown.Subtract(see_through);
    std::vector<xcb_rectangle_t> rectangles;
    for (const desktop::Box& box : shown.Boxes())
        rectangles.push_back({static_cast<int16_t>(box.left), static_cast<int16_t>(box.top),
                              static_cast<uint16_t>(box.right - box.left),
                              static_cast<uint16_t>(box.bottom - box.top)});
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                         window, 0, 0, static_cast<uint32_t>(rectangles.size()), rectangles.data());
}

} // namespace hosts::x11

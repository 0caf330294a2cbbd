// CaptionLayout.cpp: the geometry of caption bars.
#include "desktop/nonclient/CaptionLayout.h"

#include "desktop/nonclient/NonClient.h"
#include "platform/User.h"

namespace desktop {

// Cuts the caption box into its parts from the edges inwards: the bottom row becomes the
// separator, the boxes the style asks for take their widths from the left and right ends, and the
// title gets what is left between them. Without a caption the parts are returned as they were
// constructed.
CaptionParts CaptionPartsFor(DWORD style, DWORD ex_style, int width, int height) {
    CaptionParts parts;
    Box caption = CaptionBoxFor(style, ex_style, Box{0, 0, width, height});
    if (caption.Empty())
        return parts;
    int size = caption.bottom - caption.top;
    int bar_bottom = caption.bottom - 1;
    parts.bar = {caption.left, caption.top, caption.right, bar_bottom};
    parts.separator = {caption.left, bar_bottom, caption.right, caption.bottom};
    int left = caption.left, right = caption.right;
    if (style & WS_SYSMENU) {
        parts.system_box = {left, caption.top, left + size, bar_bottom};
        left += size;
    }
    // The maximise box is cut first and so gets the outer place. With the caption from 4 to 96 and
    // size 19 it takes 77 to 96, and the minimise box 58 to 77.
    if (style & WS_MAXIMIZEBOX) {
        parts.maximize = {right - size, caption.top, right, bar_bottom};
        right -= size;
    }
    if (style & WS_MINIMIZEBOX) {
        parts.minimize = {right - size, caption.top, right, bar_bottom};
        right -= size;
    }
    parts.title = {left, caption.top, right, bar_bottom};
    return parts;
}

} // namespace desktop

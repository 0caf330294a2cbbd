// NonClient.h: the frame of a window: how wide its borders are and where its caption lies.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

struct FrameMetrics {
    int border = 0;  // thickness of the frame on every side
    int caption = 0; // height of the caption bar below the top frame, separator included
    int vscroll = 0; // width of a vertical scroll bar inside the frame
    int hscroll = 0; // height of a horizontal scroll bar inside the frame
};

// The frame a window of this style has (top-level and child windows alike).
FrameMetrics FrameFor(DWORD style, DWORD ex_style);
// The client box of a window whose window box is given, in the same coordinates.
Box ClientBoxFor(DWORD style, DWORD ex_style, const Box& window);
// The caption bar, in window coordinates (empty when the window has none).
Box CaptionBoxFor(DWORD style, DWORD ex_style, const Box& window);

} // namespace desktop

// CaptionLayout.h: the parts of a caption bar: the bar, its boxes and where the title goes.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

// In window coordinates; a part the window does not have is empty. The boxes are as wide as the
// caption is high and take the same places as the non-client hit test gives them.
struct CaptionParts {
    Box bar;        // filled with the caption colour
    Box separator;  // the line between the caption and what lies below it
    Box system_box; // the system-menu box, with the black line at its right
    Box minimize;   // the minimise button, with the black line at its left
    Box maximize;   // the maximise (or restore) button, with the black line at its left
    Box title;      // the title is centred in it
};

CaptionParts CaptionPartsFor(DWORD style, DWORD ex_style, int width, int height);

} // namespace desktop

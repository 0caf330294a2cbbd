// CaptionPainter.h: the caption bar of a window: colour, title and boxes.
#pragma once

#include "desktop/nonclient/CaptionLayout.h"

#include <string_view>

namespace desktop {

class Desktop;

// The bar in COLOR_ACTIVECAPTION (COLOR_INACTIVECAPTION when inactive) with the title centred
// in the system font in COLOR_CAPTIONTEXT (COLOR_INACTIVECAPTIONTEXT), a black line below it,
// the system-menu box at the left and the minimise and maximise boxes at the right; a maximised
// window shows the restore box in place of the maximise box.
void PaintCaption(Desktop& desktop, HDC dc, const CaptionParts& parts, DWORD style,
                  std::string_view title, bool active);

} // namespace desktop

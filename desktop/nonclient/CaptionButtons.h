// CaptionButtons.h: the system-menu box and the minimise, maximise and restore buttons.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

namespace desktop {

class Desktop;

// The grey box with its bar (white, framed in black, with a grey shadow), and the black line
// at its right, which the box includes.
void PaintSystemBox(Desktop& desktop, HDC dc, const Box& box);

enum class CaptionButton { Minimize, Maximize, Restore };
// A raised grey button with the black line at its left, which the box includes: ▼ to minimise,
// ▲ to maximise, ▲ over ▼ to restore.
void PaintCaptionButton(Desktop& desktop, HDC dc, const Box& box, CaptionButton button);

} // namespace desktop

// SystemBrushes.h: one brush for each system colour, kept by the system and never deleted.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

#include <array>

namespace desktop {

class Desktop;

// Windows lets a class name a system colour as its background brush (COLOR_WINDOW + 1) and
// hands out its own brushes for the default control colours; these are those brushes. Each is
// made at its first use as a stock object, so callers never delete it and it does not count as
// made, and it follows SetSysColors: it always paints the colour in force.
class SystemBrushes {
  public:
    // The brush of a COLOR_ index; 0 for an index that names no colour.
    HBRUSH Of(Desktop& desktop, int index);

  private:
    std::array<HBRUSH, 21> m_brushes{}; // by COLOR_ index; 0 until first asked for
};

// The brush a class background value stands for: values 1 to 21 are a system colour + 1, any
// other value is a brush handle (handles start at 0x20, so the two never meet).
HBRUSH BrushOfClassValue(Desktop& desktop, HBRUSH value);

// Fills a box (the DC's logical coordinates) with a system colour, as the system's painting does.
void FillSystemColour(Desktop& desktop, HDC dc, const Box& box, int index);

} // namespace desktop

// SystemBrushes.cpp: the brushes of the system colours.
#include "desktop/metrics/SystemBrushes.h"

#include "desktop/Desktop.h"
#include "platform/Painting.h"

namespace desktop {

// Keeps one brush for a colour index, made when first asked for and recoloured on later requests,
// so the handle can stay the same while the colour it paints changes. Class background values and
// box fills both get their system brushes through this cache.
HBRUSH SystemBrushes::Of(Desktop& desktop, int index) {
    if (index < 0 || index >= static_cast<int>(m_brushes.size()))
        return 0;
    GdiState& gdi = ReadyGdi();
    COLORREF colour = desktop.Colours().Get(index);
    HBRUSH& brush = m_brushes[static_cast<size_t>(index)];
    if (BrushObject* object = gdi.Objects().Find<BrushObject>(brush)) {
        object->color = colour;
        return brush;
    }
    BrushObject solid;
    solid.color = colour;
    brush = gdi.Objects().Add(gdi.Handles(), std::move(solid), true);
    return brush;
}

HBRUSH BrushOfClassValue(Desktop& desktop, HBRUSH value) {
    // A value of 6, COLOR_WINDOW + 1, gives index 5; 0 and values above 21 come back unchanged.
    if (value >= 1 && value <= COLOR_BTNHIGHLIGHT + 1)
        return desktop.Brushes().Of(desktop, value - 1);
    return value;
}

void FillSystemColour(Desktop& desktop, HDC dc, const Box& box, int index) {
    RECT r = box.ToRect();
    FillRect(dc, &r, desktop.Brushes().Of(desktop, index));
}

} // namespace desktop

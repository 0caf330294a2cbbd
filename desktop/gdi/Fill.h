// Fill.h: filling areas of a canvas with a brush through a raster operation.
#pragma once

#include "desktop/gdi/BrushPattern.h"
#include "desktop/gdi/DeviceContext.h"
#include "desktop/gdi/Region.h"

#include <cstdint>

namespace desktop {

// Combines the pattern with the destination (rop3's source bits are ignored) over the part of
// area, in device coordinates, that the canvas may change.
void FillBox(Canvas& canvas, const Box& area, const BrushPattern& pattern, uint8_t rop3);
void FillArea(Canvas& canvas, const Region& area, const BrushPattern& pattern, uint8_t rop3);

// The brush selected in the DC realised for its canvas; a null pattern for a bad brush.
BrushPattern SelectedBrushPattern(GdiState& gdi, const Canvas& canvas);
BrushPattern BrushPatternFor(GdiState& gdi, const Canvas& canvas, HBRUSH brush);

} // namespace desktop

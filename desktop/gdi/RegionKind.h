// RegionKind.h: what the region calls answer about a region's shape.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Gdi.h"

namespace desktop {

// NULLREGION when empty, SIMPLEREGION when it is one rectangle, else COMPLEXREGION.
inline int KindOf(const Region& region) {
    if (region.Empty())
        return NULLREGION;
    long long area = 0;
    for (const Box& box : region.Boxes())
        area += static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
    Box bounds = region.Bounds();
    long long bounds_area =
        static_cast<long long>(bounds.right - bounds.left) * (bounds.bottom - bounds.top);
    // The boxes never overlap, so they cover their bounds exactly when the areas agree.
    return area == bounds_area ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace desktop

// LoadBitmap.cpp: bitmaps from a module's resources.
#include "desktop/gdi/Dib.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/kernel/ResourceIndex.h"
#include "platform/Painting.h"
#include "platform/Resources.h"

using namespace desktop;

// The resource is found by integer id or by name without regard to case ("DlgPattern" finds
// DLGPATTERN). The system's own bitmaps (no instance) are not offered: 0, as for a missing one.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    ReadyGdi();
    if (instance == 0 || !name)
        return 0;
    std::optional<std::span<const uint8_t>> data = FindResourceData(instance, RT_BITMAP, name);
    return data ? CreateBitmapFromPackedDib(*data) : 0;
}

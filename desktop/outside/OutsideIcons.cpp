// OutsideIcons.cpp: outside windows' icons, made from their system's pictures when first shown.
#include "desktop/outside/OutsideIcons.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/Gdi.h"

namespace desktop {

namespace {

// Opaque pixels replace the destination, transparent ones leave it (a white mask over black).
IconObject IconFrom(const OutsideIconPixels& pixels) {
    IconObject icon{Framebuffer(outside_icon_side, outside_icon_side, true, WHITE_PIXEL),
                    Framebuffer(outside_icon_side, outside_icon_side, false, BLACK_PIXEL),
                    // The window's, not the caller's: a DestroyIcon of the program's leaves it.
                    true};
    for (int y = 0; y < outside_icon_side; ++y)
        for (int x = 0; x < outside_icon_side; ++x) {
            uint32_t argb = pixels[static_cast<size_t>(y) * outside_icon_side + x];
            if ((argb >> 24) < 0x80)
                continue;
            icon.and_mask.SetRaw(x, y, BLACK_PIXEL);
            icon.image.SetRaw(x, y, argb & 0xFFFFFF);
        }
    return icon;
}

} // namespace

HICON OutsideIcons::IconOf(Desktop& desktop, uint32_t id) {
    if (id == 0)
        return 0;
    if (auto known = m_icons.find(id); known != m_icons.end())
        return known->second;
    HICON icon = 0;
    if (m_source) {
        std::optional<OutsideIconPixels> pixels = m_source(id);
        if (pixels && pixels->size() == static_cast<size_t>(outside_icon_side) * outside_icon_side)
            icon = desktop.Gdi().Icons().Add(desktop.Handles(), IconFrom(*pixels));
    }
    m_icons.emplace(id, icon);
    return icon;
}

void OutsideIcons::Drop(Desktop& desktop, uint32_t id) {
    auto known = m_icons.find(id);
    if (known == m_icons.end())
        return;
    if (known->second)
        desktop.Gdi().Icons().Remove(desktop.Handles(), known->second);
    m_icons.erase(known);
}

} // namespace desktop

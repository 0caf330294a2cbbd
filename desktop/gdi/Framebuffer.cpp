// Framebuffer.cpp: a rectangle of 32-bit pixels.
#include "desktop/gdi/Framebuffer.h"

namespace desktop {

Framebuffer::Framebuffer(int width, int height, bool monochrome, uint32_t fill)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0), m_monochrome(monochrome),
      m_pixels(static_cast<size_t>(m_width) * m_height, monochrome ? MonoOf(fill) : fill) {}

COLORREF Framebuffer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    return ColorOf(Raw(x, y));
}

} // namespace desktop

// FreeTypeFont.cpp: metrics and text widths of a logical font over a rendered face.
#include "desktop/gdi/FreeTypeFont.h"

namespace desktop {

FreeTypeFont::FreeTypeFont(std::shared_ptr<const FreeTypeFace> face, const FontRequest& request)
    : m_face(std::move(face)), m_metrics(m_face->Metrics()) {
    m_metrics.underline = request.underline;
}

int FreeTypeFont::TextWidth(std::string_view text) const {
    int width = 0;
    for (char character : text)
        width += m_face->GlyphOf(static_cast<uint8_t>(character)).advance;
    return width;
}

std::string FreeTypeFont::Description() const {
    return m_metrics.underline ? m_face->Description() + ", underlined" : m_face->Description();
}

} // namespace desktop

// FreeTypeFont.h: a logical font drawn with a face rendered through FreeType.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/FreeTypeFace.h"

#include <memory>

namespace desktop {

class FreeTypeFont final : public Font {
  public:
    // The face is shared with every other font drawn by the same file at the same size.
    FreeTypeFont(std::shared_ptr<const FreeTypeFace> face, const FontRequest& request);

    const FontMetrics& Metrics() const override { return m_metrics; }
    const Glyph& GlyphOf(uint8_t character) const override { return m_face->GlyphOf(character); }
    int TextWidth(std::string_view text) const override;
    std::string Description() const override;

  private:
    std::shared_ptr<const FreeTypeFace> m_face;
    FontMetrics m_metrics; // the face's, with the request's underline
};

} // namespace desktop

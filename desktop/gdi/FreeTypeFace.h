// FreeTypeFace.h: one font file at one size through FreeType, its code page 1252 glyphs rendered
// once in monochrome and its metrics measured from them.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/FontCatalog.h"
#include "desktop/gdi/FreeTypeLibrary.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// The size to render a file at.
struct FaceSize {
    enum class Kind {
        Strike, // the bitmap file's own (only) size
        Em,     // a scalable file at this many pixels per em (character height)
        Cell,   // a scalable file at the largest size whose cell is no taller than this
    };
    Kind kind = Kind::Strike;
    int pixels = 0;
    auto operator<=>(const FaceSize&) const = default;
};

// Styles made by FreeType when the file lacks them (scalable files only).
struct FaceSynthesis {
    bool oblique = false;
    bool embolden = false;
    auto operator<=>(const FaceSynthesis&) const = default;
};

class FreeTypeFace {
  public:
    using GlyphTable = std::array<Glyph, 256>;

    // Renders the file; null when FreeType cannot read it, it has no Unicode character map or
    // it cannot be set to the size. The face is closed again before this returns: everything
    // kept is plain data, so the result can be shared freely.
    static std::shared_ptr<const FreeTypeFace> Load(const FreeTypeLibrary& library,
                                                    const FontFile& file, FaceSize size,
                                                    FaceSynthesis synthesis);

    FreeTypeFace(FontMetrics metrics, int em, GlyphTable glyphs, std::string description);

    // Metrics of the cell that holds every glyph of the code page; underline is never set here.
    const FontMetrics& Metrics() const { return m_metrics; }
    int Em() const { return m_em; } // pixels per em: the character height
    const Glyph& GlyphOf(uint8_t character) const { return m_glyphs[character]; }
    const std::string& Description() const { return m_description; }

  private:
    FontMetrics m_metrics;
    int m_em = 0;
    GlyphTable m_glyphs; // by code page 1252 byte; bytes the file lacks hold its default glyph
    std::string m_description;
};

} // namespace desktop

// Font.h: fonts as the GDI uses them: metrics and glyph bitmaps for code page 1252 text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// What a caller asks for, in the terms of a logical font.
struct FontRequest {
    std::string face = "System"; // "System", "Helv", "MS Sans Serif", "Courier", ...
    int height = 0;              // pixels: > 0 cell height, < 0 character height, 0 default
    int weight = 400;            // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
};

// The TEXTMETRIC values the GDI reports, in pixels.
struct FontMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int ave_char_width = 0;
    int max_char_width = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool fixed_pitch = false;
};

// One glyph: a coverage bitmap placed relative to the pen position on the baseline.
struct Glyph {
    int width = 0;                 // bitmap width in pixels
    int height = 0;                // bitmap height in pixels
    int left = 0;                  // from the pen position to the bitmap's left column
    int top = 0;                   // from the baseline up to the bitmap's top row
    int advance = 0;               // pen movement after this glyph
    std::vector<uint8_t> coverage; // width * height values, 0 (none) to 255 (full), rows top first
};

class Font {
  public:
    // The closest font the machine has for the request; never null (a scalable sans stands in
    // when no bitmap face fits).
    // Throws std::runtime_error naming the Debian font packages to install when the machine has
    // no usable font file at all. The same request gives the same object, for the whole process.
    static std::shared_ptr<Font> Open(const FontRequest& request);

    virtual ~Font() = default;
    virtual const FontMetrics& Metrics() const = 0;
    // The glyph of one code page 1252 byte; characters the face lacks get its default glyph.
    virtual const Glyph& GlyphOf(uint8_t character) const = 0;
    // Sum of advances of the text, no kerning (as the Windows 3.x GDI measured).
    virtual int TextWidth(std::string_view text) const = 0;
    // Which font file and size serve this font, for diagnostics.
    virtual std::string Description() const = 0;
};

} // namespace desktop

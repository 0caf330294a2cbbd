// FreeTypeFace.cpp: rendering a font file's code page 1252 glyphs and measuring its cell.
#include "desktop/gdi/FreeTypeFace.h"

#include "desktop/gdi/CodePage1252.h"
#include "desktop/gdi/FreeTypeFile.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include FT_SYNTHESIS_H

namespace desktop {

namespace {

// FreeType measures in 26.6 fixed point.
int RoundPixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}
int CeilPixels(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

// The em size that makes the cell (rounded ascent + descent) at most `cell` pixels tall.
int SetCellSize(FT_Face face, int cell) {
    if (!FT_IS_SCALABLE(face) || cell < 1)
        return 0;
    long units = face->ascender - face->descender;
    if (units <= 0)
        units = face->units_per_EM;
    int em = std::max(1, static_cast<int>((cell * face->units_per_EM + units / 2) / units));
    for (;; --em) {
        if (FT_Set_Pixel_Sizes(face, 0, em) != 0)
            return 0;
        const FT_Size_Metrics& metrics = face->size->metrics;
        if (em == 1 || CeilPixels(metrics.ascender) + CeilPixels(-metrics.descender) <= cell)
            return em;
    }
}

// Sets the face to the size; the pixels per em, or 0 when the face cannot have that size.
int SetSize(FT_Face face, FaceSize size) {
    switch (size.kind) {
    case FaceSize::Kind::Strike:
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0)
            return 0;
        return RoundPixels(face->available_sizes[0].y_ppem);
    case FaceSize::Kind::Em:
        if (!FT_IS_SCALABLE(face) || size.pixels < 1 ||
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size.pixels)) != 0)
            return 0;
        return size.pixels;
    case FaceSize::Kind::Cell:
        return SetCellSize(face, size.pixels);
    }
    return 0;
}

// Copies the slot's bitmap as coverage, 0 or 255: the text of the system is monochrome.
std::optional<Glyph> ToGlyph(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY &&
        bitmap.rows > 0 && bitmap.width > 0)
        return std::nullopt;
    Glyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = RoundPixels(slot->advance.x);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // A negative pitch means the rows are stored bottom first; the pitch still steps one row down.
    const unsigned char* row = bitmap.buffer;
    if (bitmap.pitch < 0)
        row -= static_cast<ptrdiff_t>(bitmap.pitch) * (glyph.height - 1);
    uint8_t* out = glyph.coverage.data();
    for (int y = 0; y < glyph.height; ++y, row += bitmap.pitch) {
        for (int x = 0; x < glyph.width; ++x) {
            bool set = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7)))
                                                               : row[x] >= 128;
            *out++ = set ? 255 : 0;
        }
    }
    return glyph;
}

std::optional<Glyph> RenderGlyph(FT_Face face, FT_UInt index, FaceSynthesis synthesis) {
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (synthesis.oblique || synthesis.embolden)
        flags |= FT_LOAD_NO_BITMAP; // synthesis works on outlines
    if (FT_Load_Glyph(face, index, flags) != 0)
        return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    if (synthesis.oblique)
        FT_GlyphSlot_Oblique(slot);
    if (synthesis.embolden)
        FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return std::nullopt;
    return ToGlyph(slot);
}

bool IsControl(char32_t code_point) {
    return code_point < 0x20 || code_point == 0x7F;
}

// Every byte's glyph; undefined bytes, control characters and characters the file lacks get the
// file's default glyph (glyph 0: the box of a TrueType file, the DEFAULT_CHAR of a PCF file).
std::optional<FreeTypeFace::GlyphTable> RenderTable(FT_Face face, FaceSynthesis synthesis) {
    std::optional<Glyph> fallback = RenderGlyph(face, 0, synthesis);
    if (!fallback)
        return std::nullopt;
    FreeTypeFace::GlyphTable table;
    for (int byte = 0; byte < 256; ++byte) {
        std::optional<char32_t> code_point = CodePage1252ToUnicode(static_cast<uint8_t>(byte));
        FT_UInt index = 0;
        if (code_point && !IsControl(*code_point))
            index = FT_Get_Char_Index(face, *code_point);
        std::optional<Glyph> glyph;
        if (index != 0)
            glyph = RenderGlyph(face, index, synthesis);
        table[byte] = glyph ? std::move(*glyph) : *fallback;
    }
    return table;
}

// The cell holds every glyph: the file's own ascent and descent do not count the accents on
// capitals (Adobe's 11-pixel Helvetica puts À one row above its ascent), and the GDI fills and
// clips text by the cell.
FontMetrics Measure(FT_Face face, const FreeTypeFace::GlyphTable& glyphs, int em, FontStyle drawn) {
    const FT_Size_Metrics& size = face->size->metrics;
    FontMetrics metrics;
    metrics.ascent = CeilPixels(size.ascender);
    metrics.descent = CeilPixels(-size.descender);
    for (const Glyph& glyph : glyphs) {
        if (glyph.height > 0) {
            metrics.ascent = std::max(metrics.ascent, glyph.top);
            metrics.descent = std::max(metrics.descent, glyph.height - glyph.top);
        }
        metrics.max_char_width = std::max(metrics.max_char_width, glyph.advance);
    }
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internal_leading = std::max(0, metrics.height - em);
    if (FT_IS_SCALABLE(face)) {
        FT_Pos line_gap = face->height - (face->ascender - face->descender);
        metrics.external_leading = std::max(0, RoundPixels(FT_MulFix(line_gap, size.y_scale)));
    }
    // As Windows 3.x did for its raster fonts: the width of 'x' (for a fixed-pitch font, the
    // width of every character).
    metrics.ave_char_width = glyphs['x'].advance;
    metrics.weight = drawn.bold ? 700 : 400;
    metrics.italic = drawn.italic;
    metrics.fixed_pitch = FT_IS_FIXED_WIDTH(face);
    return metrics;
}

std::string Describe(const FontFile& file, FaceSize size, int em, FaceSynthesis synthesis) {
    std::string text = file.path.string();
    text += size.kind == FaceSize::Kind::Strike ? ": bitmap strike, " : ": scalable, ";
    text += std::to_string(em) + " pixels per em";
    if (synthesis.embolden)
        text += ", emboldened";
    if (synthesis.oblique)
        text += ", slanted";
    return text;
}

} // namespace

std::shared_ptr<const FreeTypeFace> FreeTypeFace::Load(const FreeTypeLibrary& library,
                                                       const FontFile& file, FaceSize size,
                                                       FaceSynthesis synthesis) {
    // The bytes outlive the face, which reads from them until it is closed.
    std::optional<std::vector<unsigned char>> bytes = ReadFontFile(file.path);
    if (!bytes)
        return nullptr;
    FT_Face raw = nullptr;
    if (FT_New_Memory_Face(library.Get(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0,
                           &raw) != 0)
        return nullptr;
    FreeTypeFaceHandle face(raw);
    if (FT_Select_Charmap(raw, FT_ENCODING_UNICODE) != 0)
        return nullptr;
    int em = SetSize(raw, size);
    if (em == 0)
        return nullptr;
    std::optional<GlyphTable> glyphs = RenderTable(raw, synthesis);
    if (!glyphs)
        return nullptr;
    FontStyle drawn{file.style.bold || synthesis.embolden, file.style.italic || synthesis.oblique};
    FontMetrics metrics = Measure(raw, *glyphs, em, drawn);
    return std::make_shared<const FreeTypeFace>(metrics, em, std::move(*glyphs),
                                                Describe(file, size, em, synthesis));
}

FreeTypeFace::FreeTypeFace(FontMetrics metrics, int em, GlyphTable glyphs, std::string description)
    : m_metrics(metrics), m_em(em), m_glyphs(std::move(glyphs)),
      m_description(std::move(description)) {}

} // namespace desktop

// TextPainter.cpp: glyphs onto pixels: a glyph pixel is drawn where its coverage is at least
// half, in the text colour, as the Windows 3.x GDI drew its bitmap fonts (no smoothing).
#include "desktop/gdi/TextPainter.h"

#include <algorithm>
#include <vector>

namespace desktop {

int TextAdvance(const Font& font, std::string_view text, int start_x, const TabStops* tabs) {
    if (!tabs)
        return start_x + font.TextWidth(text);
    int x = start_x;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t tab = text.find('\t', begin);
        size_t end = tab == std::string_view::npos ? text.size() : tab;
        x += font.TextWidth(text.substr(begin, end - begin));
        if (tab == std::string_view::npos)
            break;
        x = tabs->Next(x);
        begin = tab + 1;
    }
    return x;
}

TextPainter::TextPainter(Canvas& canvas, SelectedFont font, const Region& clip)
    : m_canvas(canvas), m_font(font), m_clip(clip) {
    m_clip.Intersect(canvas.clip);
    m_text = canvas.pixels.Fit(PixelOf(canvas.dc.attr.text_color));
    m_background = canvas.pixels.Fit(PixelOf(canvas.dc.attr.bk_color));
}

void TextPainter::FillBox(const Box& box, uint32_t pixel) {
    for (const Box& clip : m_clip.Boxes()) {
        Box part = clip.Intersected(box);
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = m_canvas.pixels.Row(y);
            std::fill(row + part.left, row + part.right, pixel);
        }
    }
}

void TextPainter::FillBackground(const Box& box) {
    FillBox(box, m_background);
}

void TextPainter::DrawGlyph(int pen_x, int baseline, uint8_t character) {
    const Glyph& glyph = m_font.font.GlyphOf(character);
    Box area{pen_x + glyph.left, baseline - glyph.top, pen_x + glyph.left + glyph.width,
             baseline - glyph.top + glyph.height};
    for (const Box& clip : m_clip.Boxes()) {
        Box part = clip.Intersected(area);
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = m_canvas.pixels.Row(y);
            const uint8_t* coverage =
                glyph.coverage.data() + static_cast<size_t>(y - area.top) * glyph.width;
            for (int x = part.left; x < part.right; ++x)
                if (coverage[x - area.left] >= 128)
                    row[x] = m_text;
        }
    }
}

void TextPainter::Underline(int x, int top, int width) {
    const FontMetrics& metrics = m_font.font.Metrics();
    int row = std::min(top + metrics.ascent + 1, top + metrics.height - 1);
    FillBox(Box{x, row, x + width, row + 1}, m_text);
}

int TextPainter::Draw(int x, int top, std::string_view text, const TabStops* tabs,
                      const int16_t* spacing) {
    const FontMetrics& metrics = m_font.font.Metrics();
    int baseline = top + metrics.ascent;
    // Each character's pen position first, so the background goes down before any glyph and
    // cannot cut into one that reaches over its neighbour's cell.
    std::vector<int> pens;
    pens.reserve(text.size() + 1);
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        pens.push_back(pen);
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (spacing)
            pen += spacing[i];
        else if (c == '\t' && tabs)
            pen = tabs->Next(pen);
        else
            pen += m_font.font.GlyphOf(c).advance;
    }
    if (m_canvas.dc.attr.bk_mode == OPAQUE)
        FillBox(Box{std::min(x, pen), top, std::max(x, pen), top + metrics.height}, m_background);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\t' || !tabs || spacing)
            DrawGlyph(pens[i], baseline, static_cast<uint8_t>(text[i]));
    if (m_font.logfont.lfUnderline)
        Underline(x, top, pen - x);
    if (m_font.logfont.lfStrikeOut) {
        int row = baseline - (metrics.ascent - metrics.internal_leading) / 3;
        FillBox(Box{x, row, pen, row + 1}, m_text);
    }
    return pen;
}

} // namespace desktop

// TextPainter.h: measuring and drawing runs of text in a DC's font and colours.
#pragma once

#include "desktop/gdi/DeviceContext.h"
#include "desktop/gdi/Fonts.h"
#include "desktop/gdi/TabStops.h"

#include <string_view>

namespace desktop {

// Measures text in a font; tab characters move to the next stop when stops are given and are
// ordinary characters otherwise.
int TextAdvance(const Font& font, std::string_view text, int start_x, const TabStops* tabs);

class TextPainter {
  public:
    // Draws in canvas, inside clip (device coordinates) as well as the canvas's own clip.
    TextPainter(Canvas& canvas, SelectedFont font, const Region& clip);

    // Draws text with its cell top at top and its pen starting at x (device coordinates);
    // spacing, when given, sets each character's advance. In OPAQUE mode the cells, and the
    // gaps that tabs leave, are filled with the background colour first. Returns the pen's end.
    int Draw(int x, int top, std::string_view text, const TabStops* tabs,
             const int16_t* spacing = nullptr);
    // The line under a mnemonic character, or under an underlined font's text.
    void Underline(int x, int top, int width);
    // Fills a box with the DC's background colour.
    void FillBackground(const Box& box);

  private:
    void DrawGlyph(int pen_x, int baseline, uint8_t character);
    void FillBox(const Box& box, uint32_t pixel);

    Canvas& m_canvas;
    SelectedFont m_font;
    Region m_clip;
    uint32_t m_text = 0;
    uint32_t m_background = 0;
};

} // namespace desktop

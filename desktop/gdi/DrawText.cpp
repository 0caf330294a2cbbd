// DrawText.cpp: formatted text in a rectangle.
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/TextLayout.h"
#include "desktop/gdi/TextPainter.h"
#include "platform/Painting.h"

#include <cstring>

using namespace desktop;

namespace {

void DrawLine(TextPainter& painter, const Font& font, const Canvas& canvas, const LaidOutLine& line,
              int tab_interval) {
    int x = canvas.ToDeviceX(line.x), top = canvas.ToDeviceY(line.top);
    std::optional<TabStops> tabs;
    if (tab_interval > 0)
        tabs = TabStops::Every(x, tab_interval);
    const TabStops* stops = tabs ? &*tabs : nullptr;
    painter.Draw(x, top, line.text, stops);
    for (size_t at : line.underlined) {
        int start = TextAdvance(font, std::string_view(line.text).substr(0, at), x, stops);
        painter.Underline(start, top, font.GlyphOf(static_cast<uint8_t>(line.text[at])).advance);
    }
}

} // namespace

// A count of -1 (or any negative count) means the text ends at its zero byte. Returns the
// height of the text.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc || !rect)
        return 0;
    std::string_view bytes;
    if (text)
        bytes =
            count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
    SelectedFont font = FontOfDc(gdi, *dc);
    UINT flags = DrawTextFlags(format);
    TextLayout layout = LayOutText(font.font, bytes, format, Box::From(*rect));
    if (flags & DT_CALCRECT) {
        // One line: the rectangle ends with the text; several: it keeps its width.
        if (layout.lines.size() <= 1)
            rect->right = static_cast<int16_t>(rect->left + layout.width);
        rect->bottom = static_cast<int16_t>(rect->top + layout.height);
        return layout.height;
    }
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return 0;
    Region clip = (flags & DT_NOCLIP) ? Region(canvas->pixels.Bounds())
                                      : Region(canvas->ToDevice(Box::From(*rect)));
    TextPainter painter(*canvas, font, clip);
    for (const LaidOutLine& line : layout.lines)
        DrawLine(painter, font.font, *canvas, line, layout.tab_interval);
    return layout.height;
}

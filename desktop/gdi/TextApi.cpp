// TextApi.cpp: TextOut, ExtTextOut, tabbed text and text extents.
#include "desktop/gdi/Gdi.h"
#include "desktop/gdi/TextPainter.h"

#include <algorithm>
#include <string_view>

using namespace desktop;

namespace {

std::string_view TextOf(LPCSTR text, int count) {
    return text && count > 0 ? std::string_view(text, static_cast<size_t>(count))
                             : std::string_view();
}

DWORD PackExtent(int width, int height) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// Where text of the given width starts, from the reference point and the DC's alignment, in
// logical coordinates; with TA_UPDATECP the current position is the reference and moves on.
POINT PlaceText(DeviceContext& dc, const FontMetrics& metrics, int x, int y, int width) {
    UINT align = dc.attr.text_align;
    if (align & TA_UPDATECP) {
        x = dc.attr.position.x;
        y = dc.attr.position.y;
    }
    int left = x;
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        left = x - width;
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - metrics.ascent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top = y - metrics.height;
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_LEFT)
            dc.attr.position.x = static_cast<int16_t>(x + width);
        else if ((align & TA_CENTER) == TA_RIGHT)
            dc.attr.position.x = static_cast<int16_t>(x - width);
    }
    return {static_cast<int16_t>(left), static_cast<int16_t>(top)};
}

int SpacedWidth(const int16_t* spacing, size_t count) {
    int width = 0;
    for (size_t i = 0; i < count; ++i)
        width += spacing[i];
    return width;
}

// The text drawn at a reference point, inside clip (device coordinates); returns its extent.
DWORD DrawAligned(GdiState& gdi, Canvas& canvas, int x, int y, std::string_view text,
                  const Region& clip, const int16_t* spacing, int tab_count = -1,
                  const int16_t* tab_stops = nullptr, int tab_origin = 0) {
    SelectedFont font = FontOfDc(gdi, canvas.dc);
    const FontMetrics& metrics = font.font.Metrics();
    std::optional<TabStops> tabs;
    if (tab_count >= 0) {
        // Stops are measured from the tab origin; measure as if the text started at x.
        tabs = TabStops::Listed(canvas.ToDeviceX(tab_origin), tab_count, tab_stops,
                                metrics.ave_char_width, font.font.GlyphOf(' ').advance);
    }
    int reference_x = (canvas.dc.attr.text_align & TA_UPDATECP) ? canvas.dc.attr.position.x : x;
    int start = canvas.ToDeviceX(reference_x);
    int width = spacing ? SpacedWidth(spacing, text.size())
                        : TextAdvance(font.font, text, start, tabs ? &*tabs : nullptr) - start;
    POINT place = PlaceText(canvas.dc, metrics, x, y, width);
    TextPainter painter(canvas, font, clip);
    painter.Draw(canvas.ToDeviceX(place.x), canvas.ToDeviceY(place.y), text,
                 tabs ? &*tabs : nullptr, spacing);
    return PackExtent(width, metrics.height);
}

} // namespace

BOOL TextOut(HDC hdc, int16_t x, int16_t y, LPCSTR text, int count) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas || count < 0)
        return FALSE;
    Region everywhere(canvas->pixels.Bounds());
    DrawAligned(gdi, *canvas, x, y, TextOf(text, count), everywhere, nullptr);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int16_t x, int16_t y, UINT options, const RECT* rect, LPCSTR text,
                UINT count, const int16_t* spacing) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas)
        return FALSE;
    Region clip(canvas->pixels.Bounds());
    if (rect) {
        Box box = canvas->ToDevice(Box::From(*rect));
        if (options & ETO_OPAQUE)
            TextPainter(*canvas, FontOfDc(gdi, canvas->dc), clip).FillBackground(box);
        if (options & ETO_CLIPPED)
            clip = Region(box);
    }
    DrawAligned(gdi, *canvas, x, y, TextOf(text, static_cast<int>(count)), clip, spacing);
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return 0;
    const Font& font = FontOfDc(gdi, *dc).font;
    return PackExtent(font.TextWidth(TextOf(text, count)), font.Metrics().height);
}

LONG TabbedTextOut(HDC hdc, int16_t x, int16_t y, LPCSTR text, int count, int tab_count,
                   const int16_t* tab_stops, int16_t tab_origin) {
    GdiState& gdi = ReadyGdi();
    std::optional<Canvas> canvas = CanvasOf(gdi, hdc);
    if (!canvas || count < 0)
        return 0;
    Region everywhere(canvas->pixels.Bounds());
    return static_cast<LONG>(DrawAligned(gdi, *canvas, x, y, TextOf(text, count), everywhere,
                                         nullptr, std::max(tab_count, 0), tab_stops, tab_origin));
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tab_count,
                          const int16_t* tab_stops) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return 0;
    SelectedFont font = FontOfDc(gdi, *dc);
    const FontMetrics& metrics = font.font.Metrics();
    TabStops tabs = TabStops::Listed(0, tab_count, tab_stops, metrics.ave_char_width,
                                     font.font.GlyphOf(' ').advance);
    return PackExtent(TextAdvance(font.font, TextOf(text, count), 0, &tabs), metrics.height);
}

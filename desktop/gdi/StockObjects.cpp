// StockObjects.cpp: the brushes, pens and fonts that every program shares and nobody deletes.
#include "desktop/HandleTable.h"
#include "desktop/gdi/Gdi.h"

#include <cstring>

namespace desktop {

namespace {

BrushObject Solid(COLORREF color) {
    BrushObject brush;
    brush.color = color;
    return brush;
}

FontObject StockFont(const char* face, int16_t weight, BYTE pitch_and_family) {
    FontObject font;
    font.logfont.lfWeight = weight;
    font.logfont.lfCharSet = ANSI_CHARSET;
    font.logfont.lfPitchAndFamily = pitch_and_family;
    std::strncpy(font.logfont.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

} // namespace

void GdiState::MakeStockObjects() {
    auto add = [&](int index, GdiObject object) {
        m_stock[index] = m_objects.Add(*m_handles, std::move(object), true);
    };
    add(WHITE_BRUSH, Solid(RGB(255, 255, 255)));
    add(LTGRAY_BRUSH, Solid(RGB(192, 192, 192)));
    add(GRAY_BRUSH, Solid(RGB(128, 128, 128)));
    add(DKGRAY_BRUSH, Solid(RGB(64, 64, 64)));
    add(BLACK_BRUSH, Solid(RGB(0, 0, 0)));
    add(NULL_BRUSH, BrushObject{BS_NULL, 0, 0, {}});
    add(WHITE_PEN, PenObject{PS_SOLID, 1, RGB(255, 255, 255)});
    add(BLACK_PEN, PenObject{PS_SOLID, 1, RGB(0, 0, 0)});
    add(NULL_PEN, PenObject{PS_NULL, 1, 0});
    add(OEM_FIXED_FONT, StockFont("Terminal", FW_NORMAL, FIXED_PITCH | FF_MODERN));
    add(ANSI_FIXED_FONT, StockFont("Courier", FW_NORMAL, FIXED_PITCH | FF_MODERN));
    add(ANSI_VAR_FONT, StockFont("Helv", FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    // The Windows 3.x system font is a bold face; its LOGFONT says so.
    add(SYSTEM_FONT, StockFont("System", FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    add(DEVICE_DEFAULT_FONT, StockFont("System", FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    add(SYSTEM_FIXED_FONT, StockFont("Fixedsys", FW_NORMAL, FIXED_PITCH | FF_MODERN));
    // Palettes are left out: the screen is true colour, so DEFAULT_PALETTE has no object.
    BitmapObject one_pixel;
    one_pixel.pixels = Framebuffer(1, 1, true);
    m_default_bitmap = m_objects.Add(*m_handles, std::move(one_pixel), true);
}

HGDIOBJ GdiState::Stock(int index) const {
    if (index < 0 || index >= static_cast<int>(m_stock.size()))
        return 0;
    return m_stock[index];
}

} // namespace desktop

HGDIOBJ GetStockObject(int index) {
    return desktop::ReadyGdi().Stock(index);
}

// Fonts.cpp: font objects, text metrics and character widths.
#include "desktop/gdi/Fonts.h"

#include "desktop/gdi/FontCache.h"
#include "desktop/gdi/Gdi.h"
#include "desktop/kernel/Text.h"

#include <cstring>
#include <string>

namespace desktop {

FontRequest RequestOf(const LOGFONT& logfont) {
    FontRequest request;
    std::string face(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
    if (face.empty()) {
        BYTE family = logfont.lfPitchAndFamily & 0xF0;
        if ((logfont.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
            face = "Courier";
        else if (family == FF_ROMAN)
            face = "Tms Rmn";
        else if (family == FF_SWISS)
            face = "Helv";
        else
            face = "System";
    }
    request.face = face;
    request.height = logfont.lfHeight;
    request.weight = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : logfont.lfWeight;
    request.italic = logfont.lfItalic != 0;
    request.underline = logfont.lfUnderline != 0;
    return request;
}

static SelectedFont Opened(GdiState& gdi, FontObject& object) {
    if (!object.font)
        object.font = gdi.OpenFont(RequestOf(object.logfont));
    return {*object.font, object.logfont};
}

SelectedFont FontOfDc(GdiState& gdi, const DeviceContext& dc) {
    FontObject* object = gdi.Objects().Find<FontObject>(dc.attr.font);
    if (!object)
        object = gdi.Objects().Find<FontObject>(gdi.Stock(SYSTEM_FONT));
    return Opened(gdi, *object);
}

void FindFonts() {
    FontCache::Process();
}

void OpenSystemFont() {
    GdiState& gdi = ReadyGdi();
    Opened(gdi, *gdi.Objects().Find<FontObject>(gdi.Stock(SYSTEM_FONT)));
}

} // namespace desktop

using namespace desktop;

HFONT CreateFontIndirect(const LOGFONT* logfont) {
    if (!logfont)
        return 0;
    FontObject font;
    font.logfont = *logfont;
    font.logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return ReadyGdi().AddObject(std::move(font));
}

HFONT CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, BYTE italic, BYTE underline, BYTE strike_out, BYTE char_set,
                 BYTE output_precision, BYTE clip_precision, BYTE quality, BYTE pitch_and_family,
                 LPCSTR face) {
    LOGFONT logfont{height,         width,     escapement,       orientation, weight,
                    italic,         underline, strike_out,       char_set,    output_precision,
                    clip_precision, quality,   pitch_and_family, {}};
    if (face)
        std::strncpy(logfont.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&logfont);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc || !metrics)
        return FALSE;
    SelectedFont selected = FontOfDc(gdi, *dc);
    const FontMetrics& m = selected.font.Metrics();
    auto word = [](int value) { return static_cast<int16_t>(value); };
    *metrics = TEXTMETRIC{};
    metrics->tmHeight = word(m.height);
    metrics->tmAscent = word(m.ascent);
    metrics->tmDescent = word(m.descent);
    metrics->tmInternalLeading = word(m.internal_leading);
    metrics->tmExternalLeading = word(m.external_leading);
    metrics->tmAveCharWidth = word(m.ave_char_width);
    metrics->tmMaxCharWidth = word(m.max_char_width);
    metrics->tmWeight = word(m.weight);
    metrics->tmItalic = m.italic ? 1 : 0;
    metrics->tmUnderlined = selected.logfont.lfUnderline ? 1 : 0;
    metrics->tmStruckOut = selected.logfont.lfStrikeOut ? 1 : 0;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = 0x80;
    metrics->tmBreakChar = 0x20;
    metrics->tmPitchAndFamily = static_cast<BYTE>((selected.logfont.lfPitchAndFamily & 0xF0) |
                                                  (m.fixed_pitch ? 0 : TMPF_FIXED_PITCH));
    metrics->tmCharSet = ANSI_CHARSET;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc)
        return 0;
    const LOGFONT& logfont = FontOfDc(gdi, *dc).logfont;
    std::string name = RequestOf(logfont).face;
    return CopyToBuffer(name, face, size);
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int16_t* widths) {
    GdiState& gdi = ReadyGdi();
    DeviceContext* dc = gdi.FindDc(hdc);
    if (!dc || !widths || first > last || last > 0xFF)
        return FALSE;
    const Font& font = FontOfDc(gdi, *dc).font;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = static_cast<int16_t>(font.GlyphOf(static_cast<uint8_t>(c)).advance);
    return TRUE;
}

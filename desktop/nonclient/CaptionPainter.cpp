// CaptionPainter.cpp: drawing caption bars.
#include "desktop/nonclient/CaptionPainter.h"

#include "desktop/Desktop.h"
#include "desktop/nonclient/CaptionButtons.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"

namespace desktop {

// Paints a caption from parts already laid out, from the back forwards: bar and separator, then
// the title, then the boxes. An empty part is skipped, and an empty bar means there is no caption
// to draw. The style serves here just to choose between the maximise and the restore picture.
void PaintCaption(Desktop& desktop, HDC dc, const CaptionParts& parts, DWORD style,
                  std::string_view title, bool active) {
    if (parts.bar.Empty())
        return;
    FillSystemColour(desktop, dc, parts.bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    FillSystemColour(desktop, dc, parts.separator, COLOR_WINDOWFRAME);
    if (!parts.title.Empty() && !title.empty()) {
        RECT r = parts.title.ToRect();
        // Mode, colour and font are put back after the text, because the caller goes on drawing
        // with the same DC. Transparent mode keeps the caption colour visible behind the letters.
        int old_mode = SetBkMode(dc, TRANSPARENT);
        COLORREF old_colour =
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        // DT_NOPREFIX shows an ampersand in a title as itself instead of underlining the next
        // letter.
        DrawText(dc, title.data(), static_cast<int>(title.size()), &r,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old_font);
        SetTextColor(dc, old_colour);
        SetBkMode(dc, old_mode);
    }
    if (!parts.system_box.Empty())
        PaintSystemBox(desktop, dc, parts.system_box);
    if (!parts.minimize.Empty())
        PaintCaptionButton(desktop, dc, parts.minimize, CaptionButton::Minimize);
    if (!parts.maximize.Empty())
        PaintCaptionButton(desktop, dc, parts.maximize,
                           (style & WS_MAXIMIZE) ? CaptionButton::Restore
                                                 : CaptionButton::Maximize);
}

} // namespace desktop

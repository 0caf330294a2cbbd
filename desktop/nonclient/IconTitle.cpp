// IconTitle.cpp: where icon titles go and how they are drawn.
#include "desktop/nonclient/IconTitle.h"

#include "desktop/Desktop.h"
#include "desktop/metrics/IconSlot.h"
#include "desktop/windows/Invalidation.h"
#include "desktop/windows/WindowGeometry.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"

#include <algorithm>

namespace desktop {

namespace {

// Places, measures and draws the titles that belong to minimised windows but lie on the desktop.
// One box, worked out from the icon's screen position, serves both for painting a title and for
// invalidating it, so the two must stay in step. Invalidation just marks that box; the text
// appears when PaintIconTitles runs with a DC of the desktop.
constexpr int margin = 2; // between the title's box and its text

// Measuring and drawing share these flags, so that the lines break at the same words in both.
UINT TitleFormat() {
    return DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
}

void PaintTitle(Desktop& desktop, HDC dc, const Window& icon, bool active) {
    Box box = IconTitleBox(WindowScreenBox(desktop, icon.handle));
    RECT text{static_cast<int16_t>(box.left + margin), static_cast<int16_t>(box.top),
              static_cast<int16_t>(box.right - margin), static_cast<int16_t>(box.bottom)};
    // DT_CALCRECT draws nothing; it changes text to the size the wrapped title needs.
    DrawText(dc, icon.title.c_str(), static_cast<int>(icon.title.size()), &text,
             TitleFormat() | DT_CALCRECT);
    int width = text.right - text.left;
    // In a box from 0 to 75 a text 40 wide starts at (75 - 40) / 2 = 17.
    int left = (box.left + box.right - width) / 2;
    // The text starts one pixel below the box's top, and a title with too many lines ends at the
    // bottom of the slot.
    RECT area{static_cast<int16_t>(left), static_cast<int16_t>(box.top + 1),
              static_cast<int16_t>(left + width),
              static_cast<int16_t>(std::min<int>(text.bottom + 1, box.bottom))};
    // The fill goes down before the text and reaches margin pixels past it on both sides.
    if (active)
        FillSystemColour(desktop, dc,
                         Box{area.left - margin, box.top, area.right + margin, area.bottom + 1},
                         COLOR_ACTIVECAPTION);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    DrawText(dc, icon.title.c_str(), static_cast<int>(icon.title.size()), &area, TitleFormat());
}

} // namespace

Box IconTitleBox(const Box& icon) {
    int centre = (icon.left + icon.right) / 2;
    int slot_top = icon.top - icon_top_in_slot;
    // Half of 75 rounds down to 37, so the right edge is the left edge plus the whole slot, which
    // keeps the width at 75. An icon at 21 to 53 across and 411 to 443 down gets the box 0 to 75
    // and 443 to 480.
    return {centre - icon_slot_size / 2, icon.bottom, centre - icon_slot_size / 2 + icon_slot_size,
            slot_top + icon_slot_size};
}

// An area from 100 to 200 across and 50 to 60 down grows to 31 to 269 and 50 to 135. The top
// stays, because titles lie below their icons.
Box IconTitleReach(const Box& area) {
    // An icon (at most one icon size from area) has its title within half a slot sideways
    // and a slot downwards.
    return {area.left - icon_size - icon_slot_size / 2, area.top,
            area.right + icon_size + icon_slot_size / 2, area.bottom + icon_slot_size};
}

void InvalidateIconTitle(Desktop& desktop, HWND icon) {
    // The screen box is passed on as client coordinates, which relies on the desktop's client area
    // starting at the screen's origin.
    HWND screen = desktop.Windows().DesktopWindow();
    InvalidateClientArea(desktop, screen, Region(IconTitleBox(WindowScreenBox(desktop, icon))),
                         true);
}

void PaintIconTitles(Desktop& desktop, HDC dc) {
    WindowManager& wm = desktop.Windows();
    int old_mode = SetBkMode(dc, TRANSPARENT);
    // The font must be selected before PaintTitle runs, as the measured size depends on it.
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    for (HWND top : wm.Get(wm.DesktopWindow()).children) {
        const Window& w = wm.Get(top);
        if (w.VisibleFlag() && (w.style & WS_MINIMIZE) && !w.title.empty())
            PaintTitle(desktop, dc, w, wm.active == top);
    }
    SelectObject(dc, old_font);
    SetBkMode(dc, old_mode);
}

} // namespace desktop

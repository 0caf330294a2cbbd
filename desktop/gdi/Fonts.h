// Fonts.h: logical fonts: from a LOGFONT to the font that draws it.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/GdiObjects.h"

#include <memory>

namespace desktop {

class GdiState;
struct DeviceContext;

// What a LOGFONT asks the font catalogue for. An empty face name picks a face by family.
FontRequest RequestOf(const LOGFONT& logfont);

// The font selected in a DC, opened at its first use; the system font for a bad handle.
struct SelectedFont {
    const Font& font;
    const LOGFONT& logfont;
};
SelectedFont FontOfDc(GdiState& gdi, const DeviceContext& dc);

// Finds the font files (the catalogue of the font folders) ahead of the first font, so that a
// host can have that done while it waits for the display.
void FindFonts();

// Opens the system font ahead of its first use (its file found, read and unpacked), so that a
// host can have that done while it waits for the display.
void OpenSystemFont();

} // namespace desktop

// TextLayout.h: how DrawText places text: lines, word breaks, alignment, mnemonics and tabs.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/Region.h"
#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct LaidOutLine {
    std::string text;               // as drawn: the '&' of mnemonics taken out
    std::vector<size_t> underlined; // positions in text of mnemonic characters
    int x = 0;                      // where the pen starts
    int top = 0;                    // top of the line's cells
    int width = 0;
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    int line_height = 0;
    int height = 0;       // all lines
    int width = 0;        // the widest line
    int tab_interval = 0; // pixels between tab stops; 0 when tabs are not expanded
};

// DT_TABSTOP's high byte is the tab width; the flags that share that byte are then off.
UINT DrawTextFlags(UINT format);
// Lays out text in the rectangle as DrawText does with these flags (taken through
// DrawTextFlags); positions are in the rectangle's coordinates.
TextLayout LayOutText(const Font& font, std::string_view text, UINT format, const Box& rect);

} // namespace desktop

// MenuTemplate.h: a Windows 3.x menu template (the RT_MENU resource) as a tree.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace desktop {

struct MenuTemplateItem {
    WORD flags = 0;   // MF_ flags as stored (MF_GRAYED 1, MF_CHECKED 8, MF_POPUP 0x10 ...), without
                      // MF_END, which only marks the last item of a level
    WORD id = 0;      // command id; 0 for popups
    std::string text; // code page 1252
    std::vector<MenuTemplateItem> items; // of a popup, in order

    bool IsPopup() const { return (flags & 0x0010) != 0; }
    // MF_SEPARATOR, or a command with id 0 and no text, which resource compilers write for one.
    bool IsSeparator() const;
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items; // the menu bar's items
};

// Parses the header (WORD version 0, WORD offset to the items) and the items: WORD flags, a WORD
// id unless MF_POPUP, the text; a popup's items follow it, and MF_END (0x80) ends each level.
// Nothing when the data ends early, the version is not 0 or popups nest deeper than 32 levels.
std::optional<MenuTemplate> ParseMenuTemplate(std::span<const uint8_t> data);

} // namespace desktop

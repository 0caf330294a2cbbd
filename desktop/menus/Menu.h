// Menu.h: a menu as the window system keeps it: its items, their kinds, states and texts.
#pragma once

#include "platform/Menus.h"

#include <string>
#include <vector>

namespace desktop {

struct MenuItem {
    UINT flags = 0;   // MF_ kind and state bits: MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP,
                      // MF_SEPARATOR, MF_MENUBREAK ...; never MF_BYPOSITION
    WORD id = 0;      // command id; 0 for separators and popups
    HMENU popup = 0;  // the nested menu of an MF_POPUP item
    std::string text; // code page 1252, '&' before the mnemonic, '\t' before an accelerator

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsGrayed() const { return (flags & MF_GRAYED) != 0; }
    // Greyed and disabled items, and separators, are never chosen.
    bool CanBeChosen() const { return !IsSeparator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
    HMENU handle = 0;
    bool popup = false;          // made by CreatePopupMenu (or a popup of a loaded menu)
    std::vector<MenuItem> items; // in display order
};

// Item flags that describe the item itself; the rest of an AppendMenu flag word says how to find
// it (MF_BYPOSITION) or is not kept.
constexpr UINT kept_item_flags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                                 MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP | MF_BITMAP |
                                 MF_OWNERDRAW;

} // namespace desktop

// MenuTable.h: every menu of the desktop by handle, and whether a popup menu is being tracked.
#pragma once

#include "desktop/menus/Menu.h"

#include <optional>
#include <unordered_map>

namespace desktop {

class HandleTable;

// The item a caller names by command (searched through nested popups) or by position.
struct ItemRef {
    Menu* menu = nullptr; // the menu that holds the item
    size_t index = 0;
    MenuItem& Item() const { return menu->items[index]; }
};

class MenuTable {
  public:
    // A new empty menu; 0 when no handle is left.
    HMENU Create(HandleTable& handles, bool popup);
    Menu* Find(HMENU handle);
    // Destroys the menu and the popups nested in it; false for a bad handle.
    bool Destroy(HandleTable& handles, HMENU handle);
    // The item at a position of menu, or with the command anywhere below it (first found, depth
    // first in display order); nothing when there is none.
    std::optional<ItemRef> Locate(HMENU menu, UINT item, UINT flags);
    // Whether popup is menu itself or nested somewhere below it.
    bool Contains(HMENU menu, HMENU popup);

    bool tracking = false; // a popup menu is open: a second TrackPopupMenu fails

  private:
    std::optional<ItemRef> LocateCommand(HMENU menu, WORD id, int depth);

    std::unordered_map<HMENU, Menu> m_menus;
};

} // namespace desktop

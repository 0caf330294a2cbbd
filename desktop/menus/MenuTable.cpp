// MenuTable.cpp: the desktop's menus: making, finding, destroying, locating items.
#include "desktop/menus/MenuTable.h"

#include "desktop/HandleTable.h"

#include <algorithm>
#include <vector>

namespace desktop {

// Deeper nesting only comes from a menu that was made to contain itself.
constexpr int max_depth = 32;

HMENU MenuTable::Create(HandleTable& handles, bool popup) {
    HMENU handle = handles.Allocate(HandleKind::Menu);
    if (handle == 0)
        return 0;
    m_menus[handle] = Menu{handle, popup, {}};
    return handle;
}

Menu* MenuTable::Find(HMENU handle) {
    auto it = m_menus.find(handle);
    return it == m_menus.end() ? nullptr : &it->second;
}

bool MenuTable::Destroy(HandleTable& handles, HMENU handle) {
    if (!Find(handle))
        return false;
    // Walks the tree first and frees afterwards, so that a menu reached twice is freed once.
    std::vector<HMENU> doomed{handle};
    for (size_t i = 0; i < doomed.size(); ++i)
        for (const MenuItem& item : m_menus.at(doomed[i]).items)
            if (item.IsPopup() && Find(item.popup) &&
                std::find(doomed.begin(), doomed.end(), item.popup) == doomed.end())
                doomed.push_back(item.popup);
    for (HMENU menu : doomed) {
        m_menus.erase(menu);
        handles.Release(menu);
    }
    return true;
}

std::optional<ItemRef> MenuTable::LocateCommand(HMENU handle, WORD id, int depth) {
    Menu* menu = Find(handle);
    if (!menu || depth > max_depth)
        return std::nullopt;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.IsPopup()) {
            if (auto inside = LocateCommand(item.popup, id, depth + 1))
                return inside;
        } else if (!item.IsSeparator() && item.id == id) {
            return ItemRef{menu, i};
        }
    }
    return std::nullopt;
}

std::optional<ItemRef> MenuTable::Locate(HMENU handle, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION) {
        Menu* menu = Find(handle);
        if (!menu || item >= menu->items.size())
            return std::nullopt;
        return ItemRef{menu, item};
    }
    return LocateCommand(handle, static_cast<WORD>(item), 0);
}

bool MenuTable::Contains(HMENU handle, HMENU popup) {
    std::vector<HMENU> seen{handle};
    for (size_t i = 0; i < seen.size() && seen.size() <= 4096; ++i) {
        if (seen[i] == popup)
            return true;
        if (Menu* menu = Find(seen[i]))
            for (const MenuItem& item : menu->items)
                if (item.IsPopup() && std::find(seen.begin(), seen.end(), item.popup) == seen.end())
                    seen.push_back(item.popup);
    }
    return false;
}

} // namespace desktop

// MenuEditing.cpp: making and destroying menus, adding, changing and taking away their items.
#include "desktop/Desktop.h"
#include "desktop/menus/Menu.h"

#include <optional>

using namespace desktop;

namespace {

MenuTable& Table() {
    return Desktop::The().Menus();
}

// The item that AppendMenu, InsertMenu and ModifyMenu describe; nothing when it cannot be one
// of target: an unknown popup, a popup that holds target (the menu would contain itself), or
// pictures and owner-drawn items, which menus here do not draw.
std::optional<MenuItem> MakeItem(HMENU target, UINT flags, UINT id, LPCSTR text) {
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        return std::nullopt;
    MenuItem item;
    item.flags = flags & kept_item_flags;
    if (flags & MF_SEPARATOR) {
        item.flags = MF_SEPARATOR;
        return item;
    }
    if (flags & MF_POPUP) {
        HMENU popup = static_cast<HMENU>(id);
        if (!Table().Find(popup) || Table().Contains(popup, target))
            return std::nullopt;
        item.popup = popup;
    } else {
        item.id = static_cast<WORD>(id);
    }
    item.text = text ? text : "";
    return item;
}

} // namespace

HMENU CreateMenu() {
    Desktop& d = Desktop::The();
    return d.Menus().Create(d.Handles(), false);
}

HMENU CreatePopupMenu() {
    Desktop& d = Desktop::The();
    return d.Menus().Create(d.Handles(), true);
}

BOOL DestroyMenu(HMENU menu) {
    Desktop& d = Desktop::The();
    return d.Menus().Destroy(d.Handles(), menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    Menu* target = Table().Find(menu);
    std::optional<MenuItem> item = MakeItem(menu, flags, id, text);
    if (!target || !item)
        return FALSE;
    target->items.push_back(std::move(*item));
    return TRUE;
}

// By position, a position past the end (such as (UINT)-1) appends; by command, the new item goes
// before the item with that command, in whichever nested popup holds it.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    MenuTable& table = Table();
    Menu* target = table.Find(menu);
    if (!target)
        return FALSE;
    std::optional<ItemRef> where = table.Locate(menu, position, flags);
    if (!where && !(flags & MF_BYPOSITION))
        return FALSE;
    Menu* holder = where ? where->menu : target;
    size_t index = where ? where->index : target->items.size();
    std::optional<MenuItem> item = MakeItem(holder->handle, flags, id, text);
    if (!item)
        return FALSE;
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(*item));
    return TRUE;
}

// A popup that the changed item no longer opens is destroyed, as Windows does.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    Desktop& d = Desktop::The();
    std::optional<ItemRef> where = d.Menus().Locate(menu, position, flags);
    if (!where)
        return FALSE;
    std::optional<MenuItem> item = MakeItem(where->menu->handle, flags, id, text);
    if (!item)
        return FALSE;
    HMENU old_popup = where->Item().IsPopup() ? where->Item().popup : 0;
    where->Item() = std::move(*item);
    if (old_popup && where->Item().popup != old_popup)
        d.Menus().Destroy(d.Handles(), old_popup);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    std::optional<ItemRef> where = Table().Locate(menu, position, flags);
    if (!where)
        return FALSE;
    where->menu->items.erase(where->menu->items.begin() +
                             static_cast<std::ptrdiff_t>(where->index));
    return TRUE;
}

// Like RemoveMenu, and the popup that the item opened is destroyed with it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Desktop& d = Desktop::The();
    std::optional<ItemRef> where = d.Menus().Locate(menu, position, flags);
    if (!where)
        return FALSE;
    HMENU popup = where->Item().IsPopup() ? where->Item().popup : 0;
    where->menu->items.erase(where->menu->items.begin() +
                             static_cast<std::ptrdiff_t>(where->index));
    if (popup)
        d.Menus().Destroy(d.Handles(), popup);
    return TRUE;
}

// MenuStates.cpp: reading menus and their items, checking, greying and disabling items.
#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/menus/Menu.h"

using namespace desktop;

namespace {

constexpr UINT no_item = 0xFFFF; // (UINT)-1

MenuTable& Table() {
    return Desktop::The().Menus();
}

const MenuItem* ItemAt(HMENU menu, int position) {
    Menu* m = Table().Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return nullptr;
    return &m->items[static_cast<size_t>(position)];
}

} // namespace

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuItem* item = ItemAt(menu, position);
    return item && item->IsPopup() ? item->popup : 0;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = Table().Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const MenuItem* item = ItemAt(menu, position);
    if (!item || item->IsPopup())
        return no_item;
    return item->id;
}

// A popup item answers its flags in the low byte and the number of its items in the high byte.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    std::optional<ItemRef> where = Table().Locate(menu, item, flags);
    if (!where)
        return no_item;
    const MenuItem& found = where->Item();
    if (!found.IsPopup())
        return static_cast<UINT>(found.flags);
    Menu* popup = Table().Find(found.popup);
    UINT count = popup ? static_cast<UINT>(popup->items.size()) : 0;
    return static_cast<UINT>(((count & 0xFF) << 8) | (found.flags & 0xFF));
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    if (buffer && size > 0)
        buffer[0] = 0;
    std::optional<ItemRef> where = Table().Locate(menu, item, flags);
    if (!where || !buffer)
        return 0;
    return CopyToBuffer(where->Item().text, buffer, size);
}

BOOL CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    std::optional<ItemRef> where = Table().Locate(menu, item, flags);
    if (!where)
        return -1;
    UINT& state = where->Item().flags;
    BOOL previous = static_cast<BOOL>(state & MF_CHECKED);
    state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    std::optional<ItemRef> where = Table().Locate(menu, item, flags);
    if (!where)
        return -1;
    constexpr UINT mask = MF_GRAYED | MF_DISABLED;
    UINT& state = where->Item().flags;
    BOOL previous = static_cast<BOOL>(state & mask);
    state = (state & ~mask) | (flags & mask);
    return previous;
}

// LoadMenu.cpp: a menu made from a module's RT_MENU resource.
#include "desktop/Desktop.h"
#include "desktop/kernel/ResourceIndex.h"
#include "desktop/menus/Menu.h"
#include "desktop/menus/MenuTemplate.h"
#include "platform/Resources.h"

using namespace desktop;

namespace {

// Fills menu with the template's items, making a popup menu for each popup item. False when no
// handle is left; what was made so far then belongs to menu, which the caller destroys.
bool Fill(Desktop& desktop, HMENU menu, const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& source : items) {
        MenuItem item;
        item.flags = source.flags & kept_item_flags;
        if (source.IsSeparator()) {
            item.flags = MF_SEPARATOR;
        } else if (source.IsPopup()) {
            item.popup = desktop.Menus().Create(desktop.Handles(), true);
            if (!item.popup)
                return false;
            item.text = source.text;
        } else {
            item.id = source.id;
            item.text = source.text;
        }
        desktop.Menus().Find(menu)->items.push_back(item);
        if (item.IsPopup() && !Fill(desktop, item.popup, source.items))
            return false;
    }
    return true;
}

} // namespace

// name is MAKEINTRESOURCE(id), "#id" or a resource name; 0 when the module has no such menu or
// its template is damaged.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    Desktop& desktop = Desktop::The();
    auto data = FindResourceData(instance, RT_MENU, name);
    if (!data)
        return 0;
    std::optional<MenuTemplate> parsed = ParseMenuTemplate(*data);
    if (!parsed)
        return 0;
    HMENU menu = desktop.Menus().Create(desktop.Handles(), false);
    if (menu && !Fill(desktop, menu, parsed->items)) {
        desktop.Menus().Destroy(desktop.Handles(), menu);
        return 0;
    }
    return menu;
}

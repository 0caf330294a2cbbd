// MenuTemplate.cpp: parsing the binary Windows 3.x menu template.
#include "desktop/menus/MenuTemplate.h"

#include "desktop/kernel/ResourceIndex.h"

namespace desktop {

namespace {

constexpr WORD MF_POPUP = 0x0010;
constexpr WORD MF_END = 0x0080;
constexpr WORD MF_SEPARATOR = 0x0800;
constexpr int max_depth = 32; // deeper nesting is a damaged template, not a menu

// Reads items up to and including the one marked MF_END.
std::vector<MenuTemplateItem> ReadLevel(ResourceReader& reader, int depth) {
    std::vector<MenuTemplateItem> items;
    if (depth > max_depth) {
        reader.Fail();
        return items;
    }
    for (;;) {
        MenuTemplateItem item;
        WORD flags = reader.Word();
        item.flags = static_cast<WORD>(flags & ~MF_END);
        if (!(flags & MF_POPUP))
            item.id = reader.Word();
        item.text = reader.String();
        if (flags & MF_POPUP)
            item.items = ReadLevel(reader, depth + 1);
        if (reader.Failed())
            return items;
        items.push_back(std::move(item));
        if (flags & MF_END)
            return items;
    }
}

} // namespace

bool MenuTemplateItem::IsSeparator() const {
    if (flags & MF_SEPARATOR)
        return true;
    return !IsPopup() && id == 0 && text.empty();
}

std::optional<MenuTemplate> ParseMenuTemplate(std::span<const uint8_t> data) {
    ResourceReader reader(data);
    WORD version = reader.Word();
    WORD offset = reader.Word();
    reader.Bytes(offset);
    MenuTemplate menu;
    if (version == 0 && !reader.Failed())
        menu.items = ReadLevel(reader, 0);
    if (version != 0 || reader.Failed())
        return std::nullopt;
    return menu;
}

} // namespace desktop

// DialogTemplate.cpp: parsing the binary Windows 3.x dialog template.
#include "desktop/dialogs/DialogTemplate.h"

namespace desktop {

namespace {

// Turns the bytes of a dialog resource into a DialogTemplate, reading strictly in order through
// one ResourceReader. The header fields come first, then ReadItem runs once per counted item.
// Failure is kept in the reader and tested before each item and at the end, so a partly read
// template is not returned.
constexpr DWORD DS_SETFONT = 0x40; // the template carries a point size and a face name

void ReadRectangle(ResourceReader& reader, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
    x = static_cast<int16_t>(reader.Word());
    y = static_cast<int16_t>(reader.Word());
    cx = static_cast<int16_t>(reader.Word());
    cy = static_cast<int16_t>(reader.Word());
}

DialogItemTemplate ReadItem(ResourceReader& reader) {
    DialogItemTemplate item;
    ReadRectangle(reader, item.x, item.y, item.cx, item.cy);
    item.id = reader.Word();
    item.style = reader.Dword();
    // The high bit marks a class code: 0x82 gives "Static", while 0x86 has no name and fails the
    // reader. Otherwise the peeked byte is still unread and begins the class string.
    if (reader.Peek() & 0x80) {
        const char* name = PredefinedClassName(reader.Byte());
        if (!name)
            reader.Fail();
        item.class_name = name ? name : "";
    } else {
        item.class_name = reader.String();
    }
    ResourceId text = ResourceId::Read(reader);
    item.text = text.name;
    item.text_id = text.ordinal;
    // The inner read takes the length byte, the outer one that many bytes.
    auto extra = reader.Bytes(reader.Byte());
    item.extra.assign(extra.begin(), extra.end());
    return item;
}

} // namespace

const char* PredefinedClassName(uint8_t class_byte) {
    static constexpr const char* names[] = {"Button",  "Edit",      "Static",
                                            "ListBox", "ScrollBar", "ComboBox"};
    if (class_byte < 0x80 || class_byte > 0x85)
        return nullptr;
    return names[class_byte - 0x80];
}

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> data) {
    ResourceReader reader(data);
    DialogTemplate dialog;
    dialog.style = reader.Dword();
    uint8_t count = reader.Byte();
    ReadRectangle(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    // The zero byte for no menu must be consumed, or the later fields would be read one byte
    // early.
    if (reader.Peek() == 0)
        reader.Byte();
    else
        dialog.menu = ResourceId::Read(reader);
    dialog.class_name = reader.String();
    dialog.caption = reader.String();
    if (dialog.style & DS_SETFONT) {
        dialog.point_size = reader.Word();
        dialog.face = reader.String();
    }
    for (int i = 0; i < count && !reader.Failed(); ++i)
        dialog.items.push_back(ReadItem(reader));
    if (reader.Failed())
        return std::nullopt;
    return dialog;
}

} // namespace desktop

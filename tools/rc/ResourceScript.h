// ResourceScript.h: the resources of one edition as the layout describes them, texts resolved.
#pragma once

#include "SourceFile.h"
#include "TextTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rc {

// Resource types of the .res layout that the layout language knows.
constexpr uint16_t type_bitmap = 2;
constexpr uint16_t type_menu = 4;
constexpr uint16_t type_dialog = 5;

// A resource's name, or a dialog's menu: an integer or a string.
struct ResourceName {
    std::optional<uint16_t> ordinal;
    std::string name; // when not an ordinal; upper case, as resource compilers store names
    bool operator==(const ResourceName&) const = default;
    std::string Describe() const;
};

struct ControlDef {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    std::optional<uint8_t> predefined_class; // 0x80 Button ... 0x85 ComboBox
    std::string class_name;                  // when not predefined
    std::string text;
};

struct DialogDef {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::optional<ResourceName> menu;
    std::string class_name;
    std::string caption;
    std::optional<uint16_t> point_size; // with the face, when the style has DS_SETFONT
    std::string face;
    std::vector<ControlDef> controls;
};

struct MenuItemDef {
    uint16_t flags = 0; // MF_ options and MF_POPUP; MF_END is added when encoding
    uint16_t id = 0;
    std::string text;
    std::vector<MenuItemDef> items; // of a popup
    bool IsPopup() const;
};

struct MenuDef {
    std::vector<MenuItemDef> items;
};

struct BitmapDef {
    int bits_per_pixel = 0;                      // 1 or 4
    uint32_t important_colours = 0;              // biClrImportant
    std::vector<std::array<uint8_t, 3>> palette; // red, green, blue; 2^bits entries
    std::vector<std::vector<uint8_t>> rows;      // colour indexes, top row first
};

struct ResourceDef {
    uint16_t type = 0;
    ResourceName name;
    SourcePosition where;
    std::variant<DialogDef, MenuDef, BitmapDef> body;
};

struct ProgramText {
    std::string key; // a C++ name: the generated definition is "const char key[]"
    std::string text;
};

struct ResourceScript {
    std::vector<ResourceDef> resources;
    std::vector<ProgramText> program_texts;
};

// Parses the shared layout, taking every text and number given by key from the edition's table.
// Throws SourceError at the first fault, also for edition keys that the layout never uses.
ResourceScript ParseLayout(const std::string& file, const std::vector<SourceLine>& lines,
                           const TextTable& texts);

} // namespace rc

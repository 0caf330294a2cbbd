// DialogTemplate.h: a Windows 3.x dialog template (the RT_DIALOG resource) as plain data.
#pragma once

#include "desktop/kernel/ResourceIndex.h"
#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace desktop {

struct DialogItemTemplate {
    int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units
    WORD id = 0;                          // 0xFFFF for the -1 of labels and group boxes
    DWORD style = 0;
    std::string class_name;      // "Button", "Edit", "Static", "ListBox", "ScrollBar",
                                 // "ComboBox" for the predefined classes, else as stored
    std::string text;            // code page 1252
    std::optional<WORD> text_id; // a resource number in place of the text (a static's icon)
    std::vector<uint8_t> extra;  // creation data handed to the control
};

struct DialogTemplate {
    DWORD style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::optional<ResourceId> menu;       // none when the template names no menu
    std::string class_name;               // empty: the dialog class
    std::string caption;
    WORD point_size = 0;                   // with DS_SETFONT only
    std::string face;                      // with DS_SETFONT only
    std::vector<DialogItemTemplate> items; // in template order, the tab order
};

// The class name of a predefined control class byte (0x80 to 0x85); nullptr for another byte.
const char* PredefinedClassName(uint8_t class_byte);

// Parses the binary template: DWORD style, BYTE item count, WORD x, y, cx, cy, menu, class and
// caption, with DS_SETFONT the WORD point size and the face; then per item WORD x, y, cx, cy,
// WORD id, DWORD style, class (a byte 0x80 to 0x85 or a string), text, BYTE extra count and the
// extra bytes. Nothing when the data ends early or names an unknown predefined class.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> data);

} // namespace desktop

// Mnemonic.cpp: mnemonics of menu items and code page 1252 case folding.
#include "desktop/menus/Mnemonic.h"

namespace desktop {

static uint8_t UpperCp1252(uint8_t c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<uint8_t>(c - 0x20);
    switch (c) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        return static_cast<uint8_t>(c - 0x10);
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

uint8_t MnemonicOf(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<uint8_t>(text[i + 1]);
        ++i; // "&&" is a plain ampersand
    }
    return 0;
}

bool SameLetter(uint8_t a, uint8_t b) {
    return UpperCp1252(a) == UpperCp1252(b);
}

} // namespace desktop

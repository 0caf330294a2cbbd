// Mnemonic.h: the mnemonic character of an item text, and matching a typed character with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace desktop {

// The character after the first single '&' ("&&" stands for an ampersand); 0 when none.
uint8_t MnemonicOf(std::string_view text);
// Code page 1252 letters compared as the system's upper-casing does: a–z, the accented letters
// (à–þ but ÷) and š, œ, ž, ÿ meet their capitals.
bool SameLetter(uint8_t a, uint8_t b);

} // namespace desktop

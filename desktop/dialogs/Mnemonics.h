// Mnemonics.h: the '&' characters of control texts and the controls they name.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

// A code page 1252 letter in upper case (a to z, the accented letters, œ, š, ž, ÿ); any other
// character as it is.
uint8_t UpperCp1252(uint8_t character);
// The character after the first single '&' of a text ("&&" is a plain '&'), in upper case; 0
// when the text has none.
uint8_t MnemonicOf(std::string_view text);
// The controls whose text has this mnemonic (in either case), in tab order from the control
// after `from` round to `from` itself. Only statics and buttons that are shown and enabled
// count, and not statics with SS_NOPREFIX.
std::vector<HWND> ControlsWithMnemonic(HWND dialog, uint8_t character, HWND from);

} // namespace desktop

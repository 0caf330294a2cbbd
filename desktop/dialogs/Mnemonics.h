// Mnemonics.h: the '&' characters of control texts and the controls they name.
#pragma once

#include "desktop/kernel/Text.h"
#include "platform/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

// The controls whose text has this mnemonic (in either case), in tab order from the control
// after `from` round to `from` itself. Only statics and buttons that are shown and enabled
// count, and not statics with SS_NOPREFIX.
std::vector<HWND> ControlsWithMnemonic(HWND dialog, uint8_t character, HWND from);

} // namespace desktop

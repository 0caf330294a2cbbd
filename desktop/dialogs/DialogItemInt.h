// DialogItemInt.h: reading a number from a control's text as GetDlgItemInt does.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string_view>

namespace desktop {

// The number in text, or nothing when the text is not one:
// - blanks (spaces and tabs) before and after the digits are passed over; nothing else may
//   stand beside them, and there must be at least one digit;
// - signed: one '-' may come before the digits, and the value must lie in -32768..32767; it is
//   returned as its 16-bit pattern (-5 as 65531);
// - unsigned: a '-' is not a number, and the value must not exceed 65535.
std::optional<UINT> ParseDialogInt(std::string_view text, bool is_signed);

} // namespace desktop

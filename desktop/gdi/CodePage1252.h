// CodePage1252.h: the characters of code page 1252, the code page of every text of the system.
#pragma once

#include <cstdint>
#include <optional>

namespace desktop {

// The Unicode character a code page 1252 byte stands for; none for the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D). Control bytes map to the control characters.
std::optional<char32_t> CodePage1252ToUnicode(uint8_t byte);

} // namespace desktop

// CodePage1252.cpp: the byte to Unicode table of code page 1252.
#include "desktop/gdi/CodePage1252.h"

#include <array>

namespace desktop {

namespace {

constexpr char32_t UNDEFINED = 0;

// 0x80 to 0x9F as the published table has them; every other byte is its own code point.
constexpr std::array<char32_t, 32> HIGH_CONTROL_ROW = {
    0x20AC,    UNDEFINED, 0x201A, 0x0192, 0x201E, 0x2026,    0x2020, 0x2021,    // 0x80
    0x02C6,    0x2030,    0x0160, 0x2039, 0x0152, UNDEFINED, 0x017D, UNDEFINED, // 0x88
    UNDEFINED, 0x2018,    0x2019, 0x201C, 0x201D, 0x2022,    0x2013, 0x2014,    // 0x90
    0x02DC,    0x2122,    0x0161, 0x203A, 0x0153, UNDEFINED, 0x017E, 0x0178,    // 0x98
};

} // namespace

std::optional<char32_t> CodePage1252ToUnicode(uint8_t byte) {
    if (byte < 0x80 || byte >= 0xA0)
        return char32_t{byte};
    char32_t code_point = HIGH_CONTROL_ROW[byte - 0x80];
    if (code_point == UNDEFINED)
        return std::nullopt;
    return code_point;
}

} // namespace desktop

// CodePage1252.cpp: UTF-8 decoding and the code page 1252 table.
#include "CodePage1252.h"

#include <array>
#include <cstdio>

namespace rc {

namespace {

// Bytes 0x80 to 0x9F hold punctuation and letters from all over Unicode; 0 marks the five bytes
// that the code page leaves undefined. Every other byte equals its code point.
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// Bytes 0x80 to 0x9F are found by searching the table, where the index is the distance from 0x80:
// U+2122 stands at index 25, so it becomes 0x99. Code points U+0080 to U+009F match neither range
// nor table and give nothing.
std::optional<uint8_t> ToCodePage1252(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<uint8_t>(code_point);
    for (size_t i = 0; i < high_controls.size(); ++i)
        if (high_controls[i] != 0 && high_controls[i] == code_point)
            return static_cast<uint8_t>(0x80 + i);
    return std::nullopt;
}

// length is written only on success, so a caller must not advance by it when nothing comes back.
// For the bytes C3 BC the lead gives 3, and (3 << 6) | 0x3C makes U+00FC.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& length) {
    if (text.empty())
        return std::nullopt;
    auto lead = static_cast<uint8_t>(text[0]);
    size_t count = 0;
    char32_t code_point = 0;
    // The smallest code point that needs this many bytes; a lower result means an overlong
    // sequence.
    char32_t minimum = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        count = 2, code_point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, code_point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, code_point = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return std::nullopt;
    }
    if (text.size() < count)
        return std::nullopt;
    for (size_t i = 1; i < count; ++i) {
        auto next = static_cast<uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // C0 80 would decode to 0, below the minimum 0x80, and is refused here.
    if (code_point < minimum || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF))
        return std::nullopt;
    length = count;
    return code_point;
}

std::string CodePointName(char32_t code_point) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code_point));
    return buffer;
}

} // namespace rc

// ClientTitle.cpp: decoding other clients' titles into code page 1252.
#include "hosts/x11/ClientTitle.h"

#include "desktop/gdi/CodePage1252.h"

#include <cstdint>

namespace hosts::x11 {

namespace {

// The code page 1252 byte of a Unicode character; '?' when it has none.
char ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int byte = 0x80; byte < 0xA0; ++byte)
        if (desktop::CodePage1252ToUnicode(static_cast<uint8_t>(byte)) == c)
            return static_cast<char>(byte);
    return '?';
}

// The character at the start of text and its length in bytes; a length of 1 and no character
// for a byte that does not begin a well-formed sequence.
std::pair<char32_t, size_t> NextCharacter(std::string_view text) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t first = byte(0);
    if (first < 0x80)
        return {first, 1};
    size_t length = 0;
    if (first >= 0xC2 && first < 0xE0)
        length = 2;
    else if (first >= 0xE0 && first < 0xF0)
        length = 3;
    else if (first >= 0xF0 && first < 0xF5)
        length = 4;
    if (length == 0 || length > text.size())
        return {0xFFFD, 1};
    char32_t c = first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return {0xFFFD, 1};
    return {c, length};
}

} // namespace

std::string TitleFromUtf8(std::string_view utf8) {
    std::string title;
    while (!utf8.empty() && title.size() < max_title) {
        auto [c, length] = NextCharacter(utf8);
        title += ByteOf(c);
        utf8.remove_prefix(length);
    }
    return title;
}

std::string TitleFromLatin1(std::string_view latin1) {
    std::string title(latin1.substr(0, max_title));
    for (char& c : title)
        if (static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) < 0xA0)
            c = '?';
    return title;
}

} // namespace hosts::x11

// CodePage1252.h: UTF-8 source text to code page 1252 bytes, the character set of all our texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rc {

// The code page 1252 byte of a Unicode code point; nothing when 1252 cannot hold it.
std::optional<uint8_t> ToCodePage1252(char32_t code_point);

// Decodes one UTF-8 sequence at the start of text. Returns the code point and sets length to the
// number of bytes it took; nothing for a malformed, overlong or surrogate sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& length);

// "U+00FC" for messages.
std::string CodePointName(char32_t code_point);

} // namespace rc

// Text.h: small text helpers of the window system (code page 1252 bytes, ASCII case).
#pragma once

#include <string>
#include <string_view>

namespace desktop {

// Upper-cases a to z only, as Windows 3.x compares class, section and key names.
std::string UpperAscii(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
// Copies text into a caller's buffer of size bytes: at most size - 1 characters and a zero.
// Returns the number of characters copied.
int CopyToBuffer(std::string_view text, char* buffer, int size);

// Converts UTF-8 to code page 1252; false when a character has no place in it.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

} // namespace desktop

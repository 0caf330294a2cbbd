// Text.h: small text helpers of the window system (code page 1252 bytes, ASCII case).
#pragma once

#include <cstdint>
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

// A code page 1252 letter in upper case (a to z, the accented letters, œ, š, ž, ÿ); any other
// character as it is.
uint8_t UpperCp1252(uint8_t character);
// The character after the first single '&' of a text ("&&" is a plain '&'), in upper case; 0
// when the text has none.
uint8_t MnemonicOf(std::string_view text);

} // namespace desktop

// ClientTitle.h: the titles of other clients' windows in code page 1252, the code page of every
// text of the window system.
#pragma once

#include <string>
#include <string_view>

namespace hosts::x11 {

// The longest title the window system keeps, in bytes.
constexpr size_t max_title = 255;

// A UTF-8 title (_NET_WM_NAME) in code page 1252: '?' for each character the code page cannot
// hold and for each byte that is not UTF-8; cut after max_title characters.
std::string TitleFromUtf8(std::string_view utf8);
// A Latin-1 title (WM_NAME of type STRING): the C1 control bytes, which code page 1252 uses for
// other characters, become '?'; cut after max_title characters.
std::string TitleFromLatin1(std::string_view latin1);

} // namespace hosts::x11

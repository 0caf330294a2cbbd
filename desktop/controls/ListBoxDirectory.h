// ListBoxDirectory.h: LB_DIR: the entries of a folder of the desktop's drives as list items,
// named as Windows 3.1 named them (lower-case files, "[folder]", "[-c-]" for drives).
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Matches a name against a DOS pattern without regard to case: '*' any run of characters, '?'
// any one character; "*.*" matches every name, and a name without an extension matches as if it
// ended in a dot.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// The items LB_DIR adds for attributes (DDL_) and a file specification ("*.exe",
// "C:\\WINDOWS\\*.ini"), files first, then folders, then drives; nothing when the folder cannot
// be read or is on no drive.
std::optional<std::vector<std::string>> DirectoryItems(UINT attributes, const std::string& spec);

// LB_DIR on a list box: adds the items; the index of the last one, or LB_ERR.
LRESULT ListDirectory(HWND hwnd, UINT attributes, LPCSTR spec);

} // namespace desktop

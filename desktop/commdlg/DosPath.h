// DosPath.h: typed file names made into full DOS paths for the file-open dialog.
#pragma once

#include <string>

namespace desktop {

// The full path of a name typed in the dialog: a bare or relative name is taken from the
// current folder, "\x" from the current drive's root, "d:x" and "d:\x" from drive d's root;
// "." and ".." are resolved (never above the root). Backslashes only; '/' counts as one.
std::string FullDosPath(const std::string& current_directory, const std::string& typed);
// Whether a name holds a DOS wildcard.
bool HasWildcards(const std::string& name);
// The offset of the name part (after the last '\' or ':') and of its extension (after the
// last '.' of the name part; the end of the path when there is none).
size_t NameOffset(const std::string& path);
size_t ExtensionOffset(const std::string& path);

} // namespace desktop

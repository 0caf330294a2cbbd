// LibrarySearch.h: from a name given to LoadLibrary to the file on the host that holds it.
#pragma once

#include "desktop/kernel/SharedLibrary.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct DesktopConfig;

// The name as LoadLibrary understands it: backslashes are separators like slashes, and a file
// name without an extension gets ".DLL" (a trailing dot means "no extension").
struct LibraryName {
    std::filesystem::path folder; // empty for a bare name, which is searched for
    std::string file_name;        // "Ctl3d.dll"
    std::string module_name;      // the file name's stem in upper case: "CTL3D"
};
LibraryName ParseLibraryName(std::string_view name);

// Where a bare name is looked for, in order: the program's own folder (that of /proc/self/exe),
// the desktop's library_path, then the folders of $PLENWICK_LIBRARY_PATH (colon-separated).
std::vector<std::filesystem::path> LibrarySearchFolders(const DesktopConfig& config);

// The file for the name; its file name is matched without regard to case, as on the file systems
// of Windows. On failure the result is empty and failure holds 2 (no such file), 3 (no such
// folder) or 5 (the name is a folder).
std::filesystem::path FindLibraryFile(const LibraryName& name,
                                      const std::vector<std::filesystem::path>& search_folders,
                                      SharedLibrary::Failure& failure);

} // namespace desktop

// FileFilter.h: the file-type filters of the file-open dialog and DOS wildcard matching.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

struct FileFilter {
    std::string name;                  // "Programs"
    std::vector<std::string> patterns; // "*.exe", "*.pif", ...
};

// The pairs of an OPENFILENAME filter list: name and patterns, each 0-terminated, ended by an
// empty name. Nothing for a null list.
std::vector<FileFilter> ParseFilterList(const char* list);
// Patterns separated by ';' (spaces around them ignored).
std::vector<std::string> SplitPatterns(const std::string& text);
// A DOS wildcard match without regard to case: '*' any run of characters, '?' one; a name
// without an extension matches a pattern ending in ".*", as "*.*" matched every file on DOS.
bool MatchesPattern(const std::string& name, const std::string& pattern);
// Whether a file of the folder belongs to the list under these patterns. A host program (a file
// with an execute bit) belongs under patterns that ask for programs ("*.exe"), whatever its name.
bool FileShownUnder(const std::filesystem::path& file, const std::vector<std::string>& patterns);
// The visible files (sorted) and subfolders (sorted, without regard to case) of a host folder;
// names beginning with '.' are the host's hidden files and are left out.
struct FolderListing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};
FolderListing ListFolder(const std::filesystem::path& folder,
                         const std::vector<std::string>& patterns);

} // namespace desktop

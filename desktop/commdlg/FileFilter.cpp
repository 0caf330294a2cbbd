// FileFilter.cpp: the file-type filters of the file-open dialog and DOS wildcard matching.
#include "desktop/commdlg/FileFilter.h"

#include "desktop/files/DosFileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace desktop {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// On a mismatch the last '*' takes in one more character and matching restarts just after it. For
// "abcb" against "*b", the first 'b' matches but 'c' does not, so the name resumes at 2, then at
// 3, where the final 'b' ends both strings. Remembering one '*' is enough, because a later one
// makes retrying an earlier one pointless.
bool WildcardMatch(std::string_view name, std::string_view pattern) {
    // Iterative glob with one backtracking point for the last '*'.
    size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up here, so only '*' can still match, standing for nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool LessCaseBlind(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

// Tries each pattern on the sample name "x.exe". The catch-all patterns "*.*" and "*" match it too
// but do not ask for programs in particular, so they are ruled out.
bool AsksForPrograms(const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(), [](const std::string& p) {
        return MatchesPattern("x.exe", p) && p != "*.*" && p != "*";
    });
}

} // namespace

// "Programs\0*.exe;*.pif\0\0" gives one filter with two patterns. The end is tested only where a
// name would start, so every name must be followed by a pattern string.
std::vector<FileFilter> ParseFilterList(const char* list) {
    std::vector<FileFilter> filters;
    if (!list)
        return filters;
    while (*list) {
        FileFilter filter;
        filter.name = list;
        list += filter.name.size() + 1;
        filter.patterns = SplitPatterns(list);
        list += std::strlen(list) + 1;
        filters.push_back(std::move(filter));
    }
    return filters;
}

std::vector<std::string> SplitPatterns(const std::string& text) {
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        // For a part of spaces only, find_first_not_of returns npos and this erase empties it; in
        // the next line npos + 1 wraps to 0, which is harmless on an empty string. Thus "*.exe;
        // ;*.pif" yields two patterns.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            patterns.push_back(part);
        start = end + 1;
    }
    return patterns;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    if (WildcardMatch(name, pattern))
        return true;
    // "README" fails "*.*" for want of a dot, so it is tried again as "README.", where the last
    // '*' matches nothing. The part before ".*" must still fit: "A*.*" does not take "README".
    bool ends_with_any_extension = pattern.size() >= 2 && pattern.ends_with(".*");
    return ends_with_any_extension && name.find('.') == std::string::npos &&
           WildcardMatch(name + ".", pattern);
}

bool FileShownUnder(const std::filesystem::path& file, const std::vector<std::string>& patterns) {
    std::string name = file.filename().string();
    if (std::any_of(patterns.begin(), patterns.end(),
                    [&](const std::string& p) { return MatchesPattern(name, p); }))
        return true;
    // The host is asked about the execute bit only when no pattern matched by name and the
    // patterns ask for programs, so "*.txt" never brings in an executable by this route.
    return AsksForPrograms(patterns) && IsHostExecutable(file);
}

FolderListing ListFolder(const std::filesystem::path& folder,
                         const std::vector<std::string>& patterns) {
    FolderListing listing;
    std::error_code error;
    // The error_code overloads keep this from throwing: a folder that cannot be opened gives an
    // empty listing, and a failure part way keeps the entries read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // Kept apart from error so that one entry whose type cannot be read is skipped without
        // ending the loop. Subfolders are listed whatever the patterns are.
        std::error_code kind_error;
        if (it->is_directory(kind_error))
            listing.folders.push_back(name);
        else if (it->is_regular_file(kind_error) && FileShownUnder(it->path(), patterns))
            listing.files.push_back(name);
    }
    std::sort(listing.files.begin(), listing.files.end(), LessCaseBlind);
    std::sort(listing.folders.begin(), listing.folders.end(), LessCaseBlind);
    return listing;
}

} // namespace desktop

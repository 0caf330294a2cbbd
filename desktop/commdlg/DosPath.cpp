// DosPath.cpp: typed file names made into full DOS paths for the file-open dialog.
#include "desktop/commdlg/DosPath.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace desktop {

namespace {

// The cast to unsigned char keeps std::isalpha defined for bytes above 127, which are negative
// where char is signed.
bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// "C:" and "a\b\..\c" give "C:\a\c".
std::string Resolve(const std::string& drive, const std::string& rest) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound is <=, so an empty rest still makes one pass; its empty part is dropped and "C:"
    // alone gives "C:\". Doubled and trailing backslashes vanish the same way.
    while (start <= rest.size()) {
        size_t end = std::min(rest.find('\\', start), rest.size());
        std::string part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path = drive + "\\";
    for (size_t i = 0; i < parts.size(); ++i)
        path += (i ? "\\" : "") + parts[i];
    return path;
}

} // namespace

std::string FullDosPath(const std::string& current_directory, const std::string& typed) {
    std::string name = typed;
    std::replace(name.begin(), name.end(), '/', '\\');
    std::string drive = HasDrive(current_directory) ? current_directory.substr(0, 2) : "C:";
    // A typed drive replaces the current one and the current folder is ignored: "d:x" gives
    // "D:\x".
    if (HasDrive(name)) {
        drive = name.substr(0, 2);
        drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
        return Resolve(drive, name.substr(2));
    }
    if (!name.empty() && name[0] == '\\')
        return Resolve(drive, name);
    // With "C:\GAMES" current, "..\x.exe" becomes "\GAMES\..\x.exe" and resolves to "C:\x.exe".
    // The std::min stops substr from throwing when the current directory is shorter than two
    // characters.
    return Resolve(drive, current_directory.substr(std::min<size_t>(2, current_directory.size())) +
                              "\\" + name);
}

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

size_t NameOffset(const std::string& path) {
    size_t slash = path.find_last_of("\\:");
    return slash == std::string::npos ? 0 : slash + 1;
}

// The comparison with NameOffset ignores dots in folder names: in "C:\A.B\README" the dot is at 4
// and the name at 7, so the result is the length, 13.
size_t ExtensionOffset(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos || dot < NameOffset(path) ? path.size() : dot + 1;
}

} // namespace desktop

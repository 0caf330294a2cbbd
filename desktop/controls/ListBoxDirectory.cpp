// ListBoxDirectory.cpp: folder listings for LB_DIR over the desktop's DOS view of host files.
#include "desktop/controls/ListBoxDirectory.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "platform/Windows.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace desktop {

namespace fs = std::filesystem;

namespace {

char Fold(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool Matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty())
        return name.empty();
    if (pattern[0] == '*') {
        for (size_t skip = 0; skip <= name.size(); ++skip)
            if (Matches(name.substr(skip), pattern.substr(1)))
                return true;
        return false;
    }
    if (name.empty())
        return false;
    if (pattern[0] != '?' && Fold(pattern[0]) != Fold(name[0]))
        return false;
    return Matches(name.substr(1), pattern.substr(1));
}

// Host entries take DOS attributes: a name that starts with a dot is hidden, a file its owner
// cannot write is read-only. Host files have no system attribute.
bool ReadOnly(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR);
}

bool Listed(UINT attributes, const fs::directory_entry& entry, const std::string& name) {
    bool hidden = name.starts_with(".");
    if (hidden && !(attributes & DDL_HIDDEN))
        return false;
    if (ReadOnly(entry.path()))
        return (attributes & DDL_READONLY) != 0;
    return !(attributes & DDL_EXCLUSIVE) || (attributes & (DDL_ARCHIVE | DDL_HIDDEN));
}

// Windows 3.1 listed names in lower case, the letters of code page 1252 included.
std::string Lower(std::string text) {
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 0x20);
    }
    return text;
}

} // namespace

// A name without an extension has an empty one in DOS ("readme" is "readme."), so "*." finds it.
bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || Matches(name, pattern))
        return true;
    return name.find('.') == std::string_view::npos && Matches(std::string(name) + ".", pattern);
}

std::optional<std::vector<std::string>> DirectoryItems(UINT attributes, const std::string& spec) {
    DosFileSystem& files = Desktop::The().Files();
    size_t cut = spec.find_last_of("\\:");
    std::string folder = cut == std::string::npos ? "" : spec.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
    if (pattern.empty())
        pattern = "*.*";
    std::optional<fs::path> host = files.ToHost(folder.empty() ? files.CurrentDirectory() : folder);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec))
        return std::nullopt;
    std::vector<std::string> names, folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(*host, ec)) {
        std::string name;
        if (!Utf8ToCp1252(entry.path().filename().string(), name))
            continue; // no name a Windows 3.x program could use
        bool is_folder = entry.is_directory(ec);
        if (is_folder && (attributes & DDL_DIRECTORY) && !name.starts_with("."))
            folders.push_back("[" + Lower(name) + "]");
        else if (!is_folder && MatchesDosPattern(name, pattern) && Listed(attributes, entry, name))
            names.push_back(Lower(name));
    }
    std::sort(names.begin(), names.end());
    std::sort(folders.begin(), folders.end());
    if ((attributes & DDL_DIRECTORY) && host->has_relative_path() && files.ToDos(*host) &&
        files.ToDos(*host)->size() > 3)
        folders.insert(folders.begin(), "[..]"); // below the root of a drive
    names.insert(names.end(), folders.begin(), folders.end());
    if (attributes & DDL_DRIVES)
        for (const Drive& drive : files.Drives())
            names.push_back(std::string("[-") + static_cast<char>(std::tolower(drive.letter)) +
                            "-]");
    return names;
}

LRESULT ListDirectory(HWND hwnd, UINT attributes, LPCSTR spec) {
    auto items = DirectoryItems(attributes, spec ? spec : "*.*");
    if (!items)
        return LB_ERR;
    LRESULT last = LB_ERR;
    for (const std::string& item : *items) {
        LRESULT at = SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        if (at < 0)
            return at;
        last = at;
    }
    return last;
}

} // namespace desktop

// DosFileSystem.cpp: drive letters and backslash paths over the host's folders.
#include "desktop/files/DosFileSystem.h"

#include "desktop/kernel/Text.h"

#include <cstdlib>
#include <sys/stat.h>

namespace desktop {

namespace fs = std::filesystem;

// C: comes first and so becomes the starting drive. H: is left out when HOME is unset, empty or
// the root itself, which C: already shows.
std::vector<Drive> DefaultDrives() {
    std::vector<Drive> drives{{'C', "/"}};
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home) != "/")
        drives.push_back({'H', home});
    return drives;
}

// Letters are stored in upper case because DriveOf compares them that way. Without drives the
// current directory is empty and ToHost finds nothing.
DosFileSystem::DosFileSystem(std::vector<Drive> drives) : m_drives(std::move(drives)) {
    for (Drive& d : m_drives)
        d.letter = static_cast<char>(UpperAscii(std::string(1, d.letter))[0]);
    m_current = m_drives.empty() ? "" : std::string(1, m_drives.front().letter) + ":\\";
}

// The pointer leads into m_drives and is valid only as long as that vector is.
const Drive* DosFileSystem::DriveOf(char letter) const {
    char upper = UpperAscii(std::string(1, letter))[0];
    for (const Drive& d : m_drives)
        if (d.letter == upper)
            return &d;
    return nullptr;
}

std::string DosFileSystem::Join(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (directory.back() == '\\')
        return directory + name;
    return directory + "\\" + name;
}

// The host entry in folder whose name matches, exactly or else without regard to case.
static std::optional<std::string> MatchName(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The exact name wins when the host has both "Readme" and "README"; otherwise the first match
    // in the folder's unspecified order is taken. The error code makes a folder that cannot be
    // opened count as having no match.
    if (fs::exists(folder / name, ec))
        return name;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string candidate = entry.path().filename().string();
        if (EqualNoCase(candidate, name))
            return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> DosFileSystem::ToHost(const std::string& dos_path) const {
    std::string path = dos_path;
    // Completes the path from the current directory: in "H:\LETTERS", "\X" becomes "H:\X" and "X"
    // becomes "H:\LETTERS\X".
    if (path.size() < 2 || path[1] != ':')
        path = path.starts_with("\\") ? m_current.substr(0, 2) + path : Join(m_current, path);
    const Drive* drive = DriveOf(path[0]);
    if (!drive)
        return std::nullopt;
    // Dots are resolved on the text alone, before any host folder is looked at: "C:\A\.\B\..\D"
    // leaves A and D.
    std::vector<std::string> parts;
    size_t start = 2;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            if (parts.empty())
                return std::nullopt; // above the drive's root
            parts.pop_back();
        } else if (!part.empty() && part != ".")
            parts.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    fs::path host = drive->root;
    for (const std::string& part : parts) {
        // Each part is looked up in the folder matched for the parts before it, so the order
        // matters.
        std::optional<std::string> match = MatchName(host, part);
        host /= match ? *match : part; // a name that does not exist yet keeps its spelling
    }
    return host;
}

// Works on the path's text only, so the file need not exist. With C: at "/" and H: at "/home/u",
// "/home/u/x" leaves three parts on C: and one on H:, giving "H:\x". On a tie the earlier drive
// stays.
std::optional<std::string> DosFileSystem::ToDos(const fs::path& host) const {
    fs::path normal = host.lexically_normal();
    const Drive* best = nullptr;
    fs::path best_relative;
    for (const Drive& d : m_drives) {
        fs::path relative = normal.lexically_relative(d.root.lexically_normal());
        if (relative.empty() || *relative.begin() == "..")
            continue;
        // The closest root leaves the shortest rest.
        if (!best || std::distance(relative.begin(), relative.end()) <
                         std::distance(best_relative.begin(), best_relative.end())) {
            best = &d;
            best_relative = relative;
        }
    }
    if (!best)
        return std::nullopt;
    std::string result = std::string(1, best->letter) + ":";
    // A drive's own root leaves just ".", which is skipped; the bare "H:" then gets its backslash
    // below.
    for (const fs::path& part : best_relative)
        if (part != "." && !part.empty())
            result.append("\\").append(part.string());
    return result.size() == 2 ? result + "\\" : result;
}

bool DosFileSystem::SetCurrentDirectory(const std::string& dos_path) {
    std::optional<fs::path> host = ToHost(dos_path);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec))
        return false;
    // Going to the host and back gives the host's spelling without dots, and perhaps a closer
    // drive. On failure the current directory stays as it was.
    std::optional<std::string> dos = ToDos(*host);
    if (!dos)
        return false;
    m_current = *dos;
    return true;
}

bool IsHostExecutable(const fs::path& path) {
    struct stat st {};
    // stat follows links, so a link to a program counts; an execute bit for owner, group or others
    // is enough.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

} // namespace desktop

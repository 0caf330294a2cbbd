// LibrarySearch.cpp: parsing library names and finding their files in the search folders.
#include "desktop/kernel/LibrarySearch.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace desktop {

LibraryName ParseLibraryName(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    LibraryName result;
    size_t slash = text.rfind('/');
    if (slash != std::string::npos) {
        result.folder = slash == 0 ? std::string("/") : text.substr(0, slash);
        text.erase(0, slash + 1);
    }
    size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        if (!text.empty())
            text += ".DLL";
        dot = text.rfind('.');
    } else if (dot + 1 == text.size()) {
        text.pop_back();
        dot = std::string::npos;
    }
    result.module_name = UpperAscii(text.substr(0, dot));
    result.file_name = std::move(text);
    return result;
}

std::vector<std::filesystem::path> LibrarySearchFolders(const DesktopConfig& config) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(program.parent_path());
    folders.insert(folders.end(), config.library_path.begin(), config.library_path.end());
    if (const char* variable = std::getenv("PLENWICK_LIBRARY_PATH")) {
        std::string_view rest = variable;
        while (!rest.empty()) {
            size_t colon = std::min(rest.find(':'), rest.size());
            if (colon > 0)
                folders.emplace_back(rest.substr(0, colon));
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    return folders;
}

// The entry of folder whose name equals file_name without regard to case; the exact spelling
// wins, else the first in name order, so that the choice does not depend on the directory's
// order. Folders are left out unless take_folders. Empty when there is none.
static std::filesystem::path FindInFolder(const std::filesystem::path& folder,
                                          const std::string& file_name, bool take_folders) {
    auto usable = [&](const std::filesystem::path& entry) {
        std::error_code ignored;
        return std::filesystem::exists(entry, ignored) &&
               (take_folders || !std::filesystem::is_directory(entry, ignored));
    };
    std::error_code error;
    if (usable(folder / file_name))
        return folder / file_name;
    std::filesystem::path best;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::filesystem::path entry = it->path();
        std::string entry_name = entry.filename().string();
        if (EqualNoCase(entry_name, file_name) && usable(entry) &&
            (best.empty() || entry_name < best.filename().string()))
            best = entry;
    }
    return best;
}

std::filesystem::path FindLibraryFile(const LibraryName& name,
                                      const std::vector<std::filesystem::path>& search_folders,
                                      SharedLibrary::Failure& failure) {
    failure = {load_error_file_not_found, name.file_name};
    if (name.file_name.empty())
        return {};
    std::error_code error;
    if (!name.folder.empty()) {
        failure.missing_file = (name.folder / name.file_name).string();
        if (!std::filesystem::is_directory(name.folder, error)) {
            failure.error = load_error_path_not_found;
            return {};
        }
        std::filesystem::path file = FindInFolder(name.folder, name.file_name, true);
        if (file.empty())
            return {};
        if (std::filesystem::is_directory(file, error)) {
            failure.error = load_error_access_denied;
            return {};
        }
        failure = {};
        return file;
    }
    for (const auto& folder : search_folders) {
        if (!std::filesystem::is_directory(folder, error))
            continue;
        std::filesystem::path file = FindInFolder(folder, name.file_name, false);
        if (!file.empty()) {
            failure = {};
            return file;
        }
    }
    return {};
}

} // namespace desktop

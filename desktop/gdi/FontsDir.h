// FontsDir.h: reading an X font folder's fonts.dir, the list of its files and their XLFD names.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The pixel size field of an XLFD name ("-adobe-helvetica-medium-r-normal--11-80-100-100-p-56-
// iso10646-1" gives 11); none when the name is not an XLFD or the size is not a plain positive
// number (scalable names have 0, matrix sizes "[...]").
std::optional<int> XlfdPixelSize(std::string_view xlfd);

// Which listed file names to keep; the others are checked but not kept.
using FontsDirFilter = bool (*)(std::string_view name);

// The pixel size of each file the folder's fonts.dir lists with a fixed size, by file name (only
// those the filter accepts, when there is one). None when the folder has no fonts.dir, it cannot
// be read, or it is not one (its count line does not match its entries, an entry has no XLFD
// name, a file is listed with two sizes): then nothing it says can be trusted.
std::optional<std::map<std::string, int>> ReadFontsDir(const std::filesystem::path& folder,
                                                       FontsDirFilter keep = nullptr);

} // namespace desktop

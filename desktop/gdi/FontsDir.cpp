// FontsDir.cpp: the pixel sizes an X font folder's fonts.dir lists for its files.
#include "desktop/gdi/FontsDir.h"

#include "desktop/kernel/FileBytes.h"

#include <algorithm>
#include <charconv>

namespace desktop {

namespace {

// An XLFD name has 14 fields, each after a '-'; the pixel size is the seventh.
constexpr size_t XLFD_FIELDS = 14;
constexpr size_t PIXEL_SIZE_FIELD = 6;
// Far more than any real folder lists; a larger count is not a fonts.dir.
constexpr long max_entries = 100000;
constexpr size_t max_size = 16UL << 20;

std::optional<int> PositiveNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsXlfd(std::string_view name) {
    return name.starts_with('-') &&
           static_cast<size_t>(std::count(name.begin(), name.end(), '-')) == XLFD_FIELDS;
}

// The text up to the next line break, taken off the front of `rest`.
std::string_view NextLine(std::string_view& rest) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

} // namespace

std::optional<int> XlfdPixelSize(std::string_view xlfd) {
    if (!IsXlfd(xlfd))
        return std::nullopt;
    size_t start = 0;
    for (size_t field = 0; field <= PIXEL_SIZE_FIELD; ++field)
        start = xlfd.find('-', start) + 1;
    return PositiveNumber(xlfd.substr(start, xlfd.find('-', start) - start));
}

std::optional<std::map<std::string, int>> ReadFontsDir(const std::filesystem::path& folder,
                                                       FontsDirFilter keep) {
    std::optional<std::string> text = ReadFileBytes(folder / "fonts.dir", max_size);
    if (!text)
        return std::nullopt;
    std::string_view rest = *text;
    std::optional<int> count = PositiveNumber(Trimmed(NextLine(rest)));
    if (!count || *count > max_entries)
        return std::nullopt;
    std::map<std::string, int> sizes;
    int entries = 0;
    while (!rest.empty()) {
        std::string_view entry = Trimmed(NextLine(rest));
        if (entry.empty())
            continue;
        size_t blank = entry.find_first_of(" \t");
        if (blank == std::string_view::npos)
            return std::nullopt;
        std::string_view name = entry.substr(0, blank);
        std::string_view xlfd = Trimmed(entry.substr(blank));
        if (!IsXlfd(xlfd))
            return std::nullopt;
        ++entries;
        if (keep && !keep(name))
            continue;
        std::optional<int> pixels = XlfdPixelSize(xlfd);
        if (!pixels)
            continue;
        auto [it, added] = sizes.emplace(name, *pixels);
        if (!added && it->second != *pixels)
            return std::nullopt; // one file, two sizes
    }
    if (entries != *count)
        return std::nullopt;
    return sizes;
}

} // namespace desktop

// FontCatalog.cpp: scanning the font folders of Debian's font packages.
#include "desktop/gdi/FontCatalog.h"

#include "desktop/gdi/FontsDir.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace desktop {

namespace {

struct FamilyName {
    std::string_view name;
    FontFamily family;
};

// X11 file names: family prefix, style letters, point size, e.g. "helvBO08.pcf.gz".
constexpr std::array<FamilyName, 3> BITMAP_PREFIXES = {{
    {"helv", FontFamily::Helvetica},
    {"cour", FontFamily::Courier},
    {"tim", FontFamily::Times},
}};

// DejaVu file names: design, then "-Bold", "-Oblique", "-BoldOblique" (or "Italic").
constexpr std::array<FamilyName, 3> SCALABLE_DESIGNS = {{
    {"DejaVuSans", FontFamily::Helvetica},
    {"DejaVuSansMono", FontFamily::Courier},
    {"DejaVuSerif", FontFamily::Times},
}};

std::optional<FontStyle> BitmapStyle(std::string_view letters) {
    if (letters == "R")
        return FontStyle{false, false};
    if (letters == "B")
        return FontStyle{true, false};
    if (letters == "O" || letters == "I")
        return FontStyle{false, true};
    if (letters == "BO" || letters == "BI")
        return FontStyle{true, true};
    return std::nullopt;
}

// The last component of a path, without making a path of it.
std::string_view FileName(const std::filesystem::path& path) {
    std::string_view native = path.native();
    return native.substr(native.rfind('/') + 1);
}

struct BitmapKind {
    FontFamily family;
    FontStyle style;
};

// Only the ISO 10646 files count: the "-ISO8859-1" ones lack the characters code page 1252 puts
// at 0x80 to 0x9F (the euro sign, the typographic quotes, the dashes).
std::optional<BitmapKind> KindOfBitmapName(std::string_view name) {
    for (std::string_view suffix : {".pcf.gz", ".pcf"}) {
        if (!name.ends_with(suffix))
            continue;
        std::string_view stem = name.substr(0, name.size() - suffix.size());
        for (const FamilyName& prefix : BITMAP_PREFIXES) {
            if (!stem.starts_with(prefix.name))
                continue;
            std::string_view rest = stem.substr(prefix.name.size());
            size_t digits = rest.find_first_of("0123456789");
            if (digits == std::string_view::npos ||
                rest.find_first_not_of("0123456789", digits) != std::string_view::npos)
                return std::nullopt;
            std::optional<FontStyle> style = BitmapStyle(rest.substr(0, digits));
            if (!style)
                return std::nullopt;
            return BitmapKind{prefix.family, *style};
        }
    }
    return std::nullopt;
}

std::optional<FontFile> ParseBitmapName(const std::filesystem::path& folder,
                                        std::string_view name) {
    std::optional<BitmapKind> kind = KindOfBitmapName(name);
    if (!kind)
        return std::nullopt;
    return FontFile{folder / name, kind->family, kind->style};
}

std::optional<FontStyle> ScalableStyle(std::string_view suffix) {
    if (suffix.empty())
        return FontStyle{false, false};
    if (suffix == "-Bold")
        return FontStyle{true, false};
    if (suffix == "-Oblique" || suffix == "-Italic")
        return FontStyle{false, true};
    if (suffix == "-BoldOblique" || suffix == "-BoldItalic")
        return FontStyle{true, true};
    return std::nullopt;
}

std::optional<FontFile> ParseScalableName(const std::filesystem::path& folder,
                                          std::string_view name) {
    if (!name.ends_with(".ttf"))
        return std::nullopt;
    std::string_view design = name.substr(0, name.size() - 4);
    std::string_view suffix;
    if (size_t dash = design.find('-'); dash != std::string_view::npos) {
        suffix = design.substr(dash);
        design = design.substr(0, dash);
    }
    for (const FamilyName& known : SCALABLE_DESIGNS) {
        if (design != known.name)
            continue;
        std::optional<FontStyle> style = ScalableStyle(suffix);
        if (!style)
            return std::nullopt;
        return FontFile{folder / name, known.family, *style};
    }
    return std::nullopt;
}

struct FolderCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Lists with readdir: std::filesystem's iterator makes a path object of every entry, which cost
// more than the listing itself in folders of hundreds of files, once in every process. Sorted by
// path, comparing the folders once and then the names within them.
template <typename Parse>
std::vector<FontFile> Scan(const std::vector<std::filesystem::path>& folders, Parse parse) {
    std::vector<std::filesystem::path> sorted_folders = folders;
    std::sort(sorted_folders.begin(), sorted_folders.end());
    std::vector<std::pair<size_t, FontFile>> ranked; // the folder's place in path order
    for (const std::filesystem::path& folder : folders) {
        size_t rank = static_cast<size_t>(
            std::lower_bound(sorted_folders.begin(), sorted_folders.end(), folder) -
            sorted_folders.begin());
        std::unique_ptr<DIR, FolderCloser> dir(opendir(folder.c_str()));
        if (!dir)
            continue;
        while (const dirent* entry = readdir(dir.get())) {
            if (std::optional<FontFile> file = parse(folder, entry->d_name))
                ranked.emplace_back(rank, std::move(*file));
        }
    }
    auto key = [](const std::pair<size_t, FontFile>& item) {
        return std::pair(item.first, FileName(item.second.path));
    };
    std::sort(ranked.begin(), ranked.end(),
              [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<FontFile> files;
    files.reserve(ranked.size());
    for (auto& item : ranked)
        files.push_back(std::move(item.second));
    return files;
}

bool IsBitmapName(std::string_view name) {
    return KindOfBitmapName(name).has_value();
}

// Each folder's fonts.dir read once; a file it does not list keeps 0, to be measured.
std::vector<FontFile> WithListedSizes(std::vector<FontFile> files) {
    std::map<std::filesystem::path, std::optional<std::map<std::string, int>>> lists;
    for (FontFile& file : files) {
        std::filesystem::path folder = file.path.parent_path();
        auto list = lists.find(folder);
        if (list == lists.end())
            list = lists.emplace(folder, ReadFontsDir(folder, IsBitmapName)).first;
        if (!list->second)
            continue;
        auto listed = list->second->find(std::string(FileName(file.path)));
        if (listed != list->second->end())
            file.listed_em = listed->second;
    }
    return files;
}

} // namespace

FontFolders FontFolders::Installed() {
    return FontFolders{
        {"/usr/share/fonts/X11/100dpi", "/usr/share/fonts/X11/75dpi"},
        {"/usr/share/fonts/truetype/dejavu"},
    };
}

std::string FontFolders::Explain() const {
    std::string text = "install the Debian packages xfonts-100dpi, xfonts-75dpi and "
                       "fonts-dejavu-core (looked in";
    const char* separator = " ";
    for (const auto* list : {&bitmap, &scalable}) {
        for (const std::filesystem::path& folder : *list) {
            text += separator + folder.string();
            separator = ", ";
        }
    }
    return text + ")";
}

FontCatalog::FontCatalog(const FontFolders& folders)
    : m_bitmaps(WithListedSizes(Scan(folders.bitmap, ParseBitmapName))),
      m_scalables(Scan(folders.scalable, ParseScalableName)) {}

std::vector<FontFile> FontCatalog::BitmapFiles(FontFamily family, FontStyle style) const {
    std::vector<FontFile> files;
    for (const FontFile& file : m_bitmaps) {
        if (file.family == family && file.style == style)
            files.push_back(file);
    }
    return files;
}

std::vector<FontFile> FontCatalog::ScalableFiles(FontFamily family, FontStyle style) const {
    auto score = [&](const FontFile& file) {
        return (file.family == family ? 4 : 0) + (file.style.bold == style.bold ? 2 : 0) +
               (file.style.italic == style.italic ? 1 : 0);
    };
    std::vector<FontFile> files;
    for (const FontFile& file : m_scalables) {
        // Another design than the family's own only stands in as the sans, never as serif or
        // monospace for a sans.
        if (file.family == family || file.family == FontFamily::Helvetica)
            files.push_back(file);
    }
    std::stable_sort(files.begin(), files.end(),
                     [&](const FontFile& a, const FontFile& b) { return score(a) > score(b); });
    return files;
}

} // namespace desktop

// FontCatalog.h: which font files the machine has, by family and style.
#pragma once

#include <compare>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// The three designs the system has faces of; every face name maps onto one of them.
enum class FontFamily { Helvetica, Courier, Times };

struct FontStyle {
    bool bold = false;
    bool italic = false; // italic or oblique
    auto operator<=>(const FontStyle&) const = default;
};

// Where to look for font files. Debian's packages put them in fixed folders, so no font
// configuration service is needed to find them.
struct FontFolders {
    std::vector<std::filesystem::path> bitmap;   // X11 PCF fonts (xfonts-100dpi, xfonts-75dpi)
    std::vector<std::filesystem::path> scalable; // DejaVu TrueType fonts (fonts-dejavu-core)
    static FontFolders Installed();
    // The packages that fill these folders and the folders themselves, for error messages.
    std::string Explain() const;
};

// A font file and the family and style it draws.
struct FontFile {
    std::filesystem::path path;
    FontFamily family = FontFamily::Helvetica;
    FontStyle style;
    int listed_em =
        0; // a bitmap file's pixels per em as its folder's fonts.dir lists it; 0: unknown
};

class FontCatalog {
  public:
    // Scans the folders once; missing folders are skipped. Bitmap files take their size from
    // their folder's fonts.dir, when it has one that reads well.
    explicit FontCatalog(const FontFolders& folders);

    // The bitmap files of the family in exactly that style, one strike each, in a fixed order.
    std::vector<FontFile> BitmapFiles(FontFamily family, FontStyle style) const;
    // The scalable files that can serve the family and style, best first: the family's own
    // design before the sans, the right weight before the right slant.
    std::vector<FontFile> ScalableFiles(FontFamily family, FontStyle style) const;

  private:
    std::vector<FontFile> m_bitmaps;   // sorted by path
    std::vector<FontFile> m_scalables; // sorted by path
};

} // namespace desktop

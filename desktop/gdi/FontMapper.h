// FontMapper.h: the font mapper: which file, at which size, serves a logical font request.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/FontCatalog.h"
#include "desktop/gdi/FreeTypeFace.h"
#include "desktop/gdi/FreeTypeLibrary.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace desktop {

// What a face name and the request's weight and slant stand for on this system.
struct LogicalFace {
    FontFamily family = FontFamily::Helvetica;
    FontStyle style;
    FaceSize target; // Kind::Em for a character height, Kind::Cell for a cell height
};

// "Helv", "MS Sans Serif" and unknown names: Helvetica; "System": bold Helvetica with a cell of
// 16 pixels, as the VGA system font; "Courier", "Courier New", "Fixedsys", "Terminal": Courier;
// "Tms Rmn", "Times New Roman": Times. Face names compare without regard to case.
LogicalFace ResolveFace(const FontRequest& request);

// How the mapper finds the closest strike. Both choose the same one.
enum class StrikeSearch {
    Bounded,  // reads only the strikes whose size, as fonts.dir or the file's header bounds it,
              // could beat the best one read so far; the full scan when a bound proves wrong
    FullScan, // reads every strike of the family and style
};

// A bitmap strike chosen for a request, and how far it is from the requested size.
struct StrikeChoice {
    std::shared_ptr<const FreeTypeFace> face; // null: no strike could be read
    int size = 0;     // the strike's em or cell height, whichever the request gives
    int distance = 0; // pixels between that and the requested size
};

class FontMapper {
  public:
    explicit FontMapper(FontFolders folders);

    // The face for the request: the bitmap strike closest in size (the smaller one on a tie,
    // then the first by path) when one is near enough, else the scalable file at the requested
    // size. Throws std::runtime_error naming the packages to install when no font file can serve
    // at all.
    std::shared_ptr<const FreeTypeFace> Map(const FontRequest& request,
                                            StrikeSearch search = StrikeSearch::Bounded);

    // How many file and size pairs were read so far (each is read once).
    size_t FacesRead() const { return m_faces.size(); }

  private:
    std::shared_ptr<const FreeTypeFace> MapFamily(const LogicalFace& logical, StrikeSearch search);
    StrikeChoice ScanStrikes(const std::vector<FontFile>& files, FaceSize target);
    // None when a strike read turns out to lie outside its bounds.
    std::optional<StrikeChoice> SearchStrikes(const std::vector<FontFile>& files, FaceSize target);
    std::shared_ptr<const FreeTypeFace> Scalable(const LogicalFace& logical);
    // Loads once; a file that cannot be read stays remembered as null.
    std::shared_ptr<const FreeTypeFace> Load(const FontFile& file, FaceSize size,
                                             FaceSynthesis synthesis);

    using FaceKey = std::tuple<std::string, FaceSize, FaceSynthesis>;

    FontFolders m_folders;
    FontCatalog m_catalog;
    FreeTypeLibrary m_library;
    std::map<FaceKey, std::shared_ptr<const FreeTypeFace>> m_faces; // every file and size tried
};

} // namespace desktop

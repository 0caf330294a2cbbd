// FontMapper.h: the font mapper: which file, at which size, serves a logical font request.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/FontCatalog.h"
#include "desktop/gdi/FreeTypeFace.h"
#include "desktop/gdi/FreeTypeLibrary.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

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

class FontMapper {
  public:
    explicit FontMapper(FontFolders folders);

    // The face for the request: the bitmap strike closest in size (the smaller one on a tie)
    // when one is near enough, else the scalable file at the requested size. Throws
    // std::runtime_error naming the packages to install when no font file can serve at all.
    std::shared_ptr<const FreeTypeFace> Map(const FontRequest& request);

  private:
    std::shared_ptr<const FreeTypeFace> MapFamily(const LogicalFace& logical);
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

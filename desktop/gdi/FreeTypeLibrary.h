// FreeTypeLibrary.h: one FreeType library instance, released with its owner.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace desktop {

class FreeTypeLibrary {
  public:
    // Throws std::runtime_error when FreeType cannot start (out of memory).
    FreeTypeLibrary();
    FT_Library Get() const { return m_library.get(); }

  private:
    struct Release {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    std::unique_ptr<FT_LibraryRec_, Release> m_library;
};

// Closes a face when its owner goes; faces live only while their glyphs are rendered.
struct FreeTypeFaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeFaceHandle = std::unique_ptr<FT_FaceRec_, FreeTypeFaceCloser>;

} // namespace desktop

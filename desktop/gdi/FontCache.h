// FontCache.h: the fonts opened so far, so that the same request gives the same font object.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/FontMapper.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace desktop {

class FontCache {
  public:
    explicit FontCache(FontFolders folders);

    // The cache behind Font::Open, on the installed font folders. One serves the whole process,
    // across the desktops a process makes one after another (tests make many): it holds only
    // immutable glyphs and metrics and no window-system state, so no desktop can see another's
    // state through it. It is a function-local static, so FreeType goes at exit.
    static FontCache& Process();

    // Same request (face names compared without regard to case), same object. Throws
    // std::runtime_error when no font file can serve the request.
    std::shared_ptr<Font> Open(const FontRequest& request);

  private:
    using Key =
        std::tuple<std::string, int, int, bool, bool>; // face, height, weight, italic, underline

    std::mutex m_mutex; // guards everything below: fonts may be opened from any thread
    FontMapper m_mapper;
    std::map<Key, std::shared_ptr<Font>> m_fonts;
};

} // namespace desktop

// FontCache.cpp: opening fonts once per process.
#include "desktop/gdi/FontCache.h"

#include "desktop/gdi/FreeTypeFont.h"
#include "desktop/kernel/Text.h"

namespace desktop {

FontCache::FontCache(FontFolders folders) : m_mapper(std::move(folders)) {}

FontCache& FontCache::Process() {
    static FontCache cache(FontFolders::Installed());
    return cache;
}

std::shared_ptr<Font> FontCache::Open(const FontRequest& request) {
    Key key{UpperAscii(request.face), request.height, request.weight, request.italic,
            request.underline};
    std::lock_guard lock(m_mutex);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end())
        return found->second;
    auto font = std::make_shared<FreeTypeFont>(m_mapper.Map(request), request);
    m_fonts.emplace(key, font);
    return font;
}

} // namespace desktop

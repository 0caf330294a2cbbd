// Font.cpp: opening a font: through the process's font cache.
#include "desktop/gdi/Font.h"

#include "desktop/gdi/FontCache.h"

namespace desktop {

std::shared_ptr<Font> Font::Open(const FontRequest& request) {
    return FontCache::Process().Open(request);
}

} // namespace desktop

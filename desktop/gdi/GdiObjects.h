// GdiObjects.h: the drawing objects behind GDI handles and the table that owns them.
#pragma once

#include "desktop/gdi/Font.h"
#include "desktop/gdi/Framebuffer.h"
#include "desktop/gdi/Region.h"
#include "platform/Gdi.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

namespace desktop {

class HandleTable;

struct BrushObject {
    UINT style = BS_SOLID; // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
    COLORREF color = 0;    // solid and hatched brushes
    int hatch = 0;         // HS_ value of a hatched brush
    Framebuffer pattern;   // a pattern brush's cells: the top-left 8 x 8 (or less) of its bitmap
};

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BitmapObject {
    Framebuffer pixels;     // monochrome when it has one plane of one bit
    int planes = 1;         // as the caller made it, for GetObject and the bitmap bits
    int bits_per_pixel = 1; // as the caller made it
};

struct RegionObject {
    Region region;
};

struct FontObject {
    LOGFONT logfont{};
    std::shared_ptr<Font> font; // opened at first use
};

using GdiObject = std::variant<BrushObject, PenObject, BitmapObject, RegionObject, FontObject>;

class GdiObjectTable {
  public:
    // Takes the object and gives it a handle; 0 when no handle is left.
    HGDIOBJ Add(HandleTable& handles, GdiObject object, bool stock = false);
    // Forgets the object and frees its handle.
    void Remove(HandleTable& handles, HGDIOBJ handle);

    GdiObject* Find(HGDIOBJ handle);
    template <typename T> T* Find(HGDIOBJ handle) {
        GdiObject* object = Find(handle);
        return object ? std::get_if<T>(object) : nullptr;
    }
    bool IsStock(HGDIOBJ handle) const;
    // Objects made by callers and not yet deleted (stock objects do not count).
    size_t CountMade() const;

  private:
    struct Entry {
        GdiObject object;
        bool stock = false; // never deleted
    };
    std::unordered_map<HGDIOBJ, Entry> m_objects;
};

} // namespace desktop

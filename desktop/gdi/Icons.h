// Icons.h: icons: a 32 x 32 picture with transparency, as an AND mask and an XOR image.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "platform/Types.h"

#include <unordered_map>

namespace desktop {

class HandleTable;

// Drawing an icon ANDs the mask onto the destination, then XORs the image: where the mask is
// white and the image black the destination shows through; where the mask is black the image
// replaces it.
struct IconObject {
    Framebuffer and_mask; // monochrome
    Framebuffer image;    // colour
    bool shared = false;  // a system icon: DestroyIcon leaves it alone
};

class IconTable {
  public:
    HICON Add(HandleTable& handles, IconObject icon);
    void Remove(HandleTable& handles, HICON handle);
    IconObject* Find(HICON handle);
    // Icons made by callers and not yet destroyed.
    size_t CountMade() const;

    // System icons are made once and shared, by resource number.
    HICON System(int id) const;
    void SetSystem(int id, HICON icon) { m_system[id] = icon; }

  private:
    std::unordered_map<HICON, IconObject> m_icons;
    std::unordered_map<int, HICON> m_system;
};

} // namespace desktop

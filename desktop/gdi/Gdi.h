// Gdi.h: the graphics device interface: the screen, drawing objects and device contexts.
#pragma once

#include "desktop/gdi/DeviceContext.h"
#include "desktop/gdi/Font.h"
#include "desktop/gdi/Framebuffer.h"
#include "desktop/gdi/GdiObjects.h"
#include "desktop/gdi/Icons.h"
#include "desktop/gdi/Surfaces.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>

namespace desktop {

class HandleTable;

class GdiState {
  public:
    GdiState(int16_t screen_width, int16_t screen_height);
    ~GdiState();
    GdiState(const GdiState&) = delete;
    GdiState& operator=(const GdiState&) = delete;

    // The screen: 32-bit RGB, what window DCs draw on; empty on a rootless desktop, where each
    // top-level window draws on its surface.
    Framebuffer& Screen() { return m_screen; }
    const Framebuffer& Screen() const { return m_screen; }
    bool SaveScreenPng(const std::filesystem::path& path) const;

    // Objects made by callers and not yet deleted: brushes, pens, bitmaps, regions, fonts and
    // device contexts (stock objects do not count), and icons made by CreateIcon.
    size_t LiveObjectCount() const { return m_objects.CountMade() + m_dcs.size(); }
    size_t LiveIconCount() const { return m_icons.CountMade(); }

    // Fonts come from Font::Open unless a test puts another source in place.
    using FontOpener = std::function<std::shared_ptr<Font>(const FontRequest&)>;
    void SetFontOpener(FontOpener opener) { m_font_opener = std::move(opener); }
    std::shared_ptr<Font> OpenFont(const FontRequest& request);

    // Handles come from the desktop's handle table, which is ready only once the desktop is;
    // every GDI call passes it in through ReadyGdi() before it does anything else.
    void Attach(HandleTable& handles);
    HandleTable& Handles() { return *m_handles; }

    GdiObjectTable& Objects() { return m_objects; }
    HGDIOBJ AddObject(GdiObject object) { return m_objects.Add(*m_handles, std::move(object)); }
    HGDIOBJ Stock(int index) const;
    HBITMAP DefaultBitmap() const { return m_default_bitmap; }

    DeviceContext* FindDc(HDC hdc);
    // Gives the DC a handle and keeps it; 0 when no handle is left.
    HDC AddDc(DeviceContext dc);
    void RemoveDc(HDC hdc);
    // The object is selected into a DC, now or in a state SaveDC kept.
    bool IsSelected(HGDIOBJ object) const;
    // The DC that holds this bitmap, now or in a saved state; 0 when none. A bitmap can be in
    // one DC only, so RestoreDC never brings back a bitmap that another DC holds.
    HDC DcHoldingBitmap(HBITMAP bitmap) const;

    IconTable& Icons() { return m_icons; }
    SurfaceTable& Surfaces() { return m_surfaces; }

  private:
    void MakeStockObjects();

    Framebuffer m_screen;
    HandleTable* m_handles = nullptr;
    GdiObjectTable m_objects;
    std::array<HGDIOBJ, 17> m_stock{}; // by GetStockObject index; 0 where there is none
    HBITMAP m_default_bitmap = 0;      // the 1 x 1 monochrome bitmap of a fresh memory DC
    std::unordered_map<HDC, DeviceContext> m_dcs;
    IconTable m_icons;
    SurfaceTable m_surfaces;
    FontOpener m_font_opener;
};

// The desktop's GDI, attached to its handle table.
GdiState& ReadyGdi();

} // namespace desktop

// Gdi.cpp: the graphics device interface's state: the screen, the object and DC tables.
#include "desktop/gdi/Gdi.h"

#include "desktop/Desktop.h"
#include "desktop/gdi/PngFile.h"

namespace desktop {

GdiState::GdiState(int16_t screen_width, int16_t screen_height)
    : m_screen(screen_width, screen_height, false) {}

GdiState::~GdiState() = default;

bool GdiState::SaveScreenPng(const std::filesystem::path& path) const {
    return WritePng(m_screen, path);
}

std::shared_ptr<Font> GdiState::OpenFont(const FontRequest& request) {
    return m_font_opener ? m_font_opener(request) : Font::Open(request);
}

void GdiState::Attach(HandleTable& handles) {
    if (m_handles)
        return;
    m_handles = &handles;
    MakeStockObjects();
}

DeviceContext* GdiState::FindDc(HDC hdc) {
    auto it = m_dcs.find(hdc);
    return it == m_dcs.end() ? nullptr : &it->second;
}

HDC GdiState::AddDc(DeviceContext dc) {
    HDC handle = m_handles->Allocate(HandleKind::Gdi);
    if (handle == 0)
        return 0;
    dc.handle = handle;
    m_dcs.emplace(handle, std::move(dc));
    return handle;
}

void GdiState::RemoveDc(HDC hdc) {
    if (m_dcs.erase(hdc) > 0)
        m_handles->Release(hdc);
}

static bool Holds(const DcAttributes& attr, HGDIOBJ object) {
    return attr.brush == object || attr.pen == object || attr.font == object ||
           attr.bitmap == object;
}

bool GdiState::IsSelected(HGDIOBJ object) const {
    for (const auto& [handle, dc] : m_dcs) {
        if (Holds(dc.attr, object))
            return true;
        for (const DcAttributes& saved : dc.saved)
            if (Holds(saved, object))
                return true;
    }
    return false;
}

HDC GdiState::DcHoldingBitmap(HBITMAP bitmap) const {
    for (const auto& [handle, dc] : m_dcs) {
        if (dc.attr.bitmap == bitmap)
            return handle;
        for (const DcAttributes& saved : dc.saved)
            if (saved.bitmap == bitmap)
                return handle;
    }
    return 0;
}

GdiState& ReadyGdi() {
    Desktop& desktop = Desktop::The();
    desktop.Gdi().Attach(desktop.Handles());
    return desktop.Gdi();
}

} // namespace desktop

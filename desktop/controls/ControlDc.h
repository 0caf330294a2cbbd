// ControlDc.h: the device context a control paints with, its font selected for as long as it lives.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Painting.h"

namespace desktop {

class ControlDc {
  public:
    // In WM_PAINT: BeginPaint's DC, ended with EndPaint. Otherwise (drawing a change at once):
    // GetDC's DC, released again. font 0 leaves the system font.
    enum class From { Paint, Window };
    ControlDc(HWND hwnd, HFONT font, From from);
    ~ControlDc();
    ControlDc(const ControlDc&) = delete;
    ControlDc& operator=(const ControlDc&) = delete;

    HDC Get() const { return m_hdc; }
    explicit operator bool() const { return m_hdc != 0; }
    // The client area, in client coordinates.
    Box Client() const { return m_client; }

  private:
    HWND m_hwnd;
    From m_from;
    PAINTSTRUCT m_paint{};
    HDC m_hdc = 0;
    HGDIOBJ m_old_font = 0;
    Box m_client;
};

} // namespace desktop

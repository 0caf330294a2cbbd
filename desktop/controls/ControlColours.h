// ControlColours.h: the colours a control paints with, asked of its parent with WM_CTLCOLOR.
#pragma once

#include "platform/Types.h"

namespace desktop {

// Sends WM_CTLCOLOR (the DC, the control and its kind) to the control's parent before the
// control paints. The answer is the background brush, with the text colours set on the DC. When
// the parent answers no brush, the DC gets what DefWindowProc gave in Windows 3.1 (text in
// COLOR_WINDOWTEXT on COLOR_WINDOW; scroll bars COLOR_SCROLLBAR) and a brush of that colour is
// made here and deleted with this object.
class ControlColours {
  public:
    ControlColours(HWND control, HDC hdc, WORD kind);
    // Asking another window than the parent (the combo box that owns a list).
    ControlColours(HWND control, HDC hdc, WORD kind, HWND asked);
    ~ControlColours();
    ControlColours(const ControlColours&) = delete;
    ControlColours& operator=(const ControlColours&) = delete;

    HBRUSH Brush() const { return m_brush; }

  private:
    HBRUSH m_brush = 0;
    HBRUSH m_own = 0; // made here; 0 when the parent's brush is used
};

// The system's answer to WM_CTLCOLOR: sets the text colours on the DC and returns the colour of
// the background.
COLORREF DefaultControlColours(HDC hdc, WORD kind);

} // namespace desktop

// ControlColours.cpp: WM_CTLCOLOR to the parent, and the system's colours when it has none.
#include "desktop/controls/ControlColours.h"

#include "platform/Windows.h"

namespace desktop {

// Supplies the brush and text colours a control paints with. The constructor lets the asked window
// set up the DC and answer a brush; with no such window, or an answer of 0, DefaultControlColours
// sets the DC's colours and a solid brush is made from the colour it returns.
COLORREF DefaultControlColours(HDC hdc, WORD kind) {
    if (kind == CTLCOLOR_SCROLLBAR) {
        SetBkColor(hdc, RGB(255, 255, 255));
        SetTextColor(hdc, RGB(0, 0, 0));
        return GetSysColor(COLOR_SCROLLBAR);
    }
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return GetSysColor(COLOR_WINDOW);
}

ControlColours::ControlColours(HWND control, HDC hdc, WORD kind)
    : ControlColours(control, hdc, kind, GetParent(control)) {}

ControlColours::ControlColours(HWND control, HDC hdc, WORD kind, HWND asked) {
    if (asked)
        m_brush = static_cast<HBRUSH>(
            SendMessage(asked, WM_CTLCOLOR, hdc, MAKELPARAM(control, kind)) & 0xFFFF);
    if (m_brush == 0) {
        m_own = CreateSolidBrush(DefaultControlColours(hdc, kind));
        m_brush = m_own;
    }
}

ControlColours::~ControlColours() {
    // m_own stays 0 when the asked window answered a brush, so that window's brush is not deleted
    // here.
    if (m_own)
        DeleteObject(m_own);
}

} // namespace desktop

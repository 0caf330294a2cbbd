// ControlDc.cpp: a control's paint or window DC with its font.
#include "desktop/controls/ControlDc.h"

#include "platform/Windows.h"

namespace desktop {

// Pairs each way of getting a DC with its own release: BeginPaint with EndPaint, GetDC with
// ReleaseDC, as m_from tells. The destructor puts the old font back first, while the DC is still
// held.
ControlDc::ControlDc(HWND hwnd, HFONT font, From from) : m_hwnd(hwnd), m_from(from) {
    m_hdc = from == From::Paint ? BeginPaint(hwnd, &m_paint) : GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    m_client = Box::From(client);
    if (m_hdc && font)
        m_old_font = SelectObject(m_hdc, font);
}

ControlDc::~ControlDc() {
    if (m_hdc && m_old_font)
        SelectObject(m_hdc, m_old_font);
    if (m_from == From::Paint)
        EndPaint(m_hwnd, &m_paint);
    else if (m_hdc)
        ReleaseDC(m_hwnd, m_hdc);
}

} // namespace desktop

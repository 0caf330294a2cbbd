// SystemMetrics.cpp: the sizes and colours of the system, as Windows 3.1 had them on VGA.
#include "desktop/Desktop.h"
#include "desktop/metrics/IconSlot.h"

#include <array>

namespace desktop {

// Windows 3.1 default colours. The desktop (COLOR_BACKGROUND) and the inactive caption were
// left open by the documentation we follow: a light grey desktop and a white inactive caption.
static constexpr std::array<COLORREF, 21> default_colours = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(192, 192, 192), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(255, 255, 255), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(255, 255, 255), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
};

SystemColours::SystemColours() : m_colours(default_colours.begin(), default_colours.end()) {}

COLORREF SystemColours::Get(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_colours.size() ? m_colours[index] : 0;
}

void SystemColours::Set(int index, COLORREF colour) {
    if (index >= 0 && static_cast<size_t>(index) < m_colours.size())
        m_colours[index] = colour;
}

} // namespace desktop

using namespace desktop;

int GetSystemMetrics(int index) {
    Desktop& d = Desktop::The();
    switch (index) {
    case SM_CXSCREEN:
        return d.Config().screen_width;
    case SM_CYSCREEN:
        return d.Config().screen_height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 18;
    case SM_CXFULLSCREEN:
        return d.Config().screen_width;
    case SM_CYFULLSCREEN:
        return d.Config().screen_height - 20;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_SWAPBUTTON:
        return 0;
    case SM_CXMIN:
        return 100;
    case SM_CYMIN:
        return 28;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMINTRACK:
        return 100;
    case SM_CYMINTRACK:
        return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return icon_slot_size;
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index) {
    return Desktop::The().Colours().Get(index);
}

void SetSysColors(int count, const int* indexes, const COLORREF* values) {
    Desktop& d = Desktop::The();
    for (int i = 0; i < count; ++i)
        d.Colours().Set(indexes[i], values[i]);
    WindowManager& wm = d.Windows();
    for (HWND top : wm.Get(wm.DesktopWindow()).children)
        PostMessage(top, WM_SYSCOLORCHANGE, 0, 0);
}

// Static.h: the "Static" class: text, icons, rectangles and frames that take no input.
#pragma once

#include "platform/Types.h"

namespace desktop {

struct StaticState {
    static constexpr uint32_t tag_value = 0x43495453; // "STIC"
    uint32_t tag;
    HFONT font; // from WM_SETFONT; 0: the system font
    HICON icon; // SS_ICON: the icon shown
};

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace desktop

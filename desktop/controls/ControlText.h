// ControlText.h: a control's own text, and the size its text takes in a DC.
#pragma once

#include "platform/Types.h"

#include <string>

namespace desktop {

// The window text as the window procedure gives it (WM_GETTEXT).
std::string WindowTextOf(HWND hwnd);

struct TextSize {
    int width = 0;
    int height = 0;
};
// The size DrawText gives the text on one line (mnemonic '&' taken out unless DT_NOPREFIX is in
// format); the height of a line of the DC's font for empty text.
TextSize SingleLineSize(HDC hdc, const std::string& text, UINT format);
// The height of a line of the DC's font.
int LineHeight(HDC hdc);

} // namespace desktop

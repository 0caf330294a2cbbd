// ControlText.cpp: reading a control's text and measuring it.
#include "desktop/controls/ControlText.h"

#include "platform/Windows.h"

namespace desktop {

// Reads a control's text through the window text calls and measures text in a DC with the font
// selected there.
std::string WindowTextOf(HWND hwnd) {
    int length = GetWindowTextLength(hwnd);
    if (length <= 0)
        return {};
    // One byte more for the closing zero that GetWindowText writes; the resize below drops it
    // again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

int LineHeight(HDC hdc) {
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    return metrics.tmHeight;
}

TextSize SingleLineSize(HDC hdc, const std::string& text, UINT format) {
    if (text.empty())
        return {0, LineHeight(hdc)};
    RECT rect{0, 0, 0x7FFF, 0x7FFF};
    // DT_CALCRECT draws nothing and only sets rect to the size needed. Of the caller's format only
    // DT_NOPREFIX counts.
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rect,
             (format & DT_NOPREFIX) | DT_SINGLELINE | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace desktop

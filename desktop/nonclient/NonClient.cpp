// NonClient.cpp: frame geometry of windows, by style.
#include "desktop/nonclient/NonClient.h"

#include "platform/User.h"

#include <algorithm>

namespace desktop {

// Windows 3.1 on VGA: one-pixel borders, a 4-pixel dialog frame, a 4-pixel sizing frame, a
// 20-pixel caption and 17-pixel scroll bars.
constexpr int border_width = 1;
constexpr int dialog_frame_width = 4;
constexpr int sizing_frame_width = 4;
constexpr int caption_height = 20;
constexpr int scroll_bar_width = 17;

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the tests compare both bits. WS_DLGFRAME
// alone gives the dialog frame, while a plain captioned window falls through to the one-pixel
// border. WS_THICKFRAME comes before both.
FrameMetrics FrameFor(DWORD style, DWORD ex_style) {
    FrameMetrics m;
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    bool modal_frame = (ex_style & WS_EX_DLGMODALFRAME) != 0;
    if (style & WS_THICKFRAME)
        m.border = sizing_frame_width;
    else if (modal_frame || (style & WS_CAPTION) == WS_DLGFRAME)
        m.border = dialog_frame_width;
    else if (style & WS_BORDER)
        m.border = border_width;
    // The system's sizes count one border line that the frame already draws, so 20 becomes 19
    // here, and 17 becomes 16 for the scroll bars.
    if (caption)
        m.caption = caption_height - border_width;
    if (style & WS_VSCROLL)
        m.vscroll = scroll_bar_width - border_width;
    if (style & WS_HSCROLL)
        m.hscroll = scroll_bar_width - border_width;
    return m;
}

Box ClientBoxFor(DWORD style, DWORD ex_style, const Box& window) {
    FrameMetrics m = FrameFor(style, ex_style);
    Box client{window.left + m.border, window.top + m.border + m.caption,
               window.right - m.border - m.vscroll, window.bottom - m.border - m.hscroll};
    // A window too small for its frame gets an empty client box, not an inverted one: at 20 wide,
    // with border 4 and a scroll bar, right would be 0 and is raised to 4.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

Box CaptionBoxFor(DWORD style, DWORD ex_style, const Box& window) {
    FrameMetrics m = FrameFor(style, ex_style);
    if (m.caption == 0)
        return {};
    // The result is relative to the window's own corner, unlike the client box, so just the width
    // of the given box matters.
    int w = window.right - window.left;
    return {m.border, m.border, w - m.border, m.border + m.caption};
}

} // namespace desktop

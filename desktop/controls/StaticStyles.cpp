// StaticStyles.cpp: the kinds, text formats and colours of static styles.
#include "desktop/controls/StaticStyles.h"

#include "platform/Controls.h"
#include "platform/Painting.h"
#include "platform/User.h"

namespace desktop {

// Sorts static styles by their low four bits, which hold one style number and not separate flags.
// StaticKindOf picks the way of painting, and the other two functions supply the text format or
// the colour it needs. Unlisted numbers count as left-aligned, wrapped text.
StaticKind StaticKindOf(DWORD style) {
    switch (style & 0x0F) {
    case SS_ICON:
        return StaticKind::Icon;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        return StaticKind::Rect;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        return StaticKind::Frame;
    default:
        return StaticKind::Text;
    }
}

UINT StaticTextFormat(DWORD style) {
    UINT format = 0;
    switch (style & 0x0F) {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_SIMPLE:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    // Without DT_SINGLELINE, line breaks in the text still start new lines; only the wrapping is
    // off.
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT | DT_EXPANDTABS;
        break;
    default:
        format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    }
    // This flag lies outside the 0x0F mask and combines with each alignment: 0x81 is centred text
    // with '&' shown literally.
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

std::optional<int> StaticShapeColour(DWORD style) {
    switch (style & 0x0F) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return COLOR_BACKGROUND;
    case SS_WHITERECT:
    case SS_WHITEFRAME:
        return COLOR_WINDOW;
    default:
        return std::nullopt;
    }
}

} // namespace desktop

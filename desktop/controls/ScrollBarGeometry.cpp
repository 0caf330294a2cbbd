// ScrollBarGeometry.cpp: arrow, track and thumb rectangles of scroll bars.
#include "desktop/controls/ScrollBarGeometry.h"

#include <algorithm>

namespace desktop {

namespace {

// A box given along the bar (start, end) and across it, turned into screen axes.
Box Oriented(bool vertical, const Box& bar, int start, int end) {
    return vertical ? Box{bar.left, start, bar.right, end} : Box{start, bar.top, end, bar.bottom};
}

int LengthOf(const ScrollBarLayout& l, const Box& b) {
    return l.vertical ? b.bottom - b.top : b.right - b.left;
}

int StartOf(const ScrollBarLayout& l, const Box& b) {
    return l.vertical ? b.top : b.left;
}

} // namespace

// Works along the bar's length and lets Oriented turn the results into boxes, so both directions
// share the arithmetic. A vertical bar 17 wide and 100 long gets arrows at 0 to 17 and 83 to 100
// and a track from 16 to 84.
ScrollBarLayout LayOutScrollBar(const Box& bar, bool vertical, const ScrollRange& range,
                                bool enabled) {
    ScrollBarLayout l;
    l.vertical = vertical;
    l.bar = bar;
    int start = vertical ? bar.top : bar.left;
    int end = vertical ? bar.bottom : bar.right;
    int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int length = std::max(0, end - start);
    // On a bar too short for two full arrows each takes half: a length of 20 with thickness 17
    // gives arrows of 10.
    int arrow = std::min(thickness, length / 2);
    l.up = Oriented(vertical, bar, start, start + arrow);
    l.down = Oriented(vertical, bar, end - arrow, end);
    // The track starts on the arrow's last pixel so that their outlines coincide. The limits here
    // and below keep the track from running backwards on a tiny bar.
    int track_start = std::min(start + std::max(arrow - 1, 0), end);
    int track_end = std::max(end - std::max(arrow - 1, 0), track_start);
    l.track = Oriented(vertical, bar, track_start, track_end);
    // Room is how far the thumb can travel, the track less the thumb's own length: 68 - 17 = 51
    // for that bar. A negative value means the thumb does not fit.
    int room = (track_end - track_start) - thickness;
    if (enabled && !range.Empty() && room >= 0 && thickness > 0) {
        int pos = std::clamp(range.pos, range.min, range.max);
        // Multiplied in 64 bits before dividing, so a wide range cannot overflow. In a range of 0
        // to 10 with room 51, position 5 gives 255 / 10 = 25, and position 10 gives 51, the far
        // end.
        int offset = static_cast<int>(static_cast<long long>(pos - range.min) * room /
                                      (range.max - range.min));
        l.thumb = Oriented(vertical, bar, track_start + offset, track_start + offset + thickness);
    }
    return l;
}

// The arrows are tested before the thumb because they share an edge pixel with it at the ends of
// its travel; the arrow wins there. Without a thumb the track hits nothing, so only the arrows
// respond.
ScrollPart HitScrollBar(const ScrollBarLayout& l, int x, int y) {
    if (!l.bar.Contains(x, y))
        return ScrollPart::None;
    if (l.up.Contains(x, y))
        return ScrollPart::LineUp;
    if (l.down.Contains(x, y))
        return ScrollPart::LineDown;
    if (l.thumb.Empty())
        return ScrollPart::None;
    if (l.thumb.Contains(x, y))
        return ScrollPart::Thumb;
    return AlongBar(l, x, y) < StartOf(l, l.thumb) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int AlongBar(const ScrollBarLayout& l, int x, int y) {
    return l.vertical ? y : x;
}

// Reverses the thumb calculation of LayOutScrollBar, rounding to the nearest position. With range
// 0 to 10 and room 51, a thumb 25 pixels along gives (250 + 25) / 51 = 5.
int PositionOfThumb(const ScrollBarLayout& l, const ScrollRange& range, int start) {
    int thickness = l.vertical ? l.bar.right - l.bar.left : l.bar.bottom - l.bar.top;
    int room = LengthOf(l, l.track) - thickness;
    // Also guards the division below, as room is 0 when the thumb fills the track.
    if (range.Empty() || room <= 0)
        return range.min;
    // Dragging beyond either end counts as reaching it, so the result stays within the range.
    int offset = std::clamp(start - StartOf(l, l.track), 0, room);
    long long span = range.max - range.min;
    return range.min + static_cast<int>((offset * span + room / 2) / room);
}

std::vector<Box> ArrowGlyph(const Box& face, ArrowDirection direction) {
    bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    int across = vertical ? face.right - face.left : face.bottom - face.top;
    int along = vertical ? face.bottom - face.top : face.right - face.left;
    // Base about half the arrow's width, odd so the tip is one pixel; height half the base + 1.
    int base = std::max(1, (across / 2) | 1);
    int height = std::min(base / 2 + 1, along);
    int centre = (vertical ? face.left : face.top) + across / 2;
    int first = (vertical ? face.top : face.left) + (along - height) / 2;
    std::vector<Box> lines;
    for (int i = 0; i < height; ++i) {
        bool tip_first = direction == ArrowDirection::Up || direction == ArrowDirection::Left;
        // Up and left arrows widen from the tip; down and right ones start at the base and narrow.
        int half = tip_first ? i : height - 1 - i;
        int at = first + i;
        if (vertical)
            lines.push_back({centre - half, at, centre + half + 1, at + 1});
        else
            lines.push_back({at, centre - half, at + 1, centre + half + 1});
    }
    return lines;
}

} // namespace desktop

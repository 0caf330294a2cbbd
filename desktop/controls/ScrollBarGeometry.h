// ScrollBarGeometry.h: the parts of a Windows 3.1 scroll bar (arrows, track, thumb), where they
// lie for a range and position, which part a point hits, and the position a dragged thumb means.
#pragma once

#include "desktop/gdi/Region.h"

#include <vector>

namespace desktop {

enum class ScrollPart : uint8_t { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollRange {
    int min = 0;
    int max = 0;
    int pos = 0;
    bool Empty() const { return max <= min; }
};

struct ScrollBarLayout {
    bool vertical = true;
    Box bar;   // the whole bar
    Box up;    // the first arrow: up, or left
    Box down;  // the second arrow: down, or right
    Box track; // what the thumb moves along; its ends lie under the arrows' edges
    Box thumb; // empty when no thumb is shown
};

// Arrows are squares as wide as the bar (halves of a bar too short for two), and so is the thumb;
// the thumb shows only for a non-empty range on an enabled bar with room for it. The outlines of
// the arrows, the thumb and the bar's ends share their pixels.
ScrollBarLayout LayOutScrollBar(const Box& bar, bool vertical, const ScrollRange& range,
                                bool enabled = true);
ScrollPart HitScrollBar(const ScrollBarLayout& layout, int x, int y);
// The position that a thumb whose leading edge is at `start` (along the bar) stands for.
int PositionOfThumb(const ScrollBarLayout& layout, const ScrollRange& range, int start);
// Where along the bar a point lies (y for a vertical bar, x for a horizontal one).
int AlongBar(const ScrollBarLayout& layout, int x, int y);

enum class ArrowDirection { Up, Down, Left, Right };
// The rows (or columns) of the black triangle on an arrow, centred in the arrow's face.
std::vector<Box> ArrowGlyph(const Box& face, ArrowDirection direction);

} // namespace desktop

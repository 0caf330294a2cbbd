// EditLayout.h: the arithmetic of a single-line edit field: where each character boundary lies,
// which boundary a point is nearest, how far the text scrolls to show the caret, what fits, and
// where words begin and end.
#pragma once

#include "desktop/gdi/Region.h"

#include <string_view>
#include <vector>

namespace desktop {

// Space between the client area's edges and the text.
constexpr int edit_margin = 2;

// Where the text goes in the client area: inside the margins, one line high, vertically
// centred (a field lower than a line starts at its top).
Box EditTextBox(const Box& client, int line_height);
// The x of the boundary before character index, from the left of the text shown when the text
// starts at character first (negative for boundaries before first).
int BoundaryX(const std::vector<int>& advances, int first, int index);
// The boundary nearest to x, for text shown from character first.
int BoundaryAt(const std::vector<int>& advances, int first, int x);
// The first character shown after the least scrolling that keeps the caret inside width.
int FirstToShow(const std::vector<int>& advances, int first, int caret, int width);
// The whole text's width.
int TextWidth(const std::vector<int>& advances);
// The word around a position: letters and digits, or a run of anything else.
struct CharRange {
    int begin = 0;
    int end = 0;
};
CharRange WordAt(std::string_view text, int position);

} // namespace desktop

// EditLayout.cpp: character boundaries, scrolling and words of single-line edit fields.
#include "desktop/controls/EditLayout.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace desktop {

// Does the arithmetic of a single-line field on character widths alone, without a window or DC.
// Positions are boundaries from 0 to the number of characters, and x is measured from the left
// edge of the text box, where the boundary first lies. BoundaryX turns a boundary into an x,
// BoundaryAt an x into the nearest boundary, and FirstToShow uses BoundaryX to scroll.
Box EditTextBox(const Box& client, int line_height) {
    int height = client.bottom - client.top;
    int top = client.top + std::max(0, (height - line_height) / 2);
    return {client.left + edit_margin, top,
            std::max(client.left + edit_margin, client.right - edit_margin),
            std::min(client.bottom, top + line_height)};
}

int BoundaryX(const std::vector<int>& advances, int first, int index) {
    int count = static_cast<int>(advances.size());
    first = std::clamp(first, 0, count);
    index = std::clamp(index, 0, count);
    // Boundaries before first get a negative x: with widths of 8 and first 1, boundary 3 is at 16
    // and boundary 0 at -8.
    int lo = std::min(first, index), hi = std::max(first, index);
    int width = std::accumulate(advances.begin() + lo, advances.begin() + hi, 0);
    return index >= first ? width : -width;
}

int BoundaryAt(const std::vector<int>& advances, int first, int x) {
    int count = static_cast<int>(advances.size());
    int position = std::clamp(first, 0, count);
    if (x < 0) {
        // Left of the shown text: boundaries before first.
        int left = 0;
        // Mirrors the loop below: with widths of 8, first 2 and x -5, one character is passed (-4
        // > -5) and the next is not (-12), giving 1.
        while (position > 0 && left - advances[static_cast<size_t>(position) - 1] / 2 > x) {
            left -= advances[static_cast<size_t>(position) - 1];
            --position;
        }
        return position;
    }
    int left = 0;
    // A character is passed once x is beyond its middle. With widths of 8 from 0, x 12 gives
    // boundary 1 and x 13 gives 2.
    while (position < count && left + advances[static_cast<size_t>(position)] / 2 < x) {
        left += advances[static_cast<size_t>(position)];
        ++position;
    }
    return position;
}

int FirstToShow(const std::vector<int>& advances, int first, int caret, int width) {
    int count = static_cast<int>(advances.size());
    caret = std::clamp(caret, 0, count);
    first = std::clamp(first, 0, count);
    if (caret < first)
        return caret;
    // The caret is a line one pixel wide at its boundary: it must lie before width.
    while (first < caret && BoundaryX(advances, first, caret) >= width)
        ++first;
    return first;
}

int TextWidth(const std::vector<int>& advances) {
    return std::accumulate(advances.begin(), advances.end(), 0);
}

CharRange WordAt(std::string_view text, int position) {
    int count = static_cast<int>(text.size());
    if (count == 0)
        return {};
    // A boundary at the end of the text has no character after it, so the last character is taken.
    position = std::clamp(position, 0, count - 1);
    auto word = [&](int i) {
        unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        return std::isalnum(c) || c >= 0xC0;
    };
    // A run of characters that are not word characters is chosen the same way: position 3 in "ab
    // cd" gives the two spaces, 2 to 4.
    bool kind = word(position);
    int begin = position, end = position + 1;
    while (begin > 0 && word(begin - 1) == kind)
        --begin;
    while (end < count && word(end) == kind)
        ++end;
    return {begin, end};
}

} // namespace desktop

// ListBoxGeometry.cpp: item rectangles, scrolling and key arithmetic of list boxes.
#include "desktop/controls/ListBoxGeometry.h"

#include "platform/Messages.h"

#include <algorithm>

namespace desktop {

// Plain integer arithmetic with no window and no stored state; callers pass in the top index, page
// and count. A page is the number of whole items in view, at least one, and the scrolling
// functions build on it. Where no item fits the question the answer is -1, and an item height of
// zero or less never reaches a division.
int WholeItems(int client_height, int item_height) {
    return item_height > 0 ? std::max(0, client_height) / item_height : 0;
}

int PageItems(int client_height, int item_height) {
    return std::max(1, WholeItems(client_height, item_height));
}

int MaxTopIndex(int count, int page) {
    return std::max(0, count - std::max(page, 1));
}

int TopToShow(int index, int top, int page, int count) {
    if (index < 0 || index >= count)
        return top;
    if (index < top)
        return index;
    // With top 2 and page 6 the last whole row is item 7, so showing item 9 moves the top to 4.
    if (index >= top + page)
        return index - page + 1;
    return top;
}

Box ItemBox(int index, int top, int item_height, int width) {
    int y = (index - top) * item_height;
    return {0, y, width, y + item_height};
}

int ItemAtY(int y, int top, int item_height, int count) {
    // Division rounds toward zero, so without this test y = -5 would count as the top item.
    if (y < 0 || item_height <= 0)
        return -1;
    int index = top + y / item_height;
    return index < count ? index : -1;
}

int KeyTarget(WPARAM key, int caret, int page, int count) {
    if (count <= 0)
        return -1;
    // A page key moves one item less than a page, 5 for page 6, but at least one.
    int step = std::max(1, page - 1);
    int target;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        target = caret - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        target = caret + 1;
        break;
    case VK_PRIOR:
        target = caret - step;
        break;
    case VK_NEXT:
        target = caret + step;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    default:
        return -1;
    }
    return std::clamp(target, 0, count - 1);
}

int WholeItemHeight(int window_height, int frame_height, int item_height) {
    int client = window_height - frame_height;
    if (item_height <= 0 || client < item_height)
        return window_height;
    return frame_height + client / item_height * item_height;
}

int DialogUnitsToPixels(int units, int base_x) {
    long long scaled = static_cast<long long>(units) * base_x;
    // Rounds to the nearest pixel, halves away from zero: 5 units at width 7 give 35, and (35 + 2)
    // / 4 is 9.
    return static_cast<int>(scaled >= 0 ? (scaled + 2) / 4 : (scaled - 2) / 4);
}

} // namespace desktop

// ZOrder.cpp: restacking top-level windows.
#include "desktop/windows/ZOrder.h"

#include "desktop/windows/Window.h"

#include <algorithm>

namespace desktop {

ZOrder::ZOrder(WindowManager& windows) : m_windows(windows) {}

std::vector<HWND>& ZOrder::Order() {
    return m_windows.Get(m_windows.DesktopWindow()).children;
}

std::vector<HWND> ZOrder::OwnedChain(HWND owner) {
    std::vector<HWND> result;
    for (HWND h : Order())
        if (m_windows.Get(h).owner == owner) {
            result.push_back(h);
            std::vector<HWND> deeper = OwnedChain(h);
            result.insert(result.end(), deeper.begin(), deeper.end());
        }
    return result;
}

// Removes the group from the order and inserts it, keeping the group's own order, at index
// (counted in the order without the group).
void ZOrder::Place(std::vector<HWND> group, size_t index) {
    std::vector<HWND>& order = Order();
    for (HWND h : group)
        std::erase(order, h);
    index = std::min(index, order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(index), group.begin(), group.end());
}

void ZOrder::MoveToFront(HWND hwnd) {
    // An owned window brings its owner along, just below it: a dialog brought to the front
    // does not leave its application behind others.
    HWND owner = m_windows.Get(hwnd).owner;
    std::vector<HWND>& stack = Order();
    if (owner && std::find(stack.begin(), stack.end(), owner) != stack.end())
        MoveToFront(owner);
    // Owned windows come along, above their owner, in their present order.
    std::vector<HWND> group = OwnedChain(hwnd);
    group.push_back(hwnd);
    bool topmost = m_windows.Get(hwnd).Topmost();
    std::vector<HWND>& order = Order();
    size_t index = 0;
    if (!topmost)
        while (index < order.size() && m_windows.Get(order[index]).Topmost() &&
               std::find(group.begin(), group.end(), order[index]) == group.end())
            ++index;
    // Count only windows that stay outside the group.
    size_t outside = 0;
    for (size_t i = 0; i < index; ++i)
        if (std::find(group.begin(), group.end(), order[i]) == group.end())
            ++outside;
    Place(group, outside);
}

void ZOrder::MoveToBottom(HWND hwnd) {
    Window& w = m_windows.Get(hwnd);
    w.ex_style &= ~WS_EX_TOPMOST;
    std::vector<HWND> group = OwnedChain(hwnd);
    for (HWND h : group)
        m_windows.Get(h).ex_style &= ~WS_EX_TOPMOST;
    group.push_back(hwnd);
    Place(group, Order().size());
    // A window owned by another keeps above its owner: put the owner's chain back in order.
    if (w.owner) {
        std::vector<HWND>& order = Order();
        auto owner_at = std::find(order.begin(), order.end(), w.owner);
        size_t index = static_cast<size_t>(owner_at - order.begin());
        std::vector<HWND> moved = OwnedChain(hwnd);
        moved.push_back(hwnd);
        Place(moved, index);
    }
}

void ZOrder::MoveBelow(HWND hwnd, HWND above) {
    bool topmost = m_windows.Get(above).Topmost();
    std::vector<HWND> group = OwnedChain(hwnd);
    group.push_back(hwnd);
    for (HWND h : group) {
        Window& g = m_windows.Get(h);
        g.ex_style = topmost ? (g.ex_style | WS_EX_TOPMOST) : (g.ex_style & ~WS_EX_TOPMOST);
    }
    std::vector<HWND> rest = Order();
    for (HWND h : group)
        std::erase(rest, h);
    auto at = std::find(rest.begin(), rest.end(), above);
    Place(group, at == rest.end() ? rest.size() : static_cast<size_t>(at - rest.begin()) + 1);
}

void ZOrder::SetTopmost(HWND hwnd, bool topmost) {
    std::vector<HWND> group = OwnedChain(hwnd);
    group.push_back(hwnd);
    for (HWND h : group) {
        Window& g = m_windows.Get(h);
        g.ex_style = topmost ? (g.ex_style | WS_EX_TOPMOST) : (g.ex_style & ~WS_EX_TOPMOST);
    }
    MoveToFront(hwnd);
}

} // namespace desktop

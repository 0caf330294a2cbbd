// Region.cpp: set operations on rectangle lists.
#include "desktop/Region.h"

#include <algorithm>

namespace desktop {

RECT Box::to_rect() const {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

Box Box::intersected(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
}

Region::Region(const Box& box) {
    if (!box.empty())
        m_boxes.push_back(box);
}

Box Region::bounds() const {
    if (m_boxes.empty())
        return {};
    Box b = m_boxes.front();
    for (const Box& r : m_boxes) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    return std::any_of(m_boxes.begin(), m_boxes.end(),
                       [&](const Box& b) { return b.contains(x, y); });
}

bool Region::intersects(const Box& box) const {
    return std::any_of(m_boxes.begin(), m_boxes.end(),
                       [&](const Box& b) { return !b.intersected(box).empty(); });
}

// Appends the parts of a that lie outside b (at most four boxes).
static void append_difference(std::vector<Box>& out, const Box& a, const Box& b) {
    Box i = a.intersected(b);
    if (i.empty()) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top)
        out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom)
        out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left)
        out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right)
        out.push_back({i.right, i.top, a.right, i.bottom});
}

void Region::subtract(const Box& box) {
    if (box.empty() || !intersects(box))
        return;
    std::vector<Box> result;
    result.reserve(m_boxes.size() + 4);
    for (const Box& b : m_boxes)
        append_difference(result, b, box);
    m_boxes = std::move(result);
}

void Region::subtract(const Region& other) {
    for (const Box& b : other.m_boxes)
        subtract(b);
}

void Region::unite(const Box& box) {
    if (box.empty())
        return;
    // Keep the boxes disjoint: add only the parts of box not yet covered.
    std::vector<Box> pieces{box};
    for (const Box& existing : m_boxes) {
        std::vector<Box> next;
        for (const Box& p : pieces)
            append_difference(next, p, existing);
        pieces = std::move(next);
        if (pieces.empty())
            return;
    }
    m_boxes.insert(m_boxes.end(), pieces.begin(), pieces.end());
}

void Region::unite(const Region& other) {
    for (const Box& b : other.m_boxes)
        unite(b);
}

void Region::intersect(const Box& box) {
    std::vector<Box> result;
    for (const Box& b : m_boxes) {
        Box i = b.intersected(box);
        if (!i.empty())
            result.push_back(i);
    }
    m_boxes = std::move(result);
}

void Region::intersect(const Region& other) {
    std::vector<Box> result;
    for (const Box& a : m_boxes)
        for (const Box& b : other.m_boxes) {
            Box i = a.intersected(b);
            if (!i.empty())
                result.push_back(i);
        }
    m_boxes = std::move(result);
}

void Region::offset(int dx, int dy) {
    for (Box& b : m_boxes)
        b = b.offset(dx, dy);
}

bool Region::operator==(const Region& other) const {
    Region a = *this;
    a.subtract(other);
    Region b = other;
    b.subtract(*this);
    return a.empty() && b.empty();
}

} // namespace desktop

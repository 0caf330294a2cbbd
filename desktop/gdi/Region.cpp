// Region.cpp: set operations on rectangle lists.
#include "desktop/gdi/Region.h"

#include <algorithm>

namespace desktop {

RECT Box::ToRect() const {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

Box Box::Intersected(const Box& o) const {
    Box i{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
          std::min(bottom, o.bottom)};
    // Boxes that do not meet give an empty box, never one whose far edge lies before its near
    // edge: a caller filling from left to right must not run backwards.
    i.right = std::max(i.right, i.left);
    i.bottom = std::max(i.bottom, i.top);
    return i;
}

Region::Region(const Box& box) {
    if (!box.Empty())
        m_boxes.push_back(box);
}

Box Region::Bounds() const {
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

bool Region::Contains(int x, int y) const {
    return std::any_of(m_boxes.begin(), m_boxes.end(),
                       [&](const Box& b) { return b.Contains(x, y); });
}

bool Region::Intersects(const Box& box) const {
    return std::any_of(m_boxes.begin(), m_boxes.end(),
                       [&](const Box& b) { return !b.Intersected(box).Empty(); });
}

// Appends the parts of a that lie outside b (at most four boxes).
static void append_difference(std::vector<Box>& out, const Box& a, const Box& b) {
    Box i = a.Intersected(b);
    if (i.Empty()) {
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

void Region::Subtract(const Box& box) {
    if (box.Empty() || !Intersects(box))
        return;
    std::vector<Box> result;
    result.reserve(m_boxes.size() + 4);
    for (const Box& b : m_boxes)
        append_difference(result, b, box);
    m_boxes = std::move(result);
}

void Region::Subtract(const Region& other) {
    for (const Box& b : other.m_boxes)
        Subtract(b);
}

void Region::Unite(const Box& box) {
    if (box.Empty())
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

void Region::Unite(const Region& other) {
    for (const Box& b : other.m_boxes)
        Unite(b);
}

void Region::Intersect(const Box& box) {
    std::vector<Box> result;
    for (const Box& b : m_boxes) {
        Box i = b.Intersected(box);
        if (!i.Empty())
            result.push_back(i);
    }
    m_boxes = std::move(result);
}

void Region::Intersect(const Region& other) {
    std::vector<Box> result;
    for (const Box& a : m_boxes)
        for (const Box& b : other.m_boxes) {
            Box i = a.Intersected(b);
            if (!i.Empty())
                result.push_back(i);
        }
    m_boxes = std::move(result);
}

void Region::Offset(int dx, int dy) {
    for (Box& b : m_boxes)
        b = b.Offset(dx, dy);
}

bool Region::operator==(const Region& other) const {
    Region a = *this;
    a.Subtract(other);
    Region b = other;
    b.Subtract(*this);
    return a.Empty() && b.Empty();
}

} // namespace desktop

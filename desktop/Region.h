// Region.h: an area of the plane as a set of non-overlapping rectangles.
#pragma once

#include <vector>

#include "platform/Types.h"

namespace desktop {

// Coordinates are kept in int so that arithmetic on 16-bit rectangles cannot overflow;
// rectangles are right/bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    static Box from(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    RECT to_rect() const;
    Box intersected(const Box& other) const;
    Box offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Box&) const = default;
};

class Region {
public:
    Region() = default;
    explicit Region(const Box& box);

    bool empty() const { return m_boxes.empty(); }
    const std::vector<Box>& boxes() const { return m_boxes; }
    Box bounds() const;
    bool contains(int x, int y) const;
    bool intersects(const Box& box) const;

    void clear() { m_boxes.clear(); }
    void unite(const Box& box);
    void unite(const Region& other);
    void subtract(const Box& box);
    void subtract(const Region& other);
    void intersect(const Box& box);
    void intersect(const Region& other);
    void offset(int dx, int dy);
    bool operator==(const Region& other) const; // same area

private:
    std::vector<Box> m_boxes; // pairwise disjoint, none empty
};

} // namespace desktop

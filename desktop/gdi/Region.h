// Region.h: an area of the plane as a set of non-overlapping rectangles.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace desktop {

// Coordinates are kept in int so that arithmetic on 16-bit rectangles cannot overflow;
// rectangles are right/bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    static Box From(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    RECT ToRect() const;
    // The part both boxes cover; an empty box (never an inverted one) where they do not meet.
    Box Intersected(const Box& other) const;
    Box Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Box&) const = default;
};

class Region {
  public:
    Region() = default;
    explicit Region(const Box& box);

    bool Empty() const { return m_boxes.empty(); }
    const std::vector<Box>& Boxes() const { return m_boxes; }
    Box Bounds() const;
    bool Contains(int x, int y) const;
    bool Intersects(const Box& box) const;

    void Clear() { m_boxes.clear(); }
    void Unite(const Box& box);
    void Unite(const Region& other);
    void Subtract(const Box& box);
    void Subtract(const Region& other);
    void Intersect(const Box& box);
    void Intersect(const Region& other);
    void Offset(int dx, int dy);
    bool operator==(const Region& other) const; // same area

  private:
    std::vector<Box> m_boxes; // pairwise disjoint, none empty
};

} // namespace desktop

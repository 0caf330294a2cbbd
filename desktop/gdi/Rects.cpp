// Rects.cpp: the rectangle helpers of USER, in signed 16-bit arithmetic.
#include "platform/User.h"

#include <algorithm>

static int16_t Clamp16(int value) {
    return static_cast<int16_t>(value);
}

void SetRect(RECT* rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (rect)
        *rect = {left, top, right, bottom};
}

void SetRectEmpty(RECT* rect) {
    SetRect(rect, 0, 0, 0, 0);
}

void CopyRect(RECT* dst, const RECT* src) {
    if (dst && src)
        *dst = *src;
}

void OffsetRect(RECT* rect, int16_t dx, int16_t dy) {
    if (!rect)
        return;
    rect->left = Clamp16(rect->left + dx);
    rect->right = Clamp16(rect->right + dx);
    rect->top = Clamp16(rect->top + dy);
    rect->bottom = Clamp16(rect->bottom + dy);
}

void InflateRect(RECT* rect, int16_t dx, int16_t dy) {
    if (!rect)
        return;
    rect->left = Clamp16(rect->left - dx);
    rect->right = Clamp16(rect->right + dx);
    rect->top = Clamp16(rect->top - dy);
    rect->bottom = Clamp16(rect->bottom + dy);
}

BOOL IsRectEmpty(const RECT* rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a))
        *dst = *b;
    else if (IsRectEmpty(b))
        *dst = *a;
    else
        *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return IsRectEmpty(dst) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                   a->bottom == b->bottom
               ? TRUE
               : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                   point.y < rect->bottom
               ? TRUE
               : FALSE;
}

// RasterOps.h: raster operations: how pattern, source and destination pixels combine.
#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace desktop {

// A ternary raster operation is the truth table in bits 16-23 of its code: bit (p << 2 | s << 1
// | d) of that byte is the result for pattern bit p, source bit s and destination bit d.
constexpr uint8_t Rop3Of(DWORD rop) {
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}

constexpr bool Rop3UsesSource(uint8_t rop) {
    return ((rop >> 2) & 0x33) != (rop & 0x33);
}
constexpr bool Rop3UsesPattern(uint8_t rop) {
    return ((rop >> 4) & 0x0F) != (rop & 0x0F);
}
constexpr bool Rop3UsesDestination(uint8_t rop) {
    return ((rop >> 1) & 0x55) != (rop & 0x55);
}

// A binary raster operation (R2_ code, 1 to 16) as the ternary one that ignores the source:
// code - 1 is the truth table over (p << 1 | d).
constexpr uint8_t Rop3OfRop2(int rop2) {
    unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    uint8_t rop3 = 0;
    for (unsigned i = 0; i < 8; ++i) {
        unsigned p = (i >> 2) & 1, d = i & 1;
        if (table & (1u << (p << 1 | d)))
            rop3 = static_cast<uint8_t>(rop3 | (1u << i));
    }
    return rop3;
}

// Combines three 24-bit pixels bitwise through the truth table.
inline uint32_t ApplyRop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    switch (rop) {
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case 0xF0:
        return p;
    case 0xCC:
        return s;
    case 0xAA:
        return d;
    case 0x33:
        return ~s & 0xFFFFFF;
    case 0x55:
        return ~d & 0xFFFFFF;
    case 0x5A:
        return p ^ d;
    case 0x66:
        return s ^ d;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0xC0:
        return p & s;
    default:
        break;
    }
    uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(rop & (1u << i)))
            continue;
        uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        result |= term;
    }
    return result & 0xFFFFFF;
}

static_assert(Rop3OfRop2(13) == 0xF0, "R2_COPYPEN is the pattern");
static_assert(Rop3OfRop2(6) == 0x55, "R2_NOT inverts the destination");
static_assert(Rop3OfRop2(7) == 0x5A, "R2_XORPEN is pattern xor destination");

} // namespace desktop

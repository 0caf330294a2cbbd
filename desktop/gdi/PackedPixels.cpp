// PackedPixels.cpp: reading and writing packed pixel rows.
#include "desktop/gdi/PackedPixels.h"

#include "desktop/gdi/ColorTables.h"

namespace desktop {

// Converts single pixels between packed rows and 0xRRGGBB values. Reading looks an index up in the
// colour table or takes the channels straight from the bytes; writing goes the other way,
// searching the table for the nearest colour. Neither checks x against the row's length, so x must
// lie within the row.
bool PackedDepthSupported(int bits_per_pixel) {
    switch (bits_per_pixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

size_t PackedRowBytes(int width, int bits_per_pixel, int align) {
    size_t bits = static_cast<size_t>(width) * static_cast<size_t>(bits_per_pixel);
    size_t bytes = (bits + 7) / 8;
    size_t a = static_cast<size_t>(align);
    // Rounds up to a multiple of align, which must not be 0: 10 pixels of 4 bits take 5 bytes,
    // padded to 8 when align is 4.
    return (bytes + a - 1) / a * a;
}

static uint32_t IndexAt(const uint8_t* row, int x, int bits_per_pixel) {
    switch (bits_per_pixel) {
    case 1:
        // For x = 10 this takes byte 1 and shifts it right by 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
        return row[x];
    }
}

uint32_t ReadPackedPixel(const uint8_t* row, int x, int bits_per_pixel,
                         std::span<const uint32_t> table) {
    switch (bits_per_pixel) {
    case 16: {
        uint32_t word = row[2 * x] | (uint32_t{row[2 * x + 1]} << 8);
        // Repeating the top three bits at the bottom maps 31 to 255; a plain shift would stop at
        // 248.
        auto widen = [](uint32_t five) { return (five << 3) | (five >> 2); };
        return widen((word >> 10) & 31) << 16 | widen((word >> 5) & 31) << 8 | widen(word & 31);
    }
    case 24:
    case 32: {
        const uint8_t* p = row + static_cast<size_t>(x) * (bits_per_pixel / 8);
        return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
    default: {
        uint32_t index = IndexAt(row, x, bits_per_pixel);
        return index < table.size() ? table[index] : 0;
    }
    }
}

void WritePackedPixel(uint8_t* row, int x, int bits_per_pixel, uint32_t pixel,
                      std::span<const uint32_t> table) {
    switch (bits_per_pixel) {
    case 1: {
        uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
        bool set = NearestIndex(table, pixel) != 0;
        // Eight pixels share the byte, so only this one's bit may change.
        row[x >> 3] = static_cast<uint8_t>(set ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        return;
    }
    case 4: {
        uint8_t index = NearestIndex(table, pixel) & 0x0F;
        uint8_t& byte = row[x >> 1];
        // Even x owns the high nibble and odd x the low one; the other nibble belongs to the
        // neighbour and is kept.
        byte = static_cast<uint8_t>((x & 1) ? (byte & 0xF0) | index : (byte & 0x0F) | index << 4);
        return;
    }
    case 8:
        row[x] = NearestIndex(table, pixel);
        return;
    case 16: {
        // Drops each channel's low three bits: red 0xFF becomes 31 in bits 10 to 14.
        uint32_t word =
            ((pixel >> 19) & 31) << 10 | ((pixel >> 11) & 31) << 5 | ((pixel >> 3) & 31);
        row[2 * x] = static_cast<uint8_t>(word);
        row[2 * x + 1] = static_cast<uint8_t>(word >> 8);
        return;
    }
    default: {
        uint8_t* p = row + static_cast<size_t>(x) * (bits_per_pixel / 8);
        p[0] = static_cast<uint8_t>(pixel);
        p[1] = static_cast<uint8_t>(pixel >> 8);
        p[2] = static_cast<uint8_t>(pixel >> 16);
        if (bits_per_pixel == 32)
            p[3] = 0;
        return;
    }
    }
}

} // namespace desktop

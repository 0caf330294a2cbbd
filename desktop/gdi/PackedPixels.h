// PackedPixels.h: pixels packed into rows of bytes, as bitmap bits and DIBs store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace desktop {

// 1, 4 and 8 bits hold indexes into a colour table, the high bits first; 16 bits hold 5-5-5
// RGB in a little-endian word; 24 bits hold blue, green, red; 32 bits blue, green, red, unused.
bool PackedDepthSupported(int bits_per_pixel);

// Bytes in a row of width pixels padded to a multiple of align bytes.
size_t PackedRowBytes(int width, int bits_per_pixel, int align);

// Reads pixel x of a row; an index past the end of the table reads as black.
uint32_t ReadPackedPixel(const uint8_t* row, int x, int bits_per_pixel,
                         std::span<const uint32_t> table);
// Writes pixel x of a row, as the nearest colour of the table for indexed depths.
void WritePackedPixel(uint8_t* row, int x, int bits_per_pixel, uint32_t pixel,
                      std::span<const uint32_t> table);

} // namespace desktop

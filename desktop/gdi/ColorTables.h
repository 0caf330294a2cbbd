// ColorTables.h: the colour tables that bits without their own table are read with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace desktop {

// The sixteen colours of the VGA in the order of the 4-bit DIB colour table.
const std::array<uint32_t, 16>& Vga16Colors();
// 8-bit device-dependent bits have no colour table; ours: the sixteen VGA colours, a 6 x 6 x 6
// colour cube (levels 0, 51, ..., 255), then a ramp of 24 greys.
const std::array<uint32_t, 256>& Default256Colors();
// Black and white, for 1-bit bits.
const std::array<uint32_t, 2>& MonoColors();

// The table for a bit depth of 1, 4 or 8.
std::span<const uint32_t> DefaultColorTable(int bits_per_pixel);
// The index of the closest colour (least squared distance; the first of equals).
uint8_t NearestIndex(std::span<const uint32_t> table, uint32_t pixel);

} // namespace desktop

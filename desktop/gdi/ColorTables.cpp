// ColorTables.cpp: default colour tables and the search for the nearest colour.
#include "desktop/gdi/ColorTables.h"

namespace desktop {

// Supplies the default colour tables for 1, 4 and 8-bit pixels and finds the table entry closest
// to a colour. DefaultColorTable picks by depth and gives an empty span for other depths. The
// tables are function-local statics, built on first use and constant afterwards, so spans over
// them stay valid while the program runs.
const std::array<uint32_t, 16>& Vga16Colors() {
    static const std::array<uint32_t, 16> colors{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return colors;
}

const std::array<uint32_t, 256>& Default256Colors() {
    static const std::array<uint32_t, 256> colors = [] {
        std::array<uint32_t, 256> table{};
        size_t at = 0;
        for (uint32_t c : Vga16Colors())
            table[at++] = c;
        // Fills entries 16 to 231, with (r, g, b) at 16 + 36r + 6g + b; pure red (5, 0, 0) lands
        // at 196.
        for (uint32_t r = 0; r < 6; ++r)
            for (uint32_t g = 0; g < 6; ++g)
                for (uint32_t b = 0; b < 6; ++b)
                    table[at++] = (r * 51) << 16 | (g * 51) << 8 | (b * 51);
        // The 24 entries left run from level 8 to 8 + 23 * 10 = 238.
        for (uint32_t i = 0; at < table.size(); ++i) {
            uint32_t level = 8 + i * 10;
            table[at++] = level << 16 | level << 8 | level;
        }
        return table;
    }();
    return colors;
}

const std::array<uint32_t, 2>& MonoColors() {
    static const std::array<uint32_t, 2> colors{0x000000, 0xFFFFFF};
    return colors;
}

std::span<const uint32_t> DefaultColorTable(int bits_per_pixel) {
    switch (bits_per_pixel) {
    case 1:
        return MonoColors();
    case 4:
        return Vga16Colors();
    case 8:
        return Default256Colors();
    default:
        return {};
    }
}

uint8_t NearestIndex(std::span<const uint32_t> table, uint32_t pixel) {
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    uint8_t best = 0;
    int best_distance = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        int distance = 0;
        for (int shift : {16, 8, 0}) {
            int d = channel(table[i], shift) - channel(pixel, shift);
            distance += d * d;
        }
        // A distance of -1 means nothing has been compared yet. The strict comparison keeps the
        // first of equals, so black gives 0 and not its second copy at 16. An empty table also
        // gives 0.
        if (best_distance < 0 || distance < best_distance) {
            best = static_cast<uint8_t>(i);
            best_distance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

} // namespace desktop

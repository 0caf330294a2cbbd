// PcfHeader.h: what a bitmap (PCF) font file's header tells of its cell before the file is read.
#pragma once

#include <filesystem>
#include <optional>

namespace desktop {

// Bounds on the cell height FreeTypeFace measures for a strike: at least the strike's own
// ascent + descent (FreeType's size metrics), at most its ascent and descent each widened to the
// tallest glyph of the file (the accelerator table's maximum bounds cover every glyph's metrics,
// a superset of the code page's).
struct CellBounds {
    int low = 0;
    int high = 0;
};

// From the accelerator table near the start of the file, inflating only as far as it; none when
// the file is unreadable or not PCF, or its values are out of range.
std::optional<CellBounds> ReadPcfCellBounds(const std::filesystem::path& path);

} // namespace desktop

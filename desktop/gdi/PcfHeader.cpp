// PcfHeader.cpp: the cell bounds in a PCF file's accelerator table.
#include "desktop/gdi/PcfHeader.h"

#include "desktop/gdi/FreeTypeFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace desktop {

namespace {

// The file opens with "\1fcp", the number of tables and a table of contents of 16 bytes each:
// type, format, size, offset, all little-endian.
constexpr uint32_t PCF_MAGIC = 0x70636601;
constexpr uint32_t PCF_ACCELERATORS = 1 << 1;
constexpr uint32_t PCF_BYTE_MASK = 1 << 2; // in a table's format: its values are big-endian
constexpr uint32_t MAX_TABLES = 64;
// What is read at first: the table of contents and, in the files of Debian's packages, the
// properties and accelerators after it.
constexpr size_t first_read = 4096;
// The accelerator table: format, eight flag bytes, font ascent, font descent, max overlap, then
// min and max bounds of six 16-bit values each (left, right, width, ascent, descent, attributes).
constexpr size_t ACCEL_FONT_ASCENT = 12;
constexpr size_t ACCEL_FONT_DESCENT = 16;
constexpr size_t ACCEL_MAX_ASCENT = 42;
constexpr size_t ACCEL_MAX_DESCENT = 44;
constexpr size_t ACCEL_SIZE = 48;
// No bitmap strike is taller; larger values are a broken file.
constexpr int max_extent = 4096;

class Reader {
  public:
    explicit Reader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    bool Has(size_t offset, size_t length) const {
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }
    uint32_t Unsigned(size_t offset, bool big_endian) const {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            uint32_t byte = m_bytes[offset + (big_endian ? i : 3 - i)];
            value = value << 8 | byte;
        }
        return value;
    }
    int Int32(size_t offset, bool big_endian) const {
        return static_cast<int32_t>(Unsigned(offset, big_endian));
    }
    int Int16(size_t offset, bool big_endian) const {
        unsigned first = m_bytes[offset], second = m_bytes[offset + 1];
        return static_cast<int16_t>(big_endian ? first << 8 | second : second << 8 | first);
    }

  private:
    const std::vector<unsigned char>& m_bytes;
};

struct TableSpan {
    size_t offset = 0;
    size_t size = 0;
};

std::optional<TableSpan> FindAccelerators(const Reader& reader) {
    if (!reader.Has(0, 8) || reader.Unsigned(0, false) != PCF_MAGIC)
        return std::nullopt;
    uint32_t tables = reader.Unsigned(4, false);
    if (tables > MAX_TABLES || !reader.Has(8, tables * 16))
        return std::nullopt;
    for (uint32_t i = 0; i < tables; ++i) {
        size_t entry = 8 + i * 16;
        if (reader.Unsigned(entry, false) == PCF_ACCELERATORS)
            return TableSpan{reader.Unsigned(entry + 12, false), reader.Unsigned(entry + 8, false)};
    }
    return std::nullopt;
}

std::optional<CellBounds> BoundsOf(const Reader& reader, size_t table) {
    bool big = (reader.Unsigned(table, false) & PCF_BYTE_MASK) != 0;
    int ascent = reader.Int32(table + ACCEL_FONT_ASCENT, big);
    int descent = reader.Int32(table + ACCEL_FONT_DESCENT, big);
    int max_ascent = reader.Int16(table + ACCEL_MAX_ASCENT, big);
    int max_descent = reader.Int16(table + ACCEL_MAX_DESCENT, big);
    for (int value : {ascent, descent, max_ascent, max_descent}) {
        if (value < -max_extent || value > max_extent)
            return std::nullopt;
    }
    return CellBounds{ascent + descent,
                      std::max(ascent, max_ascent) + std::max(descent, max_descent)};
}

} // namespace

std::optional<CellBounds> ReadPcfCellBounds(const std::filesystem::path& path) {
    std::optional<std::vector<unsigned char>> bytes = ReadFontFilePrefix(path, first_read);
    if (!bytes)
        return std::nullopt;
    std::optional<TableSpan> span = FindAccelerators(Reader(*bytes));
    if (!span || span->size < ACCEL_SIZE)
        return std::nullopt;
    size_t end = span->offset + ACCEL_SIZE;
    if (!Reader(*bytes).Has(span->offset, ACCEL_SIZE)) {
        bytes = ReadFontFilePrefix(path, end);
        if (!bytes || !Reader(*bytes).Has(span->offset, ACCEL_SIZE))
            return std::nullopt;
    }
    return BoundsOf(Reader(*bytes), span->offset);
}

} // namespace desktop

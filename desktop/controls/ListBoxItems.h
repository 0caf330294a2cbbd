// ListBoxItems.h: the items of a list box (text, item data, selection), packed into the list
// box's own window bytes after its state record, as Windows 3.x kept them in a block of the list
// box's memory.
//
// Layout from the base offset: a header (count, pool size, pool garbage), one fixed record per
// item (data, text offset and length, selection), then the pool of texts. Records are reached
// in constant time; removing an item leaves its text as garbage until the pool is compacted.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

class ListBoxItems {
  public:
    // Views the items kept in bytes from base on; base must be a multiple of 8.
    ListBoxItems(std::vector<uint8_t>& bytes, size_t base);

    // A list box holds at most this many items, as 16-bit indexes allow.
    static constexpr int max_count = 0x7FFF;

    int Count() const;
    // The item's text; valid until the items change.
    std::string_view Text(int index) const;
    LPARAM Data(int index) const;
    void SetData(int index, LPARAM data);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);

    // Inserts before index (Count() appends); false when the list is full.
    bool Insert(int index, std::string_view text, LPARAM data);
    void Erase(int index);
    void Clear();

  private:
    struct Header {
        uint32_t count;
        uint32_t pool;    // bytes of text in the pool, garbage included
        uint32_t garbage; // bytes of text that belong to no item
        uint32_t unused;
    };
    struct Record {
        LPARAM data;
        uint32_t offset; // of the text in the pool
        uint16_t length;
        uint8_t selected;
        uint8_t unused;
    };

    Header ReadHeader() const;
    void WriteHeader(const Header& header);
    Record ReadRecord(int index) const;
    void WriteRecord(int index, const Record& record);
    size_t RecordAt(int index) const;
    size_t PoolAt(const Header& header) const;
    void Compact();

    std::vector<uint8_t>* m_bytes; // the list box's window bytes
    size_t m_base;
};

} // namespace desktop

// ListBoxItems.cpp: packed item records and their pool of texts.
#include "desktop/controls/ListBoxItems.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

namespace desktop {

// Keeps a list's items inside a byte vector owned by someone else, leaving the bytes before the
// base alone. An object holds just a pointer and the base, so two objects on the same bytes see
// the same items. Calls read the header afresh to find the records and the pool behind them. The
// pool must be the last thing in the vector, because Insert appends text at its end and Compact
// cuts it off there.
ListBoxItems::ListBoxItems(std::vector<uint8_t>& bytes, size_t base)
    : m_bytes(&bytes), m_base(base) {
    assert(base % 8 == 0);
    if (m_bytes->size() < m_base + sizeof(Header))
        m_bytes->resize(m_base + sizeof(Header), 0);
}

ListBoxItems::Header ListBoxItems::ReadHeader() const {
    Header h;
    // Copied out rather than cast, so the bytes need not hold a real Header object; the records
    // are handled the same way.
    std::memcpy(&h, m_bytes->data() + m_base, sizeof h);
    return h;
}

void ListBoxItems::WriteHeader(const Header& header) {
    std::memcpy(m_bytes->data() + m_base, &header, sizeof header);
}

size_t ListBoxItems::RecordAt(int index) const {
    return m_base + sizeof(Header) + static_cast<size_t>(index) * sizeof(Record);
}

size_t ListBoxItems::PoolAt(const Header& header) const {
    // The pool starts where the record after the last one would be, so the count in the header
    // must match the records present whenever this is used.
    return RecordAt(static_cast<int>(header.count));
}

ListBoxItems::Record ListBoxItems::ReadRecord(int index) const {
    Record r;
    std::memcpy(&r, m_bytes->data() + RecordAt(index), sizeof r);
    return r;
}

void ListBoxItems::WriteRecord(int index, const Record& record) {
    std::memcpy(m_bytes->data() + RecordAt(index), &record, sizeof record);
}

int ListBoxItems::Count() const {
    return static_cast<int>(ReadHeader().count);
}

std::string_view ListBoxItems::Text(int index) const {
    assert(index >= 0 && index < Count());
    Record r = ReadRecord(index);
    const char* pool = reinterpret_cast<const char*>(m_bytes->data() + PoolAt(ReadHeader()));
    // The length marks the end of the text; no terminator is stored.
    return std::string_view(pool + r.offset, r.length);
}

LPARAM ListBoxItems::Data(int index) const {
    assert(index >= 0 && index < Count());
    return ReadRecord(index).data;
}

void ListBoxItems::SetData(int index, LPARAM data) {
    assert(index >= 0 && index < Count());
    Record r = ReadRecord(index);
    r.data = data;
    WriteRecord(index, r);
}

bool ListBoxItems::Selected(int index) const {
    assert(index >= 0 && index < Count());
    return ReadRecord(index).selected != 0;
}

void ListBoxItems::SetSelected(int index, bool selected) {
    assert(index >= 0 && index < Count());
    Record r = ReadRecord(index);
    r.selected = selected ? 1 : 0;
    WriteRecord(index, r);
}

bool ListBoxItems::Insert(int index, std::string_view text, LPARAM data) {
    Header h = ReadHeader();
    assert(index >= 0 && index <= static_cast<int>(h.count));
    // Tested before any byte changes, so a full list is left as it was.
    if (h.count >= static_cast<uint32_t>(max_count))
        return false;
    // The record keeps the length in 16 bits, so longer text is cut to 65535 bytes.
    text = text.substr(0, 0xFFFF);
    // The text goes to the end of the pool; the record opens a gap before the pool, which
    // moves the pool along without changing any offset in it.
    Record r{data, h.pool, static_cast<uint16_t>(text.size()), 0, 0};
    m_bytes->insert(m_bytes->end(), text.begin(), text.end());
    std::vector<uint8_t> record(sizeof(Record));
    std::memcpy(record.data(), &r, sizeof r);
    m_bytes->insert(m_bytes->begin() + static_cast<std::ptrdiff_t>(RecordAt(index)), record.begin(),
                    record.end());
    h.count += 1;
    h.pool += static_cast<uint32_t>(text.size());
    WriteHeader(h);
    return true;
}

void ListBoxItems::Erase(int index) {
    Header h = ReadHeader();
    assert(index >= 0 && index < static_cast<int>(h.count));
    // Read before the bytes go, because its length is needed for the garbage count.
    Record r = ReadRecord(index);
    size_t at = RecordAt(index);
    m_bytes->erase(m_bytes->begin() + static_cast<std::ptrdiff_t>(at),
                   m_bytes->begin() + static_cast<std::ptrdiff_t>(at + sizeof(Record)));
    h.count -= 1;
    h.garbage += r.length;
    WriteHeader(h);
    // Compacts when garbage is over 4096 bytes and over half the pool: 5000 of 9000 does, 5000 of
    // 12000 does not. This spares small lists and spreads the cost over many removals.
    if (h.garbage > 4096 && h.garbage * 2 > h.pool)
        Compact();
}

void ListBoxItems::Clear() {
    m_bytes->resize(m_base + sizeof(Header));
    WriteHeader(Header{});
}

// Rewrites the pool with the texts of the items that remain, in item order.
void ListBoxItems::Compact() {
    Header h = ReadHeader();
    // The new pool is built aside, because records not yet rewritten still point into the old one.
    // Texts of 3 and 4 bytes get offsets 0 and 3, and the pool ends up 7 bytes long.
    std::string pool;
    for (int i = 0; i < static_cast<int>(h.count); ++i) {
        std::string_view text = Text(i);
        Record r = ReadRecord(i);
        r.offset = static_cast<uint32_t>(pool.size());
        pool.append(text);
        WriteRecord(i, r);
    }
    size_t pool_at = PoolAt(h);
    m_bytes->resize(pool_at);
    m_bytes->insert(m_bytes->end(), pool.begin(), pool.end());
    h.pool = static_cast<uint32_t>(pool.size());
    h.garbage = 0;
    WriteHeader(h);
}

} // namespace desktop

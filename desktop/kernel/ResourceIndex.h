// ResourceIndex.h: a module's resources in the 16-bit .res layout: reading, indexing, finding.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace desktop {

struct Module;

// Reads the little-endian fields of resource data. Reading past the end yields zeros and leaves
// the reader failed, so a parser checks Failed() once, when it is done.
class ResourceReader {
  public:
    explicit ResourceReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    uint8_t Byte();
    uint8_t Peek() const { return AtEnd() ? 0 : m_bytes[m_offset]; }
    WORD Word();
    DWORD Dword();
    std::string String(); // up to a zero byte, which is read but not returned
    std::span<const uint8_t> Bytes(size_t count);
    bool AtEnd() const { return m_offset >= m_bytes.size(); }
    bool Failed() const { return m_failed; }
    void Fail() { m_failed = true; }

  private:
    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;   // of the next byte to read
    bool m_failed = false; // a read went past the end, or a parser found a fault
};

// A resource's type or name: an integer, or a string that matches without regard to case.
struct ResourceId {
    std::optional<WORD> ordinal;
    std::string name; // when not an integer

    static ResourceId FromOrdinal(WORD ordinal) { return {ordinal, {}}; }
    // MAKEINTRESOURCE values and "#123" give integers; any other text is a name.
    static ResourceId FromName(LPCSTR name);
    // 0xFF and a WORD for an integer, else a zero-terminated string, as .res files and
    // templates store them.
    static ResourceId Read(ResourceReader& reader);
    bool Matches(const ResourceId& other) const;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD flags = 0;                // memory flags: moveable 0x10, pure 0x20, discardable 0x1000
    std::span<const uint8_t> data; // within the module's resource bytes
};

class ResourceIndex {
  public:
    // Indexes every whole resource in bytes. A truncated tail is left out and makes the index
    // incomplete; the resources before it stay usable.
    explicit ResourceIndex(std::span<const uint8_t> bytes);
    // The first resource of that type and name; nullptr when there is none.
    const ResourceEntry* Find(const ResourceId& type, const ResourceId& name) const;
    const std::vector<ResourceEntry>& Entries() const { return m_entries; }
    bool Complete() const { return m_complete; }

  private:
    std::vector<ResourceEntry> m_entries; // in the order of the bytes
    bool m_complete = true;               // the bytes ended exactly after the last resource
};

// The index of a module's resources, made when first asked for.
const ResourceIndex& ResourcesOf(Module& module);

// The data of a resource of a module on the current desktop; nothing when the module or the
// resource is unknown. name may be MAKEINTRESOURCE(id), "#id" or a name in any case.
std::optional<std::span<const uint8_t>> FindResourceData(HINSTANCE module, WORD type, LPCSTR name);
std::optional<std::span<const uint8_t>> FindResourceData(HINSTANCE module, const ResourceId& type,
                                                         const ResourceId& name);

} // namespace desktop

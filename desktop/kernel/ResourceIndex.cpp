// ResourceIndex.cpp: parsing the .res layout and looking resources up.
#include "desktop/kernel/ResourceIndex.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Module.h"
#include "desktop/kernel/Text.h"

#include <charconv>

namespace desktop {

uint8_t ResourceReader::Byte() {
    if (m_offset >= m_bytes.size()) {
        m_failed = true;
        return 0;
    }
    return m_bytes[m_offset++];
}

WORD ResourceReader::Word() {
    WORD low = Byte();
    WORD high = Byte();
    return static_cast<WORD>(low | (high << 8));
}

DWORD ResourceReader::Dword() {
    DWORD low = Word();
    DWORD high = Word();
    return low | (high << 16);
}

std::string ResourceReader::String() {
    std::string text;
    for (;;) {
        uint8_t byte = Byte();
        if (byte == 0 || m_failed)
            return text;
        text += static_cast<char>(byte);
    }
}

std::span<const uint8_t> ResourceReader::Bytes(size_t count) {
    if (count > m_bytes.size() - m_offset) {
        m_failed = true;
        m_offset = m_bytes.size();
        return {};
    }
    auto bytes = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return bytes;
}

ResourceId ResourceId::FromName(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return FromOrdinal(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    std::string_view text(name);
    // "#258" stands for the integer 258.
    if (text.size() > 1 && text[0] == '#') {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value <= 0xFFFF)
            return FromOrdinal(static_cast<WORD>(value));
    }
    return {std::nullopt, std::string(text)};
}

ResourceId ResourceId::Read(ResourceReader& reader) {
    // A leading 0xFF marks an integer; anything else begins a string.
    if (reader.Peek() == 0xFF) {
        reader.Byte();
        return FromOrdinal(reader.Word());
    }
    return {std::nullopt, reader.String()};
}

bool ResourceId::Matches(const ResourceId& other) const {
    if (ordinal || other.ordinal)
        return ordinal == other.ordinal;
    return EqualNoCase(name, other.name);
}

ResourceIndex::ResourceIndex(std::span<const uint8_t> bytes) {
    ResourceReader reader(bytes);
    while (!reader.AtEnd()) {
        ResourceEntry entry;
        entry.type = ResourceId::Read(reader);
        entry.name = ResourceId::Read(reader);
        entry.flags = reader.Word();
        DWORD size = reader.Dword();
        entry.data = reader.Bytes(size);
        if (reader.Failed()) {
            m_complete = false;
            return;
        }
        m_entries.push_back(std::move(entry));
    }
}

const ResourceEntry* ResourceIndex::Find(const ResourceId& type, const ResourceId& name) const {
    for (const ResourceEntry& entry : m_entries)
        if (entry.type.Matches(type) && entry.name.Matches(name))
            return &entry;
    return nullptr;
}

const ResourceIndex& ResourcesOf(Module& module) {
    if (!module.resource_index)
        module.resource_index = std::make_shared<ResourceIndex>(module.resources);
    return *module.resource_index;
}

std::optional<std::span<const uint8_t>> FindResourceData(HINSTANCE module, WORD type, LPCSTR name) {
    return FindResourceData(module, ResourceId::FromOrdinal(type), ResourceId::FromName(name));
}

std::optional<std::span<const uint8_t>> FindResourceData(HINSTANCE module, const ResourceId& type,
                                                         const ResourceId& name) {
    Module* found = Desktop::The().Modules().Find(module);
    if (!found)
        return std::nullopt;
    const ResourceEntry* entry = ResourcesOf(*found).Find(type, name);
    if (!entry)
        return std::nullopt;
    return entry->data;
}

} // namespace desktop

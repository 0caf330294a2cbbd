// FreeTypeFile.cpp: reading font files, inflating them whole through FreeType's gzip support, or
// their headers alone through zlib.
#include "desktop/gdi/FreeTypeFile.h"

#include "desktop/kernel/FileBytes.h"

#include <algorithm>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include <zlib.h>

namespace desktop {

namespace {

// Larger than any font file we read, packed or inflated; a corrupt size field in a gzip trailer
// must not make us allocate gigabytes.
constexpr unsigned long MAX_FONT_SIZE = 16UL << 20;

// FreeType's inflater allocates through an FT_Memory; this one is the C heap.
FT_MemoryRec_ HeapMemory() {
    FT_MemoryRec_ memory{};
    memory.alloc = [](FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); };
    memory.free = [](FT_Memory, void* block) { std::free(block); };
    memory.realloc = [](FT_Memory, long, long size, void* block) {
        return std::realloc(block, static_cast<size_t>(size));
    };
    return memory;
}

std::optional<std::vector<unsigned char>> Inflate(const std::vector<unsigned char>& packed) {
    if (packed.size() < 18) // gzip header and trailer
        return std::nullopt;
    // The trailer's last four bytes hold the inflated size (little-endian).
    const unsigned char* tail = packed.data() + packed.size() - 4;
    unsigned long size =
        tail[0] | tail[1] << 8 | tail[2] << 16 | static_cast<unsigned long>(tail[3]) << 24;
    if (size == 0 || size > MAX_FONT_SIZE)
        return std::nullopt;
    std::vector<unsigned char> bytes(size);
    FT_ULong inflated = size;
    FT_MemoryRec_ memory = HeapMemory();
    if (FT_Gzip_Uncompress(&memory, bytes.data(), &inflated, packed.data(), packed.size()) != 0 ||
        inflated != size)
        return std::nullopt;
    return bytes;
}

// Inflates until `length` bytes are out or the stream ends; zlib, as FreeType's one-shot
// inflater cannot stop early.
std::optional<std::vector<unsigned char>> InflatePrefix(std::vector<unsigned char>& packed,
                                                        size_t length) {
    std::vector<unsigned char> bytes(length);
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) // 16: a gzip wrapper
        return std::nullopt;
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(length);
    int result = Z_OK;
    while (result == Z_OK && stream.avail_out > 0)
        result = inflate(&stream, Z_SYNC_FLUSH);
    size_t out = length - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END)
        return std::nullopt;
    bytes.resize(out);
    return bytes;
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& path) {
    std::optional<std::string> bytes = ReadFileBytes(path, MAX_FONT_SIZE);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

} // namespace

std::optional<std::vector<unsigned char>> ReadFontFile(const std::filesystem::path& path) {
    std::optional<std::vector<unsigned char>> bytes = ReadBytes(path);
    if (bytes && path.extension() == ".gz")
        return Inflate(*bytes);
    return bytes;
}

std::optional<std::vector<unsigned char>> ReadFontFilePrefix(const std::filesystem::path& path,
                                                             size_t length) {
    length = std::min<size_t>(length, MAX_FONT_SIZE);
    std::optional<std::vector<unsigned char>> bytes = ReadBytes(path);
    if (bytes && path.extension() == ".gz")
        return InflatePrefix(*bytes, length);
    if (bytes && bytes->size() > length)
        bytes->resize(length);
    return bytes;
}

} // namespace desktop

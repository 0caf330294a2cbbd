// FreeTypeFile.h: a font file's bytes in memory, gzip-compressed files (.pcf.gz) inflated.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace desktop {

// FreeType could read a .pcf.gz as a stream, but every backward seek makes it inflate the file
// again from its start, which made loading a strike several times slower than inflating it once.
// None when the file cannot be read or is not valid gzip.
std::optional<std::vector<unsigned char>> ReadFontFile(const std::filesystem::path& path);

// The first `length` bytes of a font file, inflating no further than needed: a file's header
// costs a fraction of the whole. Fewer bytes when the file is shorter; none when it cannot be
// read or is not valid gzip as far as read.
std::optional<std::vector<unsigned char>> ReadFontFilePrefix(const std::filesystem::path& path,
                                                             size_t length);

} // namespace desktop

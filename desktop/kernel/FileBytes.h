// FileBytes.h: a whole file read into memory with plain reads (iostreams would bring in the
// whole locale machinery, a large part of a small program).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

enum class FileProblem { None, Missing, Unreadable, TooLarge };

// The bytes of a regular file of at most max_bytes; nothing when it is missing, not a regular
// file (a folder, a device), cannot be read or is larger (`problem` says which). Opening does not
// block on a FIFO.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, size_t max_bytes,
                                         FileProblem* problem = nullptr);

} // namespace desktop

// FileBytes.cpp: reading a whole file with open and read.
#include "desktop/kernel/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, size_t max_bytes,
                                         FileProblem* problem) {
    FileProblem ignored;
    FileProblem& why = problem ? *problem : ignored;
    why = FileProblem::None;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = errno == ENOENT ? FileProblem::Missing : FileProblem::Unreadable;
        return std::nullopt;
    }
    std::string bytes;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = FileProblem::Unreadable;
    } else if (static_cast<std::make_unsigned_t<off_t>>(status.st_size) > max_bytes) {
        why = FileProblem::TooLarge;
    } else {
        bytes.reserve(static_cast<size_t>(status.st_size));
        char chunk[65536];
        for (;;) {
            ssize_t count = ::read(fd, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                why = FileProblem::Unreadable;
                break;
            }
            if (count == 0)
                break;
            // The file may grow while it is read.
            if (bytes.size() + static_cast<size_t>(count) > max_bytes) {
                why = FileProblem::TooLarge;
                break;
            }
            bytes.append(chunk, static_cast<size_t>(count));
        }
    }
    ::close(fd);
    if (why != FileProblem::None)
        return std::nullopt;
    return bytes;
}

} // namespace desktop

// SharedLibrary.cpp: opening shared objects with dlopen and telling why one would not open.
#include "desktop/kernel/SharedLibrary.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace desktop {

// Reads the first bytes before dlopen sees the file, so that a file that cannot be opened and a
// file that is no shared object at all are told apart without parsing dlopen's messages.
static uint16_t CheckReadableObject(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
            return load_error_file_not_found;
        case ENOTDIR:
            return load_error_path_not_found;
        default: // EACCES, EPERM and the like: the file is there but may not be opened
            return load_error_access_denied;
        }
    }
    unsigned char magic[4] = {};
    ssize_t got = ::read(fd, magic, sizeof magic);
    int read_error = errno;
    ::close(fd);
    if (got < 0)
        return read_error == EISDIR ? load_error_access_denied : load_error_invalid_module;
    if (got < 4 || std::memcmp(magic, ELFMAG, SELFMAG) != 0)
        return load_error_invalid_module;
    return 0;
}

// dlopen failed on a readable ELF file. A dependency that cannot be found, or a symbol that no
// loaded library defines, is "a required library missing" (20); everything else (another
// machine, an executable, a damaged object) makes the file an invalid module (11).
static SharedLibrary::Failure ClassifyDlopenFailure(const std::filesystem::path& file,
                                                    std::string_view message) {
    constexpr std::string_view cannot_open = ": cannot open shared object file";
    size_t at = message.find(cannot_open);
    if (at != std::string_view::npos) {
        std::string missing(message.substr(0, at));
        if (missing != file.string())
            return {load_error_library_missing, missing};
        return {load_error_file_not_found, missing};
    }
    if (message.find("undefined symbol") != std::string_view::npos)
        return {load_error_library_missing, {}};
    return {load_error_invalid_module, {}};
}

SharedLibrary SharedLibrary::Open(const std::filesystem::path& file, Failure& failure) {
    failure = {};
    if (uint16_t error = CheckReadableObject(file)) {
        failure.error = error;
        if (error != load_error_invalid_module)
            failure.missing_file = file.string();
        return {};
    }
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = ::dlerror();
        failure = ClassifyDlopenFailure(file, message ? message : "");
        return {};
    }
    return SharedLibrary(handle);
}

SharedLibrary::~SharedLibrary() {
    Close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        Close();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

void SharedLibrary::Close() {
    if (m_handle)
        ::dlclose(std::exchange(m_handle, nullptr));
}

void* SharedLibrary::Symbol(const char* name) const {
    if (!m_handle || !name)
        return nullptr;
    void* address = ::dlsym(m_handle, name);
    if (!address)
        return nullptr;
    // dlsym also searches the libraries this one depends on (the C library, say); an export is
    // only what the object itself defines.
    link_map* own = nullptr;
    link_map* defining = nullptr;
    Dl_info info;
    if (::dlinfo(m_handle, RTLD_DI_LINKMAP, &own) != 0 ||
        ::dladdr1(address, &info, reinterpret_cast<void**>(&defining), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return defining == own ? address : nullptr;
}

} // namespace desktop

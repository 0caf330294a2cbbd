// SharedLibrary.h: one shared object of the host opened with dlopen, closed when it goes away.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace desktop {

// LoadLibrary's error numbers, as Windows 3.x documents them.
constexpr uint16_t load_error_file_not_found = 2;
constexpr uint16_t load_error_path_not_found = 3;
constexpr uint16_t load_error_access_denied = 5;
constexpr uint16_t load_error_invalid_module = 11;
constexpr uint16_t load_error_library_missing = 20;

class SharedLibrary {
  public:
    // Why an opening failed, in the error numbers of LoadLibrary (all below 32).
    struct Failure {
        uint16_t error = 0;
        std::string missing_file; // the file that could not be found or opened, when that was it
    };

    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the file as a shared object with every symbol bound at once; on failure the result
    // stays closed and failure says why.
    static SharedLibrary Open(const std::filesystem::path& file, Failure& failure);

    bool IsOpen() const { return m_handle != nullptr; }
    // The address of a symbol that this object itself defines; nullptr when it defines none of
    // that name (symbols of the libraries it depends on do not count).
    void* Symbol(const char* name) const;

  private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void Close();

    void* m_handle = nullptr; // dlopen handle; nullptr when closed
};

} // namespace desktop

// DosFileSystem.h: the host's files as a Windows 3.x program sees them: drive letters and
// backslash paths over host folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Drive {
    char letter;                // 'A' to 'Z'
    std::filesystem::path root; // the host folder the drive shows
};

// The default drives: C: is the host's root folder, H: the user's home folder.
std::vector<Drive> DefaultDrives();

class DosFileSystem {
  public:
    explicit DosFileSystem(std::vector<Drive> drives);

    const std::vector<Drive>& Drives() const { return m_drives; }
    // The current directory, a DOS path such as "C:\" or "H:\LETTERS".
    const std::string& CurrentDirectory() const { return m_current; }
    bool SetCurrentDirectory(const std::string& dos_path);

    // A DOS path (absolute, or relative to the current directory) as a host path; components
    // match host names without regard to case when there is no exact match. Nothing when the
    // drive is unknown or the path leaves the drive.
    std::optional<std::filesystem::path> ToHost(const std::string& dos_path) const;
    // A host path as a DOS path, on the drive whose root holds it most closely.
    std::optional<std::string> ToDos(const std::filesystem::path& host) const;
    // Joins a DOS directory and a name with exactly one backslash ("C:" + "X" gives "C:\X").
    static std::string Join(const std::string& directory, const std::string& name);

  private:
    const Drive* DriveOf(char letter) const;
    std::vector<Drive> m_drives;
    std::string m_current;
};

// A file a program can be started from: a regular file with an execute bit.
bool IsHostExecutable(const std::filesystem::path& path);

} // namespace desktop

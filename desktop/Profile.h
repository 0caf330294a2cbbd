// Profile.h: the profile file WIN.INI behind GetProfileString and WriteProfileString.
#pragma once

#include <filesystem>

namespace desktop {

class ProfileFile {
  public:
    // path empty: $PLENWICK_WININI when set, else WIN.INI in the user's configuration folder.
    explicit ProfileFile(std::filesystem::path path);
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

} // namespace desktop

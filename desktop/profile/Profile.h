// Profile.h: the profile file WIN.INI behind GetProfileString and WriteProfileString.
#pragma once

#include "desktop/profile/IniFile.h"

#include <filesystem>
#include <functional>

namespace desktop {

// Where WIN.INI lives when no path is given: $PLENWICK_WININI when set and not empty, else
// $XDG_CONFIG_HOME/plenwick/WIN.INI when that variable holds an absolute path, else
// ~/.config/plenwick/WIN.INI (the home folder from $HOME, else from the password database).
std::filesystem::path DefaultProfilePath();

// The file is read whole for every lookup, so that changes made by other processes are seen at
// once; writes are atomic and serialised between processes:
// - A write locks "WIN.INI.lock" next to the file (flock, exclusive), reads the current file,
//   applies its edit and, when the text changed, writes a temporary file in the same folder,
//   flushes it to disk and renames it over WIN.INI. A crash leaves the old or the new file, and
//   two processes writing different keys both keep theirs. A writer killed in the middle of a
//   write leaves its temporary file ("WIN.INI.<pid>.tmp"); the next write removes it, under the
//   lock, once that process is gone.
// - Readers take no lock: a rename replaces the file in one step.
// - A file or folder that cannot be written fails the write and changes nothing. A file or
//   folder whose permissions grant nobody write access counts as read-only even for root,
//   who would otherwise pass every permission check. A file that exists but cannot be read is
//   never replaced, since its content would be lost.
class ProfileFile {
  public:
    // path empty: DefaultProfilePath().
    explicit ProfileFile(std::filesystem::path path);
    const std::filesystem::path& Path() const { return m_path; }

    // The file as it is now; a missing or unreadable file reads as empty.
    IniFile Read() const;

    // Applies edit to the current file under the lock and replaces the file when edit reports
    // a change. A missing file and its folder are created. False when the file cannot be
    // read or written; the file is then as it was.
    using Edit = std::function<bool(IniFile&)>;
    bool Update(const Edit& edit);

  private:
    std::filesystem::path m_path;
    bool m_swept = false; // the temporary files of killed writers were looked for
};

} // namespace desktop

// Profile.cpp: where WIN.INI lives, and reading and replacing it safely between processes.
#include "desktop/profile/Profile.h"

#include "desktop/kernel/FileBytes.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace desktop {

namespace {

// A file descriptor, closed with its owner.
class FileHandle {
  public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    bool Close() { return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0; }

  private:
    int m_fd;
};

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "."; // no home at all: the current folder is the only place left
}

// The file's bytes; empty when it does not exist; nothing when it exists but cannot be read
// (a folder, a device, no permission). Opening does not block on a FIFO.
std::optional<std::string> ReadBytes(const fs::path& path) {
    FileProblem problem = FileProblem::None;
    std::optional<std::string> bytes = ReadFileBytes(path, SIZE_MAX, &problem);
    if (!bytes && problem == FileProblem::Missing)
        return std::string();
    return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

// Permission bits that grant nobody write access mark a read-only file or folder; root passes
// access() regardless, so the bits are tested as well.
bool IsReadOnly(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    return (status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

void SyncFolder(const fs::path& folder) {
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.IsOpen())
        ::fsync(handle.Get()); // the rename itself reaches the disk; a failure loses nothing
}

// Writes text to a temporary file next to target, flushes it and renames it over target.
// The new file keeps the old one's permissions and, where allowed, its owner.
bool ReplaceFile(const fs::path& target, std::string_view text,
                 const std::optional<struct stat>& old_status) {
    fs::path temp = target;
    temp += ".";
    temp += std::to_string(getpid()) + ".tmp";
    ::unlink(temp.c_str()); // left by a crashed writer of the same process id
    FileHandle file(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file.IsOpen())
        return false;
    bool ok = WriteAll(file.Get(), text);
    if (ok && old_status) {
        if (fchown(file.Get(), old_status->st_uid, old_status->st_gid) != 0) {
            // only root may hand a file to another owner; the permissions still carry over
        }
        ok = fchmod(file.Get(), old_status->st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

// The process that wrote "<target name>.<pid>.tmp", or 0 when name is not such a file's.
pid_t TemporaryFileWriter(std::string_view name, std::string_view target_name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= target_name.size() + 1 + suffix.size() || !name.starts_with(target_name) ||
        name[target_name.size()] != '.' || !name.ends_with(suffix))
        return 0;
    std::string_view digits =
        name.substr(target_name.size() + 1, name.size() - target_name.size() - 1 - suffix.size());
    pid_t writer = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
    return error == std::errc() && end == digits.data() + digits.size() && writer > 0 ? writer : 0;
}

// Removes the temporary files that writers killed in the middle of a write left beside target.
// Called under the lock, so no live writer is using one; a file whose process still exists (or
// whose number another process has taken since) stays, to be removed by a later write.
void RemoveStaleTemporaryFiles(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string target_name = target.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        pid_t writer = TemporaryFileWriter(it->path().filename().string(), target_name);
        if (writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

// Writes go to the file a symbolic link points at, so the link itself stays.
fs::path WriteTarget(const fs::path& path) {
    std::error_code error;
    if (fs::is_symlink(path, error)) {
        fs::path resolved = fs::weakly_canonical(path, error);
        if (!error)
            return resolved;
    }
    return path;
}

} // namespace

fs::path DefaultProfilePath() {
    if (const char* explicit_path = std::getenv("PLENWICK_WININI"); explicit_path && *explicit_path)
        return explicit_path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return fs::path(config) / "plenwick" / "WIN.INI";
    return HomeFolder() / ".config" / "plenwick" / "WIN.INI";
}

ProfileFile::ProfileFile(fs::path path)
    : m_path(path.empty() ? DefaultProfilePath() : std::move(path)) {}

IniFile ProfileFile::Read() const {
    std::optional<std::string> bytes = ReadBytes(m_path);
    return IniFile::Parse(bytes ? *bytes : std::string());
}

bool ProfileFile::Update(const Edit& edit) {
    fs::path target = WriteTarget(m_path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    if (!fs::exists(target, error)) {
        IniFile empty;
        if (!edit(empty))
            return true; // deleting from a file that does not exist: nothing to do
        fs::create_directories(folder, error);
        if (error)
            return false;
    }
    if (IsReadOnly(folder))
        return false;

    fs::path lock_path = target;
    lock_path += ".lock";
    FileHandle lock(::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!lock.IsOpen())
        return false;
    int locked;
    while ((locked = ::flock(lock.Get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
        return false;

    // Under the lock the file is read again: another writer may have changed it meanwhile.
    std::optional<std::string> bytes = ReadBytes(target);
    if (!bytes)
        return false;
    std::optional<struct stat> old_status;
    if (struct stat status{}; ::stat(target.c_str(), &status) == 0) {
        if (IsReadOnly(target))
            return false;
        old_status = status;
    }
    IniFile file = IniFile::Parse(*bytes);
    if (!edit(file))
        return true;
    if (!m_swept) {
        RemoveStaleTemporaryFiles(target);
        m_swept = true; // once a run: the folder may be a large one, such as the home folder
    }
    return ReplaceFile(target, file.Text(), old_status);
}

} // namespace desktop

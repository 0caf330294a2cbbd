// ShellExecute.cpp: starting a real program, never through a shell, detached from Plenwick.
#include "desktop/Desktop.h"
#include "desktop/files/DosFileSystem.h"
#include "desktop/kernel/Text.h"
#include "platform/Shell.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {

namespace fs = std::filesystem;

// Splits a parameter text into arguments: blanks separate, double quotes group.
static std::vector<std::string> SplitParameters(const char* text) {
    std::vector<std::string> args;
    if (!text)
        return args;
    std::string current;
    bool quoted = false, any = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any || !current.empty())
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current.push_back(*p);
        }
    }
    if (any || !current.empty())
        args.push_back(current);
    return args;
}

static HINSTANCE ErrorOf(int error) {
    switch (error) {
    case ENOENT:
        return SE_ERR_FNF;
    case ENOTDIR:
        return SE_ERR_PNF;
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    case ENOMEM:
        return SE_ERR_NOMEM;
    default:
        return SE_ERR_INVALIDEXE;
    }
}

// Starts argv[0] in the folder given (none: this process's own), as a grandchild in a session
// of its own, so that it outlives Plenwick and leaves no zombie. Returns 0 or an errno value
// from the start itself (the program could not be run).
static int Spawn(const std::vector<std::string>& args, const fs::path* folder) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;
    pid_t middle = fork();
    if (middle < 0) {
        int e = errno;
        close(report[0]);
        close(report[1]);
        return e;
    }
    if (middle == 0) {
        setsid();
        pid_t child = fork();
        if (child == 0) {
            int e = 0;
            if (folder && chdir(folder->c_str()) != 0)
                e = errno;
            else {
                execv(argv[0], argv.data());
                e = errno;
            }
            (void)!write(report[1], &e, sizeof e);
            _exit(127);
        }
        int e = child < 0 ? errno : 0;
        if (e)
            (void)!write(report[1], &e, sizeof e);
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// The desktop's opener for documents: the first of these found on the PATH.
static std::optional<fs::path> FindOpener() {
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string folders = path;
    for (const char* name : {"xdg-open", "see"}) {
        size_t start = 0;
        while (start <= folders.size()) {
            size_t end = folders.find(':', start);
            fs::path candidate =
                fs::path(folders.substr(start, end == std::string::npos ? end : end - start)) /
                name;
            if (IsHostExecutable(candidate))
                return candidate;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return std::nullopt;
}

static HINSTANCE Execute(DosFileSystem& files, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                         LPCSTR directory) {
    if (operation && *operation && !EqualNoCase(operation, "open"))
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;
    std::optional<fs::path> folder;
    if (directory && *directory) {
        folder = files.ToHost(directory);
        std::error_code ec;
        if (!folder || !fs::is_directory(*folder, ec))
            return SE_ERR_PNF;
    }
    // A name without a drive or folder is looked for in the given directory.
    std::string name = file;
    bool bare = name.find('\\') == std::string::npos && name.find(':') == std::string::npos;
    std::optional<fs::path> target = bare && directory && *directory
                                         ? files.ToHost(DosFileSystem::Join(directory, name))
                                         : files.ToHost(name);
    std::error_code ec;
    if (!target || !fs::exists(target->parent_path(), ec))
        return SE_ERR_PNF;
    if (!fs::exists(*target, ec))
        return SE_ERR_FNF;
    if (fs::is_directory(*target, ec))
        return SE_ERR_ACCESSDENIED;
    std::vector<std::string> args{target->string()};
    if (!IsHostExecutable(*target)) {
        std::optional<fs::path> opener = FindOpener();
        if (!opener)
            return SE_ERR_NOASSOC;
        args = {opener->string(), target->string()};
    } else {
        for (std::string& p : SplitParameters(parameters))
            args.push_back(std::move(p));
    }
    int error = Spawn(args, folder ? &*folder : nullptr);
    if (error)
        return ErrorOf(error);
    return 33; // a started host program has no instance on this desktop: any value above 32
}

} // namespace desktop

using namespace desktop;

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       int) {
    return Execute(Desktop::The().Files(), operation, file, parameters, directory);
}

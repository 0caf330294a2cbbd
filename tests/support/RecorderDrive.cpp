// RecorderDrive.cpp: the folder, the recorder's copies and its FIFO.
#include "tests/support/RecorderDrive.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace testsupport {

namespace fs = std::filesystem;

RecorderDrive::RecorderDrive(const fs::path& recorder) {
    fs::create_directories(Root() / "apps");
    fs::copy_file(recorder, Root() / "apps/recorder.exe");
    fs::copy_file(recorder, Root() / "top.exe");
    std::ofstream(Root() / "apps/broken.exe") << "not a program\n";
    fs::permissions(Root() / "apps/broken.exe", fs::perms::owner_exec, fs::perm_options::add);
    record = temp / "record";
    mkfifo(record.c_str(), 0600);
    setenv("PLENWICK_RECORD", record.c_str(), 1);
}

RecorderDrive::~RecorderDrive() {
    unsetenv("PLENWICK_RECORD");
}

std::vector<std::string> RecorderDrive::Recorded() const {
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace testsupport

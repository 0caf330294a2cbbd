// RecorderDrive.h: a drive C: over a temporary folder that holds copies of the start recorder,
// for tests that start real programs and read back where and how they ran.
//
//   C:\APPS\RECORDER.EXE   the recorder
//   C:\TOP.EXE             the recorder, in the root folder
//   C:\APPS\BROKEN.EXE     executable bits, but not a program
//
// The recorder writes its working folder and then its arguments into the FIFO `record`, named
// to it through PLENWICK_RECORD for the fixture's lifetime.
#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class RecorderDrive {
  public:
    explicit RecorderDrive(const std::filesystem::path& recorder);
    ~RecorderDrive();
    RecorderDrive(const RecorderDrive&) = delete;
    RecorderDrive& operator=(const RecorderDrive&) = delete;

    std::filesystem::path Root() const { return temp / "root"; }
    // What the started program wrote, a line each. Opening the FIFO waits for the program,
    // which its start has already seen running.
    std::vector<std::string> Recorded() const;

    TempFolder temp;
    std::filesystem::path record;
};

} // namespace testsupport

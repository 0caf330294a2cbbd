// HostRun.h: running a program on the built-in desktop through a host, as the executables do.
#pragma once

#include "desktop/Programs.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace hosts {

struct HostOptions {
    std::string host = "auto";         // PLENWICK_HOST: auto, window or headless
    std::filesystem::path description; // PLENWICK_DESKTOP: the desktop to build first
    std::filesystem::path script;      // PLENWICK_SCRIPT: input for the headless host
    std::filesystem::path screenshot;  // PLENWICK_SCREENSHOT: PNG written at the end
    int16_t width = 640, height = 480; // PLENWICK_SCREEN: "800x600"
};

// The options from the environment; a malformed value is reported in error.
HostOptions ReadHostOptions(std::string& error);

// Builds the desktop and runs the program on it; returns the exit code. 255 after one line on
// standard error when the host or the desktop cannot start.
int RunOnHost(const HostOptions& options, const std::string& module,
              std::span<const uint8_t> resources, desktop::ProgramEntry entry);

} // namespace hosts

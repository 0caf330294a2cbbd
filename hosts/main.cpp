// main.cpp: the executable of an edition: Plenwick on the built-in desktop, through a host.
#include "hosts/HostRun.h"
#include "platform/Kernel.h"
#include "resources/ModuleResources.h"

#include <cstdio>
#include <span>

int main() {
    std::string error;
    hosts::HostOptions options = hosts::ReadHostOptions(error);
    if (!error.empty()) {
        std::fprintf(stderr, "plenwick: %s\n", error.c_str());
        return 255;
    }
    std::span<const uint8_t> resources(PlenwickResourceData, PlenwickResourceSize);
    // In a window the desktop stays open after Plenwick ends: a double click on the empty desktop
    // or Ctrl+Esc starts it again, as the task list of Windows 3.x was started.
    return hosts::RunOnHost(options, "PLENWICK", resources, WinMain, WinMain);
}

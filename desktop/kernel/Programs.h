// Programs.h: running a program's entry as a task of the desktop, and ending tasks.
#pragma once

#include "platform/Kernel.h"

#include <cstdint>
#include <span>
#include <string>

namespace desktop {

class Desktop;

using ProgramEntry = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// Runs a program on the desktop: a task with its module and resources, the entry called with
// its instance and the instance of another running copy (0 when none), then everything the
// task left is cleaned up. Returns the entry's exit code.
int RunProgram(Desktop& desktop, const std::string& module_name, std::span<const uint8_t> resources,
               ProgramEntry entry, const std::string& command_line = "", int show_command = 1);

// A task for an application that the desktop itself plays (from a desktop description).
HTASK CreateSimulatedTask(Desktop& desktop, const std::string& module_name, bool dos_program);

// Raised when the task whose code is running is terminated: unwinds to RunProgram.
struct TaskTerminated {
    HTASK task;
};
// Raised when Windows is ended (ExitWindows succeeded): unwinds to RunProgram.
struct SessionEnded {};

} // namespace desktop

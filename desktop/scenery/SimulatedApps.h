// SimulatedApps.h: applications that the desktop plays itself, built from a description.
#pragma once

#include "desktop/scenery/DesktopDescription.h"
#include "platform/Types.h"

#include <map>
#include <string>

namespace desktop {

class Desktop;

struct BuiltDesktop {
    std::map<std::string, HWND> windows; // by the ids of the description
    std::map<std::string, HTASK> tasks;
};

// Creates the tasks and windows of a description on the desktop. The windows answer messages
// as applications do: they close when asked (or refuse), answer WM_QUERYDRAGICON, and refuse
// the end of the session when their task does. Unknown ids (owner, parent, task) are errors.
std::optional<BuiltDesktop> BuildDesktop(Desktop& desktop, const DesktopDescription& description,
                                         DescriptionError& error);

} // namespace desktop

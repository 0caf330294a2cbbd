// SessionEnd.h: ending the user's session as Exit Windows does, through the X session manager
// (XSMP), so that every program may save its work or refuse.
#pragma once

#include <string>

namespace hosts::x11 {

// Asks the session manager named by SESSION_MANAGER for a global shutdown in which programs may
// interact with the user; it goes on without Plenwick, which ends with the session. False, with
// why, when no session manager runs: then nothing ends (no other way lets programs refuse).
bool RequestSessionEnd(std::string& why);

} // namespace hosts::x11

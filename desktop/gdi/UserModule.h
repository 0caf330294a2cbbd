// UserModule.h: the built-in module "USER", whose resources hold the system's own icons.
#pragma once

#include "platform/Types.h"

namespace desktop {

class Desktop;

// The handle of the module named "USER", adding it to the module table when it is missing, so
// that GetModuleHandle("USER") and LoadIcon agree on it.
HINSTANCE EnsureUserModule(Desktop& desktop);

} // namespace desktop

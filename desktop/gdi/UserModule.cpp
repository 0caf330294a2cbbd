// UserModule.cpp: the built-in module "USER".
#include "desktop/gdi/UserModule.h"

#include "desktop/Desktop.h"

namespace desktop {

HINSTANCE EnsureUserModule(Desktop& desktop) {
    if (Module* user = desktop.Modules().FindByName("USER"))
        return user->handle;
    HINSTANCE handle = desktop.Handles().Allocate(HandleKind::Module);
    if (handle == 0)
        return 0;
    return desktop.Modules().Add(handle, "USER", {});
}

} // namespace desktop

// LibraryLoader.cpp: loading, counting and unloading shared libraries as modules.
#include "desktop/kernel/LibraryLoader.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/LibrarySearch.h"
#include "platform/Kernel.h"

namespace desktop {

HINSTANCE LoadLibraryModule(Desktop& desktop, std::string_view name) {
    ModuleTable& modules = desktop.Modules();
    LibraryName parsed = ParseLibraryName(name);
    // Windows 3.x knows a module by its name: loading "CTL3D" again, from whatever file, gets the
    // module already loaded. Built-in modules are found too, but their usage is not counted.
    if (!parsed.module_name.empty()) {
        if (Module* loaded = modules.FindByName(parsed.module_name)) {
            if (loaded->library.IsOpen())
                ++loaded->usage;
            return loaded->handle;
        }
    }
    SharedLibrary::Failure failure;
    std::filesystem::path file =
        FindLibraryFile(parsed, LibrarySearchFolders(desktop.Config()), failure);
    SharedLibrary library;
    if (!file.empty())
        library = SharedLibrary::Open(file, failure);
    if (!library.IsOpen()) {
        if (!failure.missing_file.empty() && !(modules.ErrorMode() & SEM_NOOPENFILEERRORBOX))
            ShowOpenFileErrorBox(desktop, failure.missing_file);
        return failure.error;
    }
    HINSTANCE handle = desktop.Handles().Allocate(HandleKind::Module);
    if (handle == 0)
        return 0; // no handle left: Windows 3.x's "out of memory"; the library closes again
    Module module;
    module.handle = handle;
    module.name = parsed.module_name;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    module.path = (error ? file : absolute).lexically_normal();
    module.library = std::move(library);
    module.usage = 1;
    return modules.Add(std::move(module));
}

bool FreeLibraryModule(Desktop& desktop, HINSTANCE handle) {
    Module* module = desktop.Modules().Find(handle);
    if (!module || !module->library.IsOpen())
        return false;
    if (--module->usage > 0)
        return true;
    desktop.Modules().Remove(handle);
    desktop.Handles().Release(handle);
    return true;
}

void ShowOpenFileErrorBox(Desktop& desktop, const std::string& file_name) {
    if (const auto& hook = desktop.Modules().OpenFileErrorBoxHook())
        hook(file_name);
}

} // namespace desktop

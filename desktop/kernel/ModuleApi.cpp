// ModuleApi.cpp: the KERNEL calls on modules and libraries, and callback instances.
#include "desktop/Desktop.h"
#include "desktop/kernel/LibraryLoader.h"
#include "desktop/kernel/Text.h"
#include "platform/Kernel.h"

#include <exception>

using desktop::Desktop;

namespace {

// GetModuleHandle's name: a module name ("USER") or a file name ("CTL3D.DLL", with or without a
// path). A file name must also match the file the module came from, when it came from one.
bool ModuleHasName(const desktop::Module& module, std::string_view name) {
    size_t separator = name.find_last_of("\\/:");
    if (separator != std::string_view::npos)
        name.remove_prefix(separator + 1);
    if (name.empty())
        return false;
    size_t dot = name.rfind('.');
    if (!desktop::EqualNoCase(module.name, name.substr(0, dot)))
        return false;
    if (dot == std::string_view::npos || module.path.empty())
        return true;
    return desktop::EqualNoCase(module.path.filename().string(), name);
}

} // namespace

HINSTANCE LoadLibrary(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return 2; // no name, so no such file
    try {
        return desktop::LoadLibraryModule(Desktop::The(), name);
    } catch (const std::exception&) {
        return 0; // only allocations can fail here: Windows 3.x's "out of memory"
    }
}

void FreeLibrary(HINSTANCE module) {
    desktop::FreeLibraryModule(Desktop::The(), module);
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
    desktop::Module* found = Desktop::The().Modules().Find(module);
    // Shared objects export by name only, so an ordinal (MAKEINTRESOURCE) finds nothing.
    if (!found || IS_INTRESOURCE(name))
        return nullptr;
    return reinterpret_cast<FARPROC>(found->library.Symbol(name));
}

HMODULE GetModuleHandle(LPCSTR name) {
    desktop::ModuleTable& modules = Desktop::The().Modules();
    // As in Windows 3.x, a name whose high word is 0 carries an instance handle in its low word.
    if (IS_INTRESOURCE(name)) {
        auto instance = static_cast<HINSTANCE>(reinterpret_cast<uintptr_t>(name));
        return modules.Find(instance) ? instance : 0;
    }
    for (HINSTANCE handle : modules.All())
        if (ModuleHasName(*modules.Find(handle), name))
            return handle;
    return 0;
}

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
    desktop::Module* found = Desktop::The().Modules().Find(module);
    if (!found)
        return 0;
    // Built-in modules have no file of their own: their code is the running executable's.
    std::filesystem::path file = found->path;
    if (file.empty()) {
        std::error_code error;
        file = std::filesystem::read_symlink("/proc/self/exe", error);
    }
    return desktop::CopyToBuffer(file.string(), buffer, size);
}

UINT SetErrorMode(UINT mode) {
    desktop::ModuleTable& modules = Desktop::The().Modules();
    UINT previous = modules.ErrorMode();
    modules.SetErrorMode(mode);
    return previous;
}

// Windows 3.x needed a thunk that loaded the instance's data segment before calling a callback.
// In one flat address space a procedure is callable as it is, so the instance is the procedure
// itself and there is nothing to free.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    return proc;
}

void FreeProcInstance(FARPROC) {}

// Module.h: modules: the running program's own and the shared libraries it loads.
#pragma once

#include "desktop/kernel/SharedLibrary.h"
#include "platform/Types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

class ResourceIndex;

struct Module {
    HINSTANCE handle = 0;
    std::string name;                   // module name, upper case ("PLENWICK", "USER", "CTL3D")
    std::filesystem::path path;         // file it came from; empty for built-in modules
    std::span<const uint8_t> resources; // the module's compiled resources (.res layout)
    std::shared_ptr<ResourceIndex> resource_index; // parsed lazily from resources
    SharedLibrary library; // the loaded shared object; closed for built-in modules
    int usage = 0;         // LoadLibrary count of a shared library; it is unloaded at 0
};

class ModuleTable {
  public:
    // Called with a file's name where Windows would show its critical-error box for a file that
    // cannot be opened (see ShowOpenFileErrorBox).
    using OpenFileErrorBox = std::function<void(const std::string& file_name)>;

    // Adds a module (the program's own, or a built-in one such as USER) and returns its handle.
    HINSTANCE Add(HINSTANCE handle, std::string name, std::span<const uint8_t> resources);
    // Adds a loaded shared library under module.handle.
    HINSTANCE Add(Module module);
    Module* Find(HINSTANCE handle);
    // By module name, without regard to case.
    Module* FindByName(const std::string& name);
    // Removes a module; a shared library goes with it.
    void Remove(HINSTANCE handle);
    std::vector<HINSTANCE> All() const;

    // SetErrorMode's flags (SEM_...). One program runs on a desktop, so it is kept here rather
    // than per task.
    UINT ErrorMode() const { return m_error_mode; }
    void SetErrorMode(UINT mode) { m_error_mode = mode; }
    const OpenFileErrorBox& OpenFileErrorBoxHook() const { return m_open_file_error_box; }
    void SetOpenFileErrorBoxHook(OpenFileErrorBox hook) { m_open_file_error_box = std::move(hook); }

  private:
    std::unordered_map<HINSTANCE, Module> m_modules; // destroying a module unloads its library
    UINT m_error_mode = 0;
    OpenFileErrorBox m_open_file_error_box; // empty: no box can be shown yet
};

} // namespace desktop

// Module.h: modules: the running program's own and the shared libraries it loads.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <filesystem>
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
    void* library = nullptr;                       // dlopen handle of a shared library
    int usage = 0;                                 // LoadLibrary count
};

class ModuleTable {
  public:
    // Adds a module (the program's own, or a built-in one such as USER) and returns its handle.
    HINSTANCE Add(HINSTANCE handle, std::string name, std::span<const uint8_t> resources);
    Module* Find(HINSTANCE handle);
    Module* FindByName(const std::string& name);
    void Remove(HINSTANCE handle);
    std::vector<HINSTANCE> All() const;

  private:
    std::unordered_map<HINSTANCE, Module> m_modules;
};

} // namespace desktop

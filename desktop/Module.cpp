// Module.cpp: the table of loaded modules.
#include "desktop/Module.h"

namespace desktop {

HINSTANCE Modules::add(HINSTANCE handle, std::string name, std::span<const uint8_t> resources) {
    Module module;
    module.handle = handle;
    module.name = std::move(name);
    module.resources = resources;
    m_modules[handle] = std::move(module);
    return handle;
}

Module* Modules::find(HINSTANCE handle) {
    auto it = m_modules.find(handle);
    return it == m_modules.end() ? nullptr : &it->second;
}

Module* Modules::find_by_name(const std::string& name) {
    for (auto& [handle, module] : m_modules)
        if (module.name == name)
            return &module;
    return nullptr;
}

void Modules::remove(HINSTANCE handle) { m_modules.erase(handle); }

std::vector<HINSTANCE> Modules::all() const {
    std::vector<HINSTANCE> result;
    for (const auto& [handle, module] : m_modules)
        result.push_back(handle);
    return result;
}

} // namespace desktop

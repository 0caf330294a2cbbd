// Module.cpp: the table of loaded modules.
#include "desktop/kernel/Module.h"

#include "desktop/kernel/Text.h"

namespace desktop {

HINSTANCE ModuleTable::Add(HINSTANCE handle, std::string name, std::span<const uint8_t> resources) {
    Module module;
    module.handle = handle;
    module.name = std::move(name);
    module.resources = resources;
    m_modules[handle] = std::move(module);
    return handle;
}

HINSTANCE ModuleTable::Add(Module module) {
    HINSTANCE handle = module.handle;
    m_modules[handle] = std::move(module);
    return handle;
}

Module* ModuleTable::Find(HINSTANCE handle) {
    auto it = m_modules.find(handle);
    return it == m_modules.end() ? nullptr : &it->second;
}

Module* ModuleTable::FindByName(const std::string& name) {
    for (auto& [handle, module] : m_modules)
        if (EqualNoCase(module.name, name))
            return &module;
    return nullptr;
}

void ModuleTable::Remove(HINSTANCE handle) {
    m_modules.erase(handle);
}

std::vector<HINSTANCE> ModuleTable::All() const {
    std::vector<HINSTANCE> result;
    for (const auto& [handle, module] : m_modules)
        result.push_back(handle);
    return result;
}

} // namespace desktop

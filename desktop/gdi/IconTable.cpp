// IconTable.cpp: the table of icons.
#include "desktop/HandleTable.h"
#include "desktop/gdi/Icons.h"

#include <algorithm>

namespace desktop {

// Stores icons under handles drawn from the common HandleTable, and keeps system icons' handles
// under their resource numbers in a second map. A failed allocation yields 0 and stores nothing.
HICON IconTable::Add(HandleTable& handles, IconObject icon) {
    HICON handle = handles.Allocate(HandleKind::Icon);
    if (handle != 0)
        m_icons.emplace(handle, std::move(icon));
    return handle;
}

void IconTable::Remove(HandleTable& handles, HICON handle) {
    // Only a handle that had an icon here is released, so a repeated or foreign one changes
    // nothing.
    if (m_icons.erase(handle) > 0)
        handles.Release(handle);
}

IconObject* IconTable::Find(HICON handle) {
    auto it = m_icons.find(handle);
    return it == m_icons.end() ? nullptr : &it->second;
}

size_t IconTable::CountMade() const {
    return static_cast<size_t>(std::count_if(
        m_icons.begin(), m_icons.end(), [](const auto& entry) { return !entry.second.shared; }));
}

HICON IconTable::System(int id) const {
    auto it = m_system.find(id);
    return it == m_system.end() ? 0 : it->second;
}

} // namespace desktop

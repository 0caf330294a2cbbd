// GdiObjects.cpp: the table of drawing objects.
#include "desktop/gdi/GdiObjects.h"

#include "desktop/HandleTable.h"

#include <algorithm>

namespace desktop {

HGDIOBJ GdiObjectTable::Add(HandleTable& handles, GdiObject object, bool stock) {
    HGDIOBJ handle = handles.Allocate(HandleKind::Gdi);
    if (handle == 0)
        return 0;
    m_objects.emplace(handle, Entry{std::move(object), stock});
    return handle;
}

void GdiObjectTable::Remove(HandleTable& handles, HGDIOBJ handle) {
    if (m_objects.erase(handle) > 0)
        handles.Release(handle);
}

GdiObject* GdiObjectTable::Find(HGDIOBJ handle) {
    auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : &it->second.object;
}

bool GdiObjectTable::IsStock(HGDIOBJ handle) const {
    auto it = m_objects.find(handle);
    return it != m_objects.end() && it->second.stock;
}

size_t GdiObjectTable::CountMade() const {
    return static_cast<size_t>(std::count_if(
        m_objects.begin(), m_objects.end(), [](const auto& entry) { return !entry.second.stock; }));
}

} // namespace desktop

// HandleTable.cpp: allocation of 16-bit handles.
#include "desktop/HandleTable.h"

namespace desktop {

// Values below 0x20 are kept out of use: 1 is HWND_BOTTOM and small numbers are the error codes
// of LoadLibrary and ShellExecute. 0xFFFE and 0xFFFF are HWND_NOTOPMOST and HWND_TOPMOST.
constexpr HANDLE first_handle = 0x20;
constexpr HANDLE last_handle = 0xFFFD;

HandleTable::HandleTable() {
    for (unsigned value = first_handle; value <= last_handle; value += 2)
        m_free.push_back(static_cast<HANDLE>(value));
    // Odd values come after the even ones: handles look like the even offsets of the originals.
    for (unsigned value = first_handle + 1; value <= last_handle; value += 2)
        m_free.push_back(static_cast<HANDLE>(value));
}

HANDLE HandleTable::Allocate(HandleKind kind) {
    if (m_free.empty())
        return 0;
    HANDLE handle = m_free.front();
    m_free.pop_front();
    m_kinds[handle] = kind;
    return handle;
}

void HandleTable::Release(HANDLE handle) {
    if (handle == 0 || m_kinds[handle] == HandleKind::Free)
        return;
    m_kinds[handle] = HandleKind::Free;
    m_free.push_back(handle);
}

} // namespace desktop

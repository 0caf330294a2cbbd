// HandleTable.cpp: allocation of 16-bit handles.
#include "desktop/HandleTable.h"

namespace desktop {

// Values below 0x20 are kept out of use: 1 is HWND_BOTTOM and small numbers are the error codes
// of LoadLibrary and ShellExecute. 0xFFFE and 0xFFFF are HWND_NOTOPMOST and HWND_TOPMOST.
constexpr HANDLE first_handle = 0x20;
constexpr HANDLE last_handle = 0xFFFD;

constexpr unsigned even_count = (last_handle - first_handle) / 2 + 1;
constexpr unsigned fresh_count = last_handle - first_handle + 1;

HandleTable::HandleTable() = default;

// Never-used values come first, the even ones before the odd (handles look like the even
// offsets of the originals); released values follow, in the order they were released.
HANDLE HandleTable::Allocate(HandleKind kind) {
    HANDLE handle = 0;
    if (m_fresh < fresh_count) {
        unsigned n = m_fresh++;
        handle = static_cast<HANDLE>(n < even_count ? first_handle + 2 * n
                                                    : first_handle + 1 + 2 * (n - even_count));
    } else if (!m_released.empty()) {
        handle = m_released.front();
        m_released.pop_front();
    } else {
        return 0;
    }
    m_kinds[handle] = kind;
    return handle;
}

void HandleTable::Release(HANDLE handle) {
    if (handle == 0 || m_kinds[handle] == HandleKind::Free)
        return;
    m_kinds[handle] = HandleKind::Free;
    m_released.push_back(handle);
}

} // namespace desktop

// HandleTable.h: hands out the 16-bit handles of every kind of object the window system makes.
#pragma once

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <deque>

namespace desktop {

enum class HandleKind : uint8_t { Free, Window, Task, Module, Menu, Gdi, Icon, Cursor };

class HandleTable {
  public:
    HandleTable();
    // A fresh handle of the given kind; 0 when all are in use. Freed handles are reused only
    // after every other free handle, so a stale handle stays invalid as long as possible.
    HANDLE Allocate(HandleKind kind);
    void Release(HANDLE handle);
    HandleKind KindOf(HANDLE handle) const { return m_kinds[handle]; }
    bool Is(HANDLE handle, HandleKind kind) const { return handle != 0 && m_kinds[handle] == kind; }

  private:
    std::array<HandleKind, 0x10000> m_kinds{}; // kind of each handle value; Free when unused
    unsigned m_fresh = 0;                      // how many never-used values were handed out
    std::deque<HANDLE> m_released;             // values released since, oldest first
};

} // namespace desktop

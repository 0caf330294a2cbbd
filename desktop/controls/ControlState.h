// ControlState.h: where a control keeps its state: in its own window's extra bytes.
//
// The state goes with the window whatever ends it (DestroyWindow, or the desktop itself), as the
// controls of Windows 3.x kept theirs in memory that their window owned. Each control's record
// opens with a tag, so that a window of another class is never taken for one; variable data
// (the items of a list box) follows the record in the same bytes.
#pragma once

#include "desktop/Desktop.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace desktop {

// The bytes of a window after its extra words; nullptr when the window is gone.
inline std::vector<uint8_t>* ExtraBytesOf(HWND hwnd) {
    if (!Desktop::Exists())
        return nullptr;
    Window* w = Desktop::The().Windows().Find(hwnd);
    return w ? &w->extra : nullptr;
}

// Room in the extra bytes for a state record, rounded up so that what follows stays aligned.
template <class T> constexpr int16_t StateBytes() {
    return static_cast<int16_t>((sizeof(T) + 7) / 8 * 8);
}

// The control's state record, or nullptr when the window is gone or is not this kind of
// control. The pointer lives until the window's bytes change size or the window goes: fetch it
// again after sending a message or adding items.
template <class T> T* StateOf(HWND hwnd) {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);
    std::vector<uint8_t>* bytes = ExtraBytesOf(hwnd);
    if (!bytes || bytes->size() < sizeof(T))
        return nullptr;
    uint32_t tag;
    std::memcpy(&tag, bytes->data(), sizeof tag);
    if (tag != T::tag_value)
        return nullptr;
    return std::launder(reinterpret_cast<T*>(bytes->data()));
}

// Makes a fresh record at creation (WM_NCCREATE); nullptr when the window has too few bytes.
template <class T> T* CreateState(HWND hwnd) {
    std::vector<uint8_t>* bytes = ExtraBytesOf(hwnd);
    if (!bytes || bytes->size() < sizeof(T))
        return nullptr;
    T* state = std::construct_at(reinterpret_cast<T*>(bytes->data()));
    state->tag = T::tag_value;
    return state;
}

} // namespace desktop

// OutsideIcons.h: the icons of outside windows, asked of their system only when something shows
// one (a line of a task list), kept while the window lives and destroyed with it.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace desktop {

class Desktop;

// An outside window's icon as its system gives it: outside_icon_side x outside_icon_side words
// 0xAARRGGBB, rows top first; a pixel shows where its alpha is at least half, elsewhere the icon
// is transparent.
constexpr int outside_icon_side = 32;
using OutsideIconPixels = std::vector<uint32_t>;
// The icon of an outside window (by its id in that system); nothing when it has none, or when it
// went away.
using OutsideIconSource = std::function<std::optional<OutsideIconPixels>(uint32_t id)>;

class OutsideIcons {
  public:
    void SetSource(OutsideIconSource source) { m_source = std::move(source); }

    // The window's icon; asked of the source once, the first time. 0: it has none (the caller
    // draws the system's).
    HICON IconOf(Desktop& desktop, uint32_t id);
    // Destroys the window's icon, if it was asked for: a window that is gone, or whose icon
    // changed and is to be asked for again.
    void Drop(Desktop& desktop, uint32_t id);

  private:
    OutsideIconSource m_source;
    std::unordered_map<uint32_t, HICON> m_icons; // asked for already, by id; 0: none
};

} // namespace desktop

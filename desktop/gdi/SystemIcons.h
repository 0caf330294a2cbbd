// SystemIcons.h: the pictures of the system's own icons, drawn by this GDI.
#pragma once

#include "desktop/gdi/Icons.h"

#include <optional>

namespace desktop {

// The OEM icon that stands for a window without an icon of its own.
constexpr int OEM_WINDOW_ICON = 32647;

// IDI_APPLICATION (32512), IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK (32516) and
// OEM_WINDOW_ICON; nothing for another number.
std::optional<IconObject> SystemIconPicture(int id);

} // namespace desktop

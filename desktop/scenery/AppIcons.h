// AppIcons.h: the built-in pictures that simulated applications use as icons, by name.
#pragma once

#include "desktop/gdi/Icons.h"

#include <optional>
#include <string_view>

namespace desktop {

// 32 x 32 icons drawn by code: "notepad", "clock", "cabinet" (a file manager), "paint", "cards",
// "calculator", "write", "dos" and "generic"; nothing for another name. The icon is shared: it
// belongs to the system and DestroyIcon leaves it alone.
std::optional<IconObject> AppIconPicture(std::string_view name);

} // namespace desktop

// ComposedScreen.h: the screen of a rootless desktop as its windows' surfaces make it up, for
// pictures of a run without a display and for tests.
#pragma once

#include "desktop/gdi/Framebuffer.h"

#include <filesystem>

namespace desktop {

class Desktop;

// The shown top-level windows' surfaces put on the screen back to front, each less its
// see-through parts, on the desktop's background colour. On a built-in desktop: its screen.
Framebuffer ComposedScreen(Desktop& desktop);
// The screen as a PNG file, composed on a rootless desktop; false when it cannot be written.
bool SaveScreenPng(Desktop& desktop, const std::filesystem::path& path);

} // namespace desktop

// PngFile.h: framebuffers saved as PNG files and read back from them (libpng).
#pragma once

#include "desktop/gdi/Framebuffer.h"

#include <filesystem>
#include <optional>

namespace desktop {

// Writes an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const Framebuffer& image, const std::filesystem::path& path);
// Reads any PNG as RGB (alpha is dropped); nothing when it is missing or not a PNG.
std::optional<Framebuffer> ReadPng(const std::filesystem::path& path);

} // namespace desktop

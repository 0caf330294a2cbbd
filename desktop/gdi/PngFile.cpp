// PngFile.cpp: PNG output and input through libpng's simplified interface.
#include "desktop/gdi/PngFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>

namespace desktop {

namespace {

// Moves framebuffers to and from PNG through a buffer of three bytes per pixel, red first, without
// row padding. Writing fills the buffer before opening the file; reading has libpng parse the
// header first, since the buffer's size depends on it. The closer shuts the output file on each
// return after it was opened.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

} // namespace

bool WritePng(const Framebuffer& image, const std::filesystem::path& path) {
    if (image.Width() == 0 || image.Height() == 0)
        return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(image.Width()) * image.Height() * 3);
    size_t at = 0;
    for (uint32_t pixel : image.Pixels()) {
        rgb[at++] = static_cast<uint8_t>(pixel >> 16);
        rgb[at++] = static_cast<uint8_t>(pixel >> 8);
        rgb[at++] = static_cast<uint8_t>(pixel);
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_image png;
    // libpng wants the structure zeroed, with only the version set, before its first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_RGB;
    // The last 0 is the row stride, which tells libpng that rows follow one another unpadded.
    int ok = png_image_write_to_stdio(&png, file.get(), 0, rgb.data(), 0, nullptr);
    png_image_free(&png);
    if (!ok)
        return false;
    // A full disk shows only when the buffered bytes are flushed.
    return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

std::optional<Framebuffer> ReadPng(const std::filesystem::path& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format just set. The zero fill matters too: given no
    // background colour, libpng composites transparent pixels onto the buffer's contents, so they
    // come out black.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    Framebuffer image(static_cast<int>(png.width), static_cast<int>(png.height), false);
    size_t at = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x, at += 3)
            image.SetRaw(x, y,
                         (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2]);
    return image;
}

} // namespace desktop

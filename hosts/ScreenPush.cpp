// ScreenPush.cpp: finding the changed parts of the screen and sending them with PutImage.
#include "hosts/ScreenPush.h"

#include <algorithm>
#include <cstring>

namespace hosts {

using desktop::Box;

constexpr int tile_width = 32;
constexpr int band_height = 16;

static bool TileDiffers(const desktop::Framebuffer& screen, const std::vector<uint32_t>& last,
                        int left, int top, int right, int bottom) {
    size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    for (int y = top; y < bottom; ++y) {
        size_t at = static_cast<size_t>(y) * screen.Width() + left;
        if (std::memcmp(screen.Row(y) + left, last.data() + at, bytes) != 0)
            return true;
    }
    return false;
}

std::vector<Box> ChangedAreas(const desktop::Framebuffer& screen,
                              const std::vector<uint32_t>& last) {
    const int width = screen.Width(), height = screen.Height();
    if (last.size() != screen.Pixels().size())
        return {screen.Bounds()};
    std::vector<Box> areas;
    for (int top = 0; top < height; top += band_height) {
        int bottom = std::min(top + band_height, height);
        for (int left = 0; left < width; left += tile_width) {
            int right = std::min(left + tile_width, width);
            if (!TileDiffers(screen, last, left, top, right, bottom))
                continue;
            if (!areas.empty() && areas.back().top == top && areas.back().right == left)
                areas.back().right = right; // joins the changed tile to its left
            else
                areas.push_back({left, top, right, bottom});
        }
    }
    return areas;
}

size_t ScreenPush::PushChanges(const desktop::Framebuffer& screen) {
    size_t sent = 0;
    for (const Box& box : ChangedAreas(screen, m_last))
        sent += Send(screen, box);
    return sent;
}

size_t ScreenPush::PushArea(const desktop::Framebuffer& screen, const Box& area) {
    Box box = area.Intersected(screen.Bounds());
    if (box.Empty())
        return 0;
    return Send(screen, box);
}

static uint32_t SwapBytes(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

// Sends the box in requests of at most request_bytes, and records the pixels as pushed. Rows
// that span the whole screen go straight from it when no bytes need swapping; others go through
// a buffer of one request. The number of pixels sent.
size_t ScreenPush::Send(const desktop::Framebuffer& screen, const Box& box) {
    const size_t pixels = screen.Pixels().size();
    if (m_last.size() != pixels) {
        // What the server has is not known: the whole screen goes.
        if (box != screen.Bounds())
            return Send(screen, screen.Bounds());
        // The copy of what was pushed is made from the second push of a screen of this size
        // on: it costs as much fresh memory as the screen itself, the first push of a window
        // waits for none, and a window that is only shown never needs it.
        if (m_unkept == pixels)
            m_last.assign(pixels, 0);
        m_unkept = pixels;
    }
    const bool keep = m_last.size() == pixels;
    const int width = box.right - box.left;
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    constexpr size_t header_bytes = 24; // of a PutImage request
    size_t max_bytes = static_cast<size_t>(xcb_get_maximum_request_length(m_target.connection)) * 4;
    size_t bytes = std::min(max_bytes - header_bytes, request_bytes);
    int rows_per_request = static_cast<int>(std::max<size_t>(1, bytes / row_bytes));
    const bool direct = width == screen.Width() && !m_target.swap_bytes;
    for (int top = box.top; top < box.bottom; top += rows_per_request) {
        int rows = std::min(rows_per_request, box.bottom - top);
        if (!direct)
            m_buffer.resize(static_cast<size_t>(width) * rows);
        for (int y = 0; y < rows; ++y) {
            const uint32_t* source = screen.Row(top + y) + box.left;
            if (keep)
                std::copy(source, source + width,
                          m_last.data() + static_cast<size_t>(top + y) * screen.Width() + box.left);
            if (direct)
                continue;
            uint32_t* out = m_buffer.data() + static_cast<size_t>(y) * width;
            if (m_target.swap_bytes)
                std::transform(source, source + width, out, SwapBytes);
            else
                std::copy(source, source + width, out);
        }
        const uint32_t* pixels = direct ? screen.Row(top) : m_buffer.data();
        xcb_put_image(m_target.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_target.window, m_target.gc,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(rows),
                      static_cast<int16_t>(box.left), static_cast<int16_t>(top), 0, m_target.depth,
                      static_cast<uint32_t>(row_bytes * rows),
                      reinterpret_cast<const uint8_t*>(pixels));
    }
    return static_cast<size_t>(width) * (box.bottom - box.top);
}

} // namespace hosts

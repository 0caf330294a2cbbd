// ScreenPush.h: putting the desktop's screen into the X window: only the parts that changed
// since the last push, found by comparing the screen with a copy of what was pushed.
#pragma once

#include "desktop/gdi/Framebuffer.h"
#include "desktop/gdi/Region.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace hosts {

// The parts of the screen that differ from the last pushed frame (same size, rows top first):
// tiles of 32 × 16 pixels compared row by row, the changed tiles of each band of 16 rows joined
// into boxes where they touch.
std::vector<desktop::Box> ChangedAreas(const desktop::Framebuffer& screen,
                                       const std::vector<uint32_t>& last);

class ScreenPush {
  public:
    // Where the pixels go: a window of depth 24 whose server takes 32-bit pixels; swap_bytes
    // when the server wants the bytes of a pixel in the other order than this machine has.
    struct Target {
        xcb_connection_t* connection = nullptr;
        xcb_drawable_t window = 0;
        xcb_gcontext_t gc = 0;
        uint8_t depth = 24;
        bool swap_bytes = false;
    };
    explicit ScreenPush(Target target) : m_target(target) {}

    // Sends what changed since the last push, everything the first two times; returns the
    // number of pixels sent.
    size_t PushChanges(const desktop::Framebuffer& screen);
    // Sends an area whatever changed: the server lost it (Expose). The whole screen when what
    // the server has is not known; returns the number of pixels sent.
    size_t PushArea(const desktop::Framebuffer& screen, const desktop::Box& area);

    // The largest image request: big enough that the requests' headers cost nothing, small
    // enough that the buffer for one stays small.
    static constexpr size_t request_bytes = 64 * 1024;

  private:
    size_t Send(const desktop::Framebuffer& screen, const desktop::Box& box);

    Target m_target;
    std::vector<uint32_t> m_last;   // the screen as last pushed; empty before the second push
    size_t m_unkept = 0;            // the size of a screen pushed whole and not kept
    std::vector<uint32_t> m_buffer; // the pixels of one request, when they cannot go as they are
};

} // namespace hosts

// XcbConnection.cpp: opening a display and interning atoms.
#include "hosts/XcbConnection.h"

#include <bit>
#include <cstring>
#include <sys/socket.h>

namespace hosts {

std::unique_ptr<XcbConnection> XcbConnection::Open(const std::string& display_name,
                                                   std::string& why) {
    int screen_number = 0;
    xcb_connection_t* c =
        xcb_connect(display_name.empty() ? nullptr : display_name.c_str(), &screen_number);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        const char* env = std::getenv("DISPLAY");
        std::string name = !display_name.empty() ? display_name : env && *env ? env : "";
        why = name.empty() ? "no X display: DISPLAY is not set"
                           : "cannot open the X display '" + name + "'";
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0) {
        xcb_disconnect(c);
        why = "the X display has no screen " + std::to_string(screen_number);
        return nullptr;
    }
    // Room for a whole batch of requests (those about hundreds of windows, or an image) in the
    // socket, so that sending it never waits for the server to take the first of them: the
    // program goes on with other work while the server answers. The kernel's default lets a
    // quarter of 208 KiB be on the way. A refusal leaves that default, which works as well.
    int send_buffer = 1 << 20;
    setsockopt(xcb_get_file_descriptor(c), SOL_SOCKET, SO_SNDBUF, &send_buffer, sizeof send_buffer);
    // Asked now, the largest request size comes back with the first replies the host waits
    // for anyway, instead of costing a round trip of its own at the first image.
    xcb_prefetch_maximum_request_length(c);
    return std::make_unique<XcbConnection>(c, it.data, screen_number);
}

XcbConnection::~XcbConnection() {
    xcb_disconnect(m_connection);
}

xcb_atom_t XcbConnection::Atom(const char* name) const {
    xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, XcbFree> reply(
        xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool XcbConnection::CheckTrueColour(bool& swap_bytes, std::string& why) const {
    const xcb_setup_t* setup = Setup();
    xcb_screen_t* screen = Screen();
    bool pixels_of_32 = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it))
        if (it.data->depth == 24 && it.data->bits_per_pixel == 32)
            pixels_of_32 = true;
    bool true_colour = false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem > 0; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual &&
                v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF)
                true_colour = true;
    if (screen->root_depth != 24 || !pixels_of_32 || !true_colour) {
        why = "the X display does not show 24-bit true colour";
        return false;
    }
    bool server_lsb = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    swap_bytes = server_lsb != (std::endian::native == std::endian::little);
    return true;
}

} // namespace hosts

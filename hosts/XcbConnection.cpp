// XcbConnection.cpp: opening a display and interning atoms.
#include "hosts/XcbConnection.h"

#include <cstring>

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
    return std::make_unique<XcbConnection>(c, it.data);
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

} // namespace hosts

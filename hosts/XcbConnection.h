// XcbConnection.h: a connection to an X display: the screen, atoms and the events that arrive.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace hosts {

// Events and replies from xcb are malloc'ed; they go back with free.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
using XcbEvent = std::unique_ptr<xcb_generic_event_t, XcbFree>;

class XcbConnection {
  public:
    // Connects to the display named (DISPLAY when empty); nothing, with why set, when no display
    // can be reached.
    static std::unique_ptr<XcbConnection> Open(const std::string& display_name, std::string& why);
    // Takes over an open connection and its screen (of that number).
    XcbConnection(xcb_connection_t* connection, xcb_screen_t* screen, int screen_number = 0)
        : m_connection(connection), m_screen(screen), m_screen_number(screen_number) {}
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* Get() const { return m_connection; }
    const xcb_setup_t* Setup() const { return xcb_get_setup(m_connection); }
    xcb_screen_t* Screen() const { return m_screen; }
    int ScreenNumber() const { return m_screen_number; }
    // The desktop's pixels are 0x00RRGGBB words: the display must take the same as 32-bit
    // pixels of depth 24. Sets swap_bytes when its byte order differs from this machine's; false,
    // with why set, when the display cannot.
    bool CheckTrueColour(bool& swap_bytes, std::string& why) const;
    // The atom of a name, made when the display does not know it yet; XCB_ATOM_NONE on failure.
    xcb_atom_t Atom(const char* name) const;
    // The connection is gone (the display closed, or a request the server could not take).
    bool Broken() const { return xcb_connection_has_error(m_connection) != 0; }

    // An event that has arrived already, or nothing.
    XcbEvent Poll() const { return XcbEvent(xcb_poll_for_event(m_connection)); }
    // Blocks until an event arrives; nothing when the connection broke.
    XcbEvent Wait() const { return XcbEvent(xcb_wait_for_event(m_connection)); }
    void Flush() const { xcb_flush(m_connection); }

  private:
    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen; // the default screen, owned by the setup
    int m_screen_number;
};

} // namespace hosts

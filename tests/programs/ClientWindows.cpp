// ClientWindows.cpp: an X client that tests start to have application windows on a real display,
// each as the test describes it, one window a line of the file named (or of standard input):
//
//   window "Title" at=10,20,300,200 class=notes icons=16,32,48 transient-for=1 refuse-close
//          pid=none|false latin1 machine=elsewhere iconic no-delete icon-pixmap=48
//
// (one line each). "Title" is UTF-8: it becomes _NET_WM_NAME, and WM_NAME in Latin-1 ('?' for
// what Latin-1 cannot hold); with latin1 only WM_NAME is set. icons: _NET_WM_ICON images of
// these sizes (N for N x N, or WxH), each in a colour of its own (red, green, blue in turn, or
// the one given after @ as RRGGBB: icons=16@ff0000,64x48@ffff00); icons=bad: one whose size
// claims more than it holds. icon-pixmap=N: a WM_HINTS icon pixmap of N x N of the screen's
// depth in the colour c000c0, its mask hiding its left quarter; icon-pixmap=bad: a pixmap that
// does not exist. transient-for: the number of an earlier line (from 1). pid: _NET_WM_PID is this
// process's unless none (absent) or false (2, as sandboxed programs say). machine:
// WM_CLIENT_MACHINE (default: this host's name). iconic: asks to start minimised. no-delete: no
// WM_DELETE_WINDOW in WM_PROTOCOLS. refuse-close: a WM_DELETE_WINDOW is refused.
//
// Once every window is mapped (or has its WM_STATE, for iconic ones) it prints "ready" and the
// windows' ids in hexadecimal; then "closed ID" or "refused ID" for each WM_DELETE_WINDOW. It
// ends when its last window is closed. With --churn it makes and destroys windows as fast as the
// server takes them until it is killed, printing nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr uint32_t pixmap_colour = 0xC000C0;

struct IconSize {
    uint32_t width, height;
    std::optional<uint32_t> colour; // 0xRRGGBB; none: red, green, blue in turn
};

struct Description {
    std::string title = "Client";
    int x = 0, y = 0, width = 200, height = 150;
    std::string class_name = "client";
    std::vector<IconSize> icons;
    bool bad_icon = false;
    int icon_pixmap = 0;   // its side; -1: a pixmap that does not exist
    int transient_for = 0; // a line number, from 1
    bool refuse_close = false;
    std::string pid = "real";
    bool latin1 = false;
    std::string machine;
    bool iconic = false;
    bool delete_protocol = true;
};

std::optional<Description> Parse(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word != "window")
        return std::nullopt;
    Description d;
    in >> std::ws;
    if (in.peek() == '"') {
        in.get();
        std::getline(in, d.title, '"');
    }
    while (in >> word) {
        std::string key = word.substr(0, word.find('='));
        std::string value = word.find('=') == std::string::npos ? "" : word.substr(key.size() + 1);
        if (key == "at") {
            if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &d.x, &d.y, &d.width, &d.height) != 4)
                return std::nullopt;
        } else if (key == "class") {
            d.class_name = value;
        } else if (key == "icons" && value == "bad") {
            d.bad_icon = true;
        } else if (key == "icons") {
            std::istringstream sizes(value);
            for (std::string size; std::getline(sizes, size, ',');) {
                IconSize icon{0, 0, std::nullopt};
                unsigned colour = 0;
                if (size.find('@') != std::string::npos &&
                    std::sscanf(size.substr(size.find('@') + 1).c_str(), "%x", &colour) == 1)
                    icon.colour = colour;
                if (std::sscanf(size.c_str(), "%ux%u", &icon.width, &icon.height) != 2)
                    icon.height = icon.width;
                d.icons.push_back(icon);
            }
        } else if (key == "icon-pixmap") {
            d.icon_pixmap = value == "bad" ? -1 : std::atoi(value.c_str());
        } else if (key == "transient-for") {
            d.transient_for = std::atoi(value.c_str());
        } else if (key == "refuse-close") {
            d.refuse_close = true;
        } else if (key == "pid") {
            d.pid = value;
        } else if (key == "latin1") {
            d.latin1 = true;
        } else if (key == "machine") {
            d.machine = value;
        } else if (key == "iconic") {
            d.iconic = true;
        } else if (key == "no-delete") {
            d.delete_protocol = false;
        } else {
            return std::nullopt;
        }
    }
    return d;
}

// UTF-8 to Latin-1, '?' for what it cannot hold.
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (length == 2 && i + 1 < utf8.size()) {
            unsigned code = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            out += code < 0x100 ? static_cast<char>(code) : '?';
        } else {
            out += length == 1 ? static_cast<char>(c) : '?';
        }
        i += length;
    }
    return out;
}

class Client {
  public:
    Client() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Client() { xcb_disconnect(m_c); }
    bool Ok() const { return !xcb_connection_has_error(m_c); }
    xcb_connection_t* Connection() { return m_c; }
    xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }

    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    void Set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint8_t format, const void* data,
             size_t count) {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, property, type, format,
                            static_cast<uint32_t>(count), data);
    }
    void SetText(xcb_window_t w, const char* property, const char* type, const std::string& text) {
        Set(w, Atom(property), Atom(type), 8, text.data(), text.size());
    }

    xcb_window_t Make(const Description& d, const std::vector<xcb_window_t>& made) {
        xcb_window_t w = xcb_generate_id(m_c);
        uint32_t values[] = {0xC0C0C0,
                             XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, Root(), static_cast<int16_t>(d.x),
                          static_cast<int16_t>(d.y), static_cast<uint16_t>(d.width),
                          static_cast<uint16_t>(d.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        if (!d.latin1)
            SetText(w, "_NET_WM_NAME", "UTF8_STRING", d.title);
        SetText(w, "WM_NAME", "STRING", Latin1(d.title));
        std::string wm_class = d.class_name + '\0' + d.class_name + '\0';
        SetText(w, "WM_CLASS", "STRING", wm_class);
        std::string machine = d.machine;
        if (machine.empty()) {
            char host[256] = "";
            gethostname(host, sizeof host - 1);
            machine = host;
        }
        SetText(w, "WM_CLIENT_MACHINE", "STRING", machine);
        if (d.pid != "none") {
            uint32_t pid = d.pid == "false" ? 2 : static_cast<uint32_t>(getpid());
            Set(w, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
        }
        std::vector<xcb_atom_t> protocols;
        if (d.delete_protocol)
            protocols.push_back(Atom("WM_DELETE_WINDOW"));
        Set(w, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, protocols.data(), protocols.size());
        // WM_HINTS: input, and the initial state (1 normal, 3 iconic); the icon pixmap and mask.
        uint32_t hints[9] = {1 | 2, 1, d.iconic ? 3u : 1u, 0, 0, 0, 0, 0, 0};
        if (d.icon_pixmap != 0) {
            hints[0] |= 4 | 32; // IconPixmapHint | IconMaskHint
            hints[3] =
                d.icon_pixmap > 0 ? IconPixmap(w, d.icon_pixmap, false) : xcb_generate_id(m_c);
            hints[7] = d.icon_pixmap > 0 ? IconPixmap(w, d.icon_pixmap, true) : hints[3];
        }
        Set(w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hints, 9);
        // WM_NORMAL_HINTS: the position and size are the user's (USPosition | USSize).
        uint32_t size_hints[18] = {1 | 2, static_cast<uint32_t>(d.x), static_cast<uint32_t>(d.y),
                                   static_cast<uint32_t>(d.width), static_cast<uint32_t>(d.height)};
        Set(w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, size_hints, 18);
        if (d.transient_for > 0 && static_cast<size_t>(d.transient_for) <= made.size())
            Set(w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, &made[d.transient_for - 1], 1);
        std::vector<uint32_t> icon;
        for (size_t i = 0; i < d.icons.size(); ++i) {
            const IconSize& size = d.icons[i];
            icon.push_back(size.width);
            icon.push_back(size.height);
            icon.insert(icon.end(), static_cast<size_t>(size.width) * size.height,
                        0xFF000000u | size.colour.value_or(0x00FF0000u >> (8 * (i % 3))));
        }
        if (d.bad_icon)
            icon = {64, 64, 0xFFFF0000u, 0xFFFF0000u}; // claims 64 × 64, holds two pixels
        if (!icon.empty())
            Set(w, Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32, icon.data(), icon.size());
        xcb_map_window(m_c, w);
        return w;
    }

  private:
    // A square pixmap for a window's icon, filled: in pixmap_colour at the screen's depth, or
    // the mask (depth 1) with its left quarter clear.
    xcb_pixmap_t IconPixmap(xcb_window_t w, int side, bool mask) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        xcb_pixmap_t pixmap = xcb_generate_id(m_c);
        xcb_create_pixmap(m_c, mask ? 1 : screen->root_depth, pixmap, w,
                          static_cast<uint16_t>(side), static_cast<uint16_t>(side));
        xcb_gcontext_t gc = xcb_generate_id(m_c);
        uint32_t shown = mask ? 1 : pixmap_colour;
        xcb_create_gc(m_c, gc, pixmap, XCB_GC_FOREGROUND, &shown);
        xcb_rectangle_t all{0, 0, static_cast<uint16_t>(side), static_cast<uint16_t>(side)};
        xcb_poly_fill_rectangle(m_c, pixmap, gc, 1, &all);
        if (mask) {
            uint32_t clear = 0;
            xcb_change_gc(m_c, gc, XCB_GC_FOREGROUND, &clear);
            xcb_rectangle_t quarter{0, 0, static_cast<uint16_t>(side / 4),
                                    static_cast<uint16_t>(side)};
            xcb_poly_fill_rectangle(m_c, pixmap, gc, 1, &quarter);
        }
        xcb_free_gc(m_c, gc);
        return pixmap;
    }

    xcb_connection_t* m_c;
};

int Churn(Client& client) {
    Description d;
    for (unsigned n = 0; client.Ok(); ++n) {
        d.title = "churn " + std::to_string(n);
        d.x = static_cast<int>(n % 400);
        xcb_window_t w = client.Make(d, {});
        xcb_destroy_window(client.Connection(), w);
        if (n % 16 == 0) // a round trip now and then, so that requests do not pile up unread
            std::free(xcb_get_input_focus_reply(client.Connection(),
                                                xcb_get_input_focus(client.Connection()), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(client.Connection()))
            std::free(e);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    Client client;
    if (!client.Ok()) {
        std::fprintf(stderr, "client-windows: cannot open the display\n");
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "--churn") == 0)
        return Churn(client);
    std::ifstream file;
    if (argc > 1)
        file.open(argv[1]);
    if (argc > 1 && !file) {
        std::fprintf(stderr, "client-windows: cannot read %s\n", argv[1]);
        return 2;
    }
    std::istream& in = argc > 1 ? static_cast<std::istream&>(file) : std::cin;
    std::vector<Description> descriptions;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto d = Parse(line);
        if (!d) {
            std::fprintf(stderr, "client-windows: cannot read '%s'\n", line.c_str());
            return 2;
        }
        descriptions.push_back(*d);
    }
    std::vector<xcb_window_t> windows;
    for (const Description& d : descriptions)
        windows.push_back(client.Make(d, windows));
    xcb_flush(client.Connection());

    xcb_atom_t wm_state = client.Atom("WM_STATE"), protocols = client.Atom("WM_PROTOCOLS"),
               delete_window = client.Atom("WM_DELETE_WINDOW");
    std::map<xcb_window_t, size_t> index;
    for (size_t i = 0; i < windows.size(); ++i)
        index[windows[i]] = i;
    std::vector<bool> ready(windows.size(), false);
    size_t waiting = windows.size(), open = windows.size();
    if (waiting == 0)
        return 0;
    while (xcb_generic_event_t* e = xcb_wait_for_event(client.Connection())) {
        uint8_t type = e->response_type & 0x7F;
        xcb_window_t w = 0;
        bool now_ready = false;
        if (type == XCB_MAP_NOTIFY) {
            w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            now_ready = true;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            w = p->window;
            now_ready = p->atom == wm_state && p->state == XCB_PROPERTY_NEW_VALUE;
        } else if (type == XCB_CLIENT_MESSAGE) {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == protocols && m->data.data32[0] == delete_window &&
                index.count(m->window)) {
                const Description& d = descriptions[index[m->window]];
                std::printf("%s 0x%x\n", d.refuse_close ? "refused" : "closed", m->window);
                std::fflush(stdout);
                if (!d.refuse_close) {
                    xcb_destroy_window(client.Connection(), m->window);
                    xcb_flush(client.Connection());
                    if (--open == 0) {
                        std::free(e);
                        return 0;
                    }
                }
            }
        }
        std::free(e);
        if (now_ready && index.count(w) && !ready[index[w]]) {
            ready[index[w]] = true;
            if (--waiting == 0) {
                std::printf("ready");
                for (xcb_window_t id : windows)
                    std::printf(" 0x%x", id);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    return client.Ok() ? 0 : 3;
}

// ClientList.cpp: reading the display's application windows, a round of requests at a time.
#include "hosts/x11/ClientList.h"

#include "hosts/x11/ClientTitle.h"
#include "hosts/x11/WindowManagerWatch.h"
#include "hosts/x11/X11Atoms.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace hosts::x11 {

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, XcbFree>;

using PropertyReply = Owned<xcb_get_property_reply_t>;

PropertyReply Take(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return PropertyReply(xcb_get_property_reply(c, cookie, nullptr));
}

xcb_get_property_cookie_t Ask(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                              xcb_atom_t type, uint32_t longs) {
    return xcb_get_property(c, 0, w, property, type, 0, longs);
}

// The 32-bit items of a property of format 32; empty when it is absent or of another format.
std::vector<uint32_t> Items(const PropertyReply& reply) {
    if (!reply || reply->format != 32 || reply->type == XCB_ATOM_NONE)
        return {};
    auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<uint32_t>(data, data + std::max(count, 0));
}

std::string_view Bytes(const PropertyReply& reply) {
    if (!reply || reply->format != 8 || reply->type == XCB_ATOM_NONE)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<size_t>(std::max(xcb_get_property_value_length(reply.get()), 0))};
}

bool Has(const std::vector<uint32_t>& atoms, xcb_atom_t atom) {
    return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// COMPOUND_TEXT as Latin-1: its escape sequences choose the character sets; characters of sets
// other than ASCII and the right half of Latin-1 become '?'.
std::string CompoundTextAsLatin1(std::string_view text) {
    std::string out;
    bool left_ascii = true, right_latin1 = true;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<uint8_t>(text[i]);
        if (c == 0x1B) {
            size_t end = i + 1;
            while (end < text.size() && static_cast<uint8_t>(text[end]) >= 0x20 &&
                   static_cast<uint8_t>(text[end]) <= 0x2F)
                ++end;
            std::string_view sequence = text.substr(i + 1, end - i);
            if (sequence.starts_with("(") || sequence.starts_with("$("))
                left_ascii = sequence == "(B";
            else if (!sequence.empty())
                right_latin1 = sequence == "-A";
            i = end;
            continue;
        }
        bool known = c < 0x80 ? (left_ascii || c < 0x21) : (right_latin1 || c < 0xA1);
        out += known ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string TitleOf(const PropertyReply& net_name, const PropertyReply& name,
                    const ClientAtoms& atoms) {
    if (net_name && net_name->type == atoms.utf8_string && !Bytes(net_name).empty())
        return TitleFromUtf8(Bytes(net_name));
    if (!name)
        return {};
    if (name->type == atoms.utf8_string)
        return TitleFromUtf8(Bytes(name));
    if (name->type == XCB_ATOM_STRING)
        return TitleFromLatin1(Bytes(name));
    return TitleFromLatin1(CompoundTextAsLatin1(Bytes(name)));
}

// WM_CLASS holds the instance and the class, each ended by a zero byte.
std::string ClassOf(const PropertyReply& wm_class) {
    std::string_view both = Bytes(wm_class);
    size_t end_of_instance = both.find('\0');
    if (end_of_instance == std::string_view::npos)
        return std::string(both);
    std::string_view cls = both.substr(end_of_instance + 1);
    return std::string(cls.substr(0, cls.find('\0')));
}

// The requests of one window, sent together.
struct WindowCookies {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
    xcb_query_tree_cookie_t tree;
    xcb_get_property_cookie_t net_name, name, wm_class, state, type, transient_for, wm_desktop;
};

WindowCookies AskAbout(xcb_connection_t* c, xcb_window_t root, xcb_window_t w,
                       const ClientAtoms& atoms) {
    constexpr uint32_t title_longs = 256; // 1,024 bytes: 255 characters of up to four bytes
    return {xcb_get_window_attributes(c, w),
            xcb_get_geometry(c, w),
            xcb_translate_coordinates(c, w, root, 0, 0),
            xcb_query_tree(c, w),
            Ask(c, w, atoms.net_wm_name, atoms.utf8_string, title_longs),
            Ask(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, title_longs),
            Ask(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 128),
            Ask(c, w, atoms.net_wm_state, XCB_ATOM_ATOM, 32),
            Ask(c, w, atoms.window_type, XCB_ATOM_ATOM, 32),
            Ask(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
            Ask(c, w, atoms.net_wm_desktop, XCB_ATOM_CARDINAL, 1)};
}

// A window as read, before it is placed in the stacking order; nothing when it went away or is
// not to be listed.
// managed: a window manager lists the window (or a task list withdrew it), so that it counts
// whether it is mapped or not; otherwise only mapped windows stand for applications. parent and
// viewable: the window's, as read.
std::optional<ClientWindow> Collect(xcb_connection_t* c, xcb_window_t w, WindowCookies& cookies,
                                    const ClientAtoms& atoms, bool managed, xcb_window_t& parent,
                                    bool& viewable) {
    Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, cookies.attributes, nullptr));
    Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, cookies.geometry, nullptr));
    Owned<xcb_translate_coordinates_reply_t> position(
        xcb_translate_coordinates_reply(c, cookies.position, nullptr));
    Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookies.tree, nullptr));
    PropertyReply net_name = Take(c, cookies.net_name), name = Take(c, cookies.name),
                  wm_class = Take(c, cookies.wm_class), state = Take(c, cookies.state),
                  type = Take(c, cookies.type), transient_for = Take(c, cookies.transient_for),
                  wm_desktop = Take(c, cookies.wm_desktop);
    if (!attributes || !geometry || !position || !tree)
        return std::nullopt; // gone while it was read
    viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (attributes->override_redirect || (!managed && !viewable))
        return std::nullopt;
    // Without a window manager the root's children are every client's windows, helpers too: an
    // application's window has a name or a class.
    auto present = [](const PropertyReply& p) { return p && p->type != XCB_ATOM_NONE; };
    if (!managed && (attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT ||
                     !(present(net_name) || present(name) || present(wm_class))))
        return std::nullopt;
    std::vector<uint32_t> states = Items(state), types = Items(type);
    if (Has(types, atoms.type_dock) || Has(types, atoms.type_desktop) ||
        Has(states, atoms.state_skip_taskbar) || Has(states, atoms.state_skip_pager))
        return std::nullopt;
    ClientWindow client;
    client.window = w;
    client.title = TitleOf(net_name, name, atoms);
    client.class_name = ClassOf(wm_class);
    client.client = {position->dst_x, position->dst_y, position->dst_x + geometry->width,
                     position->dst_y + geometry->height};
    client.rect = client.client;
    client.minimized = Has(states, atoms.state_hidden);
    client.above = Has(states, atoms.state_above);
    if (std::vector<uint32_t> owner = Items(transient_for); !owner.empty())
        client.transient_for = owner[0];
    if (std::vector<uint32_t> desk = Items(wm_desktop); !desk.empty())
        client.desktop_index = desk[0];
    parent = tree->parent;
    return client;
}

} // namespace

bool InternClientAtoms(const XcbConnection& x, ClientAtoms& atoms) {
    const std::array<std::pair<const char*, xcb_atom_t*>, 20> names{{
        {"_NET_CLIENT_LIST_STACKING", &atoms.client_list_stacking},
        {"_NET_CLIENT_LIST", &atoms.client_list},
        {"_NET_ACTIVE_WINDOW", &atoms.active_window},
        {"_NET_CURRENT_DESKTOP", &atoms.current_desktop},
        {"_NET_WM_NAME", &atoms.net_wm_name},
        {"UTF8_STRING", &atoms.utf8_string},
        {"_NET_WM_STATE", &atoms.net_wm_state},
        {"_NET_WM_STATE_HIDDEN", &atoms.state_hidden},
        {"_NET_WM_STATE_ABOVE", &atoms.state_above},
        {"_NET_WM_STATE_SKIP_TASKBAR", &atoms.state_skip_taskbar},
        {"_NET_WM_STATE_SKIP_PAGER", &atoms.state_skip_pager},
        {"_NET_WM_WINDOW_TYPE", &atoms.window_type},
        {"_NET_WM_WINDOW_TYPE_DOCK", &atoms.type_dock},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", &atoms.type_desktop},
        {"_NET_FRAME_EXTENTS", &atoms.frame_extents},
        {"_NET_WM_DESKTOP", &atoms.net_wm_desktop},
        {hidden_mark_name, &atoms.hidden_mark},
        {"_NET_WORKAREA", &atoms.workarea},
        {"_NET_SUPPORTING_WM_CHECK", &atoms.supporting_wm_check},
        {"WM_STATE", &atoms.wm_state},
    }};
    return InternEach(x, names);
}

desktop::Box ReadWorkArea(const XcbConnection& x, const ClientAtoms& atoms) {
    xcb_connection_t* c = x.Get();
    xcb_window_t root = x.Screen()->root;
    auto desktop_cookie = Ask(c, root, atoms.current_desktop, XCB_ATOM_CARDINAL, 1);
    auto area_cookie = Ask(c, root, atoms.workarea, XCB_ATOM_CARDINAL, 4 * 64);
    std::vector<uint32_t> current = Items(Take(c, desktop_cookie));
    // Four numbers (x, y, width, height) for each virtual desktop.
    std::vector<uint32_t> areas = Items(Take(c, area_cookie));
    size_t desk = current.empty() ? 0 : current[0];
    if (areas.size() < 4 * (desk + 1))
        return {};
    auto at = [&](size_t k) { return static_cast<int32_t>(areas[4 * desk + k]); };
    return {at(0), at(1), at(0) + at(2), at(1) + at(3)};
}

ClientSnapshot ReadClients(const XcbConnection& x, const ClientAtoms& atoms) {
    xcb_connection_t* c = x.Get();
    xcb_window_t root = x.Screen()->root;
    ClientSnapshot snapshot;

    // The root: the window manager's lists, the active window, and the real stacking order of
    // the frames (some window managers leave the stacking list in the order of mapping).
    auto stacking_cookie = Ask(c, root, atoms.client_list_stacking, XCB_ATOM_WINDOW, 65536);
    auto list_cookie = Ask(c, root, atoms.client_list, XCB_ATOM_WINDOW, 65536);
    auto active_cookie = Ask(c, root, atoms.active_window, XCB_ATOM_WINDOW, 1);
    auto desktop_cookie = Ask(c, root, atoms.current_desktop, XCB_ATOM_CARDINAL, 1);
    auto tree_cookie = xcb_query_tree(c, root);
    auto check_cookie = Ask(c, root, atoms.supporting_wm_check, XCB_ATOM_WINDOW, 1);
    std::vector<uint32_t> listed = Items(Take(c, stacking_cookie));
    std::vector<uint32_t> list = Items(Take(c, list_cookie));
    if (std::vector<uint32_t> active = Items(Take(c, active_cookie)); !active.empty())
        snapshot.active = active[0];
    if (std::vector<uint32_t> desk = Items(Take(c, desktop_cookie)); !desk.empty())
        snapshot.current_desktop = desk[0];
    Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, tree_cookie, nullptr));
    std::vector<xcb_window_t> top_level;
    if (tree)
        top_level.assign(xcb_query_tree_children(tree.get()),
                         xcb_query_tree_children(tree.get()) +
                             xcb_query_tree_children_length(tree.get()));
    // The lists of a window manager that ended stay on the root: they count only while it runs.
    snapshot.window_manager =
        ConfirmedCheckWindow(x, atoms.supporting_wm_check, Take(c, check_cookie).get()) != 0;
    if (!snapshot.window_manager)
        listed.clear();
    else if (listed.empty())
        listed = std::move(list);

    // Withdrawn windows that a task list marked: they are the root's children again.
    std::unordered_set<xcb_window_t> in_list(listed.begin(), listed.end());
    std::vector<xcb_window_t> candidates = snapshot.window_manager ? listed : top_level;
    std::unordered_map<xcb_window_t, std::vector<uint32_t>> marked; // with the frame they had
    std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> marks;
    for (xcb_window_t w : top_level)
        if (!in_list.count(w))
            marks.emplace_back(w, Ask(c, w, atoms.hidden_mark, XCB_ATOM_ANY, 9));
    for (auto& [w, cookie] : marks)
        if (PropertyReply mark = Take(c, cookie); mark && mark->type != XCB_ATOM_NONE) {
            marked.emplace(w, Items(mark));
            if (snapshot.window_manager)
                candidates.push_back(w);
        }

    std::vector<WindowCookies> cookies;
    cookies.reserve(candidates.size());
    for (xcb_window_t w : candidates)
        cookies.push_back(AskAbout(c, root, w, atoms));
    std::vector<ClientWindow> windows;
    std::vector<xcb_window_t> parents;
    for (size_t i = 0; i < candidates.size(); ++i) {
        xcb_window_t parent = root;
        bool viewable = false;
        auto mark = marked.find(candidates[i]);
        std::optional<ClientWindow> client =
            Collect(c, candidates[i], cookies[i], atoms,
                    snapshot.window_manager || mark != marked.end(), parent, viewable);
        if (!client)
            continue;
        // The frame a withdrawn window had, as the task list that hid it kept it. A window its
        // program mapped again is no longer withdrawn, whatever its mark says.
        if (mark != marked.end() && !viewable) {
            const std::vector<uint32_t>& m = mark->second;
            auto at = [&](size_t k) { return static_cast<int32_t>(m[k]); };
            if (m.size() >= 8) {
                client->rect = {at(0), at(1), at(2), at(3)};
                client->client = {at(4), at(5), at(6), at(7)};
            }
            client->withdrawn_as_icon = m.size() >= 9 && m[8] == mark_as_icon;
            client->minimized = client->minimized || client->withdrawn_as_icon;
            client->hidden_by_us = !client->withdrawn_as_icon;
        }
        windows.push_back(std::move(*client));
        parents.push_back(parent);
    }

    // Each client's frame: its ancestor among the root's children, a level of the tree a round.
    std::vector<xcb_window_t> frames(windows.size());
    for (size_t i = 0; i < windows.size(); ++i)
        frames[i] = parents[i] == root ? windows[i].window : parents[i];
    for (int level = 0; level < 8; ++level) {
        std::vector<std::pair<size_t, xcb_query_tree_cookie_t>> up;
        for (size_t i = 0; i < windows.size(); ++i)
            if (frames[i] != windows[i].window && parents[i] != root && parents[i] != 0)
                up.emplace_back(i, xcb_query_tree(c, frames[i]));
        if (up.empty())
            break;
        for (auto& [i, cookie] : up) {
            Owned<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookie, nullptr));
            parents[i] = reply ? reply->parent : 0;
            if (reply && reply->parent != root)
                frames[i] = reply->parent;
        }
    }
    std::vector<xcb_get_geometry_cookie_t> frame_geometry;
    for (size_t i = 0; i < windows.size(); ++i)
        frame_geometry.push_back(xcb_get_geometry(c, frames[i]));
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i].frame = frames[i];
        Owned<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, frame_geometry[i], nullptr));
        if (g && frames[i] != windows[i].window)
            windows[i].rect = {g->x, g->y, g->x + g->width + 2 * g->border_width,
                               g->y + g->height + 2 * g->border_width};
    }

    // The real stacking order: where each frame lies among the root's children.
    std::unordered_map<xcb_window_t, size_t> at;
    for (size_t i = 0; i < top_level.size(); ++i)
        at.emplace(top_level[i], i);
    std::stable_sort(windows.begin(), windows.end(),
                     [&](const ClientWindow& a, const ClientWindow& b) {
                         auto ai = at.find(a.frame), bi = at.find(b.frame);
                         size_t ap = ai == at.end() ? 0 : ai->second;
                         size_t bp = bi == at.end() ? 0 : bi->second;
                         return ap < bp;
                     });
    snapshot.windows = std::move(windows);
    return snapshot;
}

size_t KeepHandedOver(const XcbConnection& x, const ClientAtoms& atoms,
                      const ClientSnapshot& before, ClientSnapshot& now, bool changing_hands) {
    xcb_connection_t* c = x.Get();
    std::unordered_set<xcb_window_t> listed;
    for (const ClientWindow& w : now.windows)
        listed.insert(w.window);
    struct Left {
        const ClientWindow* window;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t state;
    };
    std::vector<Left> left;
    for (const ClientWindow& w : before.windows)
        if (!listed.count(w.window))
            left.push_back({&w, xcb_get_window_attributes(c, w.window),
                            Ask(c, w.window, atoms.wm_state, atoms.wm_state, 1)});
    std::vector<ClientWindow> kept;
    for (Left& l : left) {
        Owned<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(c, l.attributes, nullptr));
        std::vector<uint32_t> state = Items(Take(c, l.state));
        constexpr uint32_t withdrawn_state = 0;
        bool managed = !state.empty() && state[0] != withdrawn_state;
        bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        if (a && !a->override_redirect &&
            (viewable || changing_hands || (now.window_manager && managed)))
            kept.push_back(*l.window);
    }
    now.windows.insert(now.windows.begin(), kept.begin(), kept.end());
    return kept.size();
}

} // namespace hosts::x11

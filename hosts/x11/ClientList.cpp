// ClientList.cpp: reading the display's application windows, a round of requests at a time.
#include "hosts/x11/ClientList.h"

#include "hosts/x11/ClientTitle.h"
#include "hosts/x11/PropertyReply.h"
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

xcb_get_property_cookie_t Ask(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                              xcb_atom_t type, uint32_t longs) {
    return xcb_get_property(c, 0, w, property, type, 0, longs);
}

// The 32-bit items of a property of format 32, kept; empty when it is absent or of another
// format.
std::vector<uint32_t> Items(const PropertyReply& reply) {
    std::span<const uint32_t> items = PropertyItems(reply.get());
    return {items.begin(), items.end()};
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
    if (net_name && net_name->type == atoms.utf8_string && !PropertyBytes(net_name.get()).empty())
        return TitleFromUtf8(PropertyBytes(net_name.get()));
    if (!name)
        return {};
    if (name->type == atoms.utf8_string)
        return TitleFromUtf8(PropertyBytes(name.get()));
    if (name->type == XCB_ATOM_STRING)
        return TitleFromLatin1(PropertyBytes(name.get()));
    return TitleFromLatin1(CompoundTextAsLatin1(PropertyBytes(name.get())));
}

// WM_CLASS holds the instance and the class, each ended by a zero byte.
std::string ClassOf(const PropertyReply& wm_class) {
    std::string_view both = PropertyBytes(wm_class.get());
    size_t end_of_instance = both.find('\0');
    if (end_of_instance == std::string_view::npos)
        return std::string(both);
    std::string_view cls = both.substr(end_of_instance + 1);
    return std::string(cls.substr(0, cls.find('\0')));
}

// The requests of one window, sent together: its own rectangle and parent, and the properties
// a task list shows. WM_NAME is asked only of windows without _NET_WM_NAME, in a round of its own.
struct WindowCookies {
    std::optional<xcb_get_window_attributes_cookie_t> attributes; // only where no manager lists it
    xcb_get_geometry_cookie_t geometry;
    xcb_query_tree_cookie_t tree;
    xcb_get_property_cookie_t net_name, wm_class, state, type, transient_for, wm_desktop;

    // Their answers dropped, never to be taken.
    void Discard(xcb_connection_t* c) const {
        if (attributes)
            xcb_discard_reply(c, attributes->sequence);
        for (unsigned sequence :
             {geometry.sequence, tree.sequence, net_name.sequence, wm_class.sequence,
              state.sequence, type.sequence, transient_for.sequence, wm_desktop.sequence})
            xcb_discard_reply(c, sequence);
    }
};

constexpr uint32_t title_longs = 256; // 1,024 bytes: 255 characters of up to four bytes

// with_attributes: no window manager lists the window, so that it counts only when mapped.
WindowCookies AskAbout(xcb_connection_t* c, xcb_window_t w, const ClientAtoms& atoms,
                       bool with_attributes) {
    std::optional<xcb_get_window_attributes_cookie_t> attributes;
    if (with_attributes)
        attributes = xcb_get_window_attributes(c, w);
    return {attributes,
            xcb_get_geometry(c, w),
            xcb_query_tree(c, w),
            Ask(c, w, atoms.net_wm_name, atoms.utf8_string, title_longs),
            Ask(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 128),
            Ask(c, w, atoms.net_wm_state, XCB_ATOM_ATOM, 32),
            Ask(c, w, atoms.window_type, XCB_ATOM_ATOM, 32),
            Ask(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
            Ask(c, w, atoms.net_wm_desktop, XCB_ATOM_CARDINAL, 1)};
}

// A window as read, before its frame is found: its client rectangle still relative to its
// parent. Nothing when it went away or is not to be listed.
struct Collected {
    ClientWindow client;
    xcb_window_t parent = 0;
    bool untitled = false; // no _NET_WM_NAME: WM_NAME is to be read
    bool unlisted = false; // no window manager lists it: it must look like an application's
};

// A window whose attributes were asked (no window manager lists it) stands for an application
// only when it is mapped, unless a task list withdrew it (marked).
std::optional<Collected> Collect(xcb_connection_t* c, xcb_window_t w, WindowCookies& cookies,
                                 const ClientAtoms& atoms, bool marked) {
    Owned<xcb_get_window_attributes_reply_t> attributes(
        cookies.attributes ? xcb_get_window_attributes_reply(c, *cookies.attributes, nullptr)
                           : nullptr);
    Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, cookies.geometry, nullptr));
    Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookies.tree, nullptr));
    PropertyReply net_name = TakeProperty(c, cookies.net_name),
                  wm_class = TakeProperty(c, cookies.wm_class),
                  state = TakeProperty(c, cookies.state), type = TakeProperty(c, cookies.type),
                  transient_for = TakeProperty(c, cookies.transient_for),
                  wm_desktop = TakeProperty(c, cookies.wm_desktop);
    if (!geometry || !tree || (cookies.attributes && !attributes))
        return std::nullopt; // gone while it was read
    if (marked)
        attributes.reset();
    if (attributes &&
        (attributes->override_redirect || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
         attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT))
        return std::nullopt;
    std::vector<uint32_t> states = Items(state), types = Items(type);
    if (Has(types, atoms.type_dock) || Has(types, atoms.type_desktop) ||
        Has(states, atoms.state_skip_taskbar) || Has(states, atoms.state_skip_pager))
        return std::nullopt;
    Collected read;
    ClientWindow& client = read.client;
    client.window = w;
    read.untitled =
        !net_name || net_name->type != atoms.utf8_string || PropertyBytes(net_name.get()).empty();
    read.unlisted = attributes != nullptr;
    if (!read.untitled)
        client.title = TitleOf(net_name, nullptr, atoms);
    client.class_name = ClassOf(wm_class);
    // Its inside, where the parent's inside begins.
    int32_t x = geometry->x + geometry->border_width, y = geometry->y + geometry->border_width;
    client.client = {x, y, x + geometry->width, y + geometry->height};
    client.minimized = Has(states, atoms.state_hidden);
    client.above = Has(states, atoms.state_above);
    if (std::vector<uint32_t> owner = Items(transient_for); !owner.empty())
        client.transient_for = owner[0];
    if (std::vector<uint32_t> desk = Items(wm_desktop); !desk.empty())
        client.desktop_index = desk[0];
    read.parent = tree->parent;
    return read;
}

// The titles of windows without _NET_WM_NAME, from WM_NAME, in one round.
void ReadOldTitles(xcb_connection_t* c, std::vector<Collected>& windows, const ClientAtoms& atoms) {
    std::vector<std::pair<size_t, xcb_get_property_cookie_t>> asked;
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].untitled)
            asked.emplace_back(
                i, Ask(c, windows[i].client.window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, title_longs));
    for (auto& [i, cookie] : asked)
        windows[i].client.title = TitleOf(nullptr, TakeProperty(c, cookie), atoms);
}

// Each client's frame: its ancestor among the root's children, whose rectangle is the client's
// place on the screen; the client's rectangle made absolute on the way up, a level of the tree
// a round (one level under the usual window managers). ahead: the rectangles of root children
// asked with the windows, which need no round of their own (null: gone).
void ReadFrames(xcb_connection_t* c, xcb_window_t root,
                const std::unordered_set<xcb_window_t>& top_level,
                const std::unordered_map<xcb_window_t, Owned<xcb_get_geometry_reply_t>>& ahead,
                std::vector<Collected>& windows) {
    struct Step {
        size_t i;
        std::optional<xcb_get_geometry_cookie_t> geometry; // none: asked ahead
        std::optional<xcb_query_tree_cookie_t> tree;       // only below a root's child
    };
    std::vector<size_t> climbing;
    for (size_t i = 0; i < windows.size(); ++i) {
        ClientWindow& client = windows[i].client;
        client.frame = client.window;
        client.rect = client.client;
        if (windows[i].parent != root)
            climbing.push_back(i);
    }
    for (int level = 0; level < 8 && !climbing.empty(); ++level) {
        std::vector<Step> steps;
        for (size_t i : climbing) {
            xcb_window_t at = windows[i].parent;
            bool frame = top_level.count(at) != 0;
            steps.push_back(
                {i,
                 frame && ahead.count(at) ? std::nullopt : std::optional(xcb_get_geometry(c, at)),
                 frame ? std::nullopt : std::optional(xcb_query_tree(c, at))});
        }
        climbing.clear();
        for (Step& step : steps) {
            Collected& w = windows[step.i];
            Owned<xcb_get_geometry_reply_t> asked(
                step.geometry ? xcb_get_geometry_reply(c, *step.geometry, nullptr) : nullptr);
            const xcb_get_geometry_reply_t* g =
                step.geometry ? asked.get() : ahead.at(w.parent).get();
            Owned<xcb_query_tree_reply_t> up(
                step.tree ? xcb_query_tree_reply(c, *step.tree, nullptr) : nullptr);
            if (!g || (step.tree && !up))
                continue; // gone while it was read: the client as it lies in it
            int32_t dx = g->x + g->border_width, dy = g->y + g->border_width;
            desktop::Box& client = w.client.client;
            client = {client.left + dx, client.top + dy, client.right + dx, client.bottom + dy};
            w.client.rect = client;
            if (!up || up->parent == root) {
                w.client.frame = w.parent;
                w.client.rect = {g->x, g->y, g->x + g->width + 2 * g->border_width,
                                 g->y + g->height + 2 * g->border_width};
                continue;
            }
            w.parent = up->parent;
            climbing.push_back(step.i);
        }
    }
}

} // namespace

bool InternClientAtoms(const XcbConnection& x, ClientAtoms& atoms) {
    const std::array<std::pair<const char*, xcb_atom_t*>, 21> names{{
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
        {"_NET_WM_ICON", &atoms.net_wm_icon},
    }};
    return InternEach(x, names);
}

desktop::Box ReadWorkArea(const XcbConnection& x, const ClientAtoms& atoms) {
    xcb_connection_t* c = x.Get();
    xcb_window_t root = x.Screen()->root;
    auto desktop_cookie = Ask(c, root, atoms.current_desktop, XCB_ATOM_CARDINAL, 1);
    auto area_cookie = Ask(c, root, atoms.workarea, XCB_ATOM_CARDINAL, 4 * 64);
    std::vector<uint32_t> current = Items(TakeProperty(c, desktop_cookie));
    // Four numbers (x, y, width, height) for each virtual desktop.
    std::vector<uint32_t> areas = Items(TakeProperty(c, area_cookie));
    size_t desk = current.empty() ? 0 : current[0];
    if (areas.size() < 4 * (desk + 1))
        return {};
    auto at = [&](size_t k) { return static_cast<int32_t>(areas[4 * desk + k]); };
    return {at(0), at(1), at(0) + at(2), at(1) + at(3)};
}

// What a read asked and keeps until its answers are taken.
struct ClientRead::Pending {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    ClientAtoms atoms;
    std::function<bool(xcb_window_t)> skip;
    std::function<void(xcb_window_t)> watch;
    ClientSnapshot snapshot; // the root's part, as answered
    std::unordered_set<xcb_window_t> top_level;
    // The windows as last read that are taken again (see ReadClientsAgain), in the snapshot
    // the read was asked with.
    std::unordered_map<xcb_window_t, const ClientWindow*> known;
    std::vector<xcb_window_t> candidates; // every window to list, known or asked, in list order
    std::vector<std::pair<xcb_window_t, WindowCookies>> asked;
    std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> marks;
    std::vector<xcb_window_t> withdrawn; // known to be withdrawn and marked, as last read
    std::vector<std::pair<xcb_window_t, xcb_get_geometry_cookie_t>> frames;
};

ClientRead::ClientRead(const XcbConnection& x, const ClientAtoms& atoms,
                       const ClientSnapshot& before,
                       const std::unordered_set<xcb_window_t>& changed,
                       std::function<bool(xcb_window_t)> skip,
                       std::function<void(xcb_window_t)> watch)
    : m_pending(std::make_unique<Pending>()) {
    Pending& p = *m_pending;
    p.c = x.Get();
    p.root = x.Screen()->root;
    p.atoms = atoms;
    p.skip = std::move(skip);
    p.watch = watch ? std::move(watch) : [](xcb_window_t) {};
    xcb_connection_t* c = p.c;
    xcb_window_t root = p.root;
    ClientSnapshot& snapshot = p.snapshot;

    // The root: the window manager's lists, the active window, and the real stacking order of
    // the frames (some window managers leave the stacking list in the order of mapping).
    auto stacking_cookie = Ask(c, root, atoms.client_list_stacking, XCB_ATOM_WINDOW, 65536);
    auto list_cookie = Ask(c, root, atoms.client_list, XCB_ATOM_WINDOW, 65536);
    auto active_cookie = Ask(c, root, atoms.active_window, XCB_ATOM_WINDOW, 1);
    auto desktop_cookie = Ask(c, root, atoms.current_desktop, XCB_ATOM_CARDINAL, 1);
    auto tree_cookie = xcb_query_tree(c, root);
    auto check_cookie = Ask(c, root, atoms.supporting_wm_check, XCB_ATOM_WINDOW, 1);
    std::vector<uint32_t> listed = Items(TakeProperty(c, stacking_cookie));
    std::vector<uint32_t> list = Items(TakeProperty(c, list_cookie));
    if (std::vector<uint32_t> active = Items(TakeProperty(c, active_cookie)); !active.empty())
        snapshot.active = active[0];
    if (std::vector<uint32_t> desk = Items(TakeProperty(c, desktop_cookie)); !desk.empty())
        snapshot.current_desktop = desk[0];
    Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, tree_cookie, nullptr));
    if (tree)
        snapshot.top_level.assign(xcb_query_tree_children(tree.get()),
                                  xcb_query_tree_children(tree.get()) +
                                      xcb_query_tree_children_length(tree.get()));
    p.top_level.insert(snapshot.top_level.begin(), snapshot.top_level.end());
    // The lists of a window manager that ended stay on the root: they count only while it runs.
    xcb_window_t check =
        ConfirmedCheckWindow(x, atoms.supporting_wm_check, TakeProperty(c, check_cookie).get());
    snapshot.window_manager = check != 0;
    if (!snapshot.window_manager)
        listed.clear();
    else if (listed.empty())
        listed = std::move(list);

    // The windows as last read, taken again unless the display said they changed or their frame
    // is no longer where it was (a window manager that took them into frames anew).
    std::unordered_set<xcb_window_t> frames_known;
    for (const ClientWindow& w : before.windows)
        if (!changed.count(w.window) && p.top_level.count(w.frame)) {
            p.known.emplace(w.window, &w);
            frames_known.insert(w.frame);
        }
    std::unordered_set<xcb_window_t> was_top_level(before.top_level.begin(),
                                                   before.top_level.end());

    std::unordered_set<xcb_window_t> in_list(listed.begin(), listed.end());
    // The children of the root that are no listed client: the frames the window manager made
    // around clients not known yet are asked for their rectangles now, so that finding the
    // frames takes no round of its own; any other is asked for the withdrawn mark, once, when it
    // first appears there (or says it changed). Asked first, as they are taken first: the
    // connection finds an answer by walking its queue from the oldest.
    uint32_t mask = x.Setup()->resource_id_mask;
    for (xcb_window_t w : snapshot.top_level) {
        if (in_list.count(w) || frames_known.count(w) || p.skip(w))
            continue;
        if (auto k = p.known.find(w);
            k != p.known.end() && (k->second->hidden_by_us || k->second->withdrawn_as_icon)) {
            p.withdrawn.push_back(w);
            continue;
        }
        if (snapshot.window_manager && (w & ~mask) == (check & ~mask))
            p.frames.emplace_back(w, xcb_get_geometry(c, w));
        else if (!was_top_level.count(w) || changed.count(w))
            p.marks.emplace_back(w, Ask(c, w, atoms.hidden_mark, XCB_ATOM_ANY, 9));
    }
    // Where a window manager runs, its clients are listed; without one, every child of the root
    // is a candidate (the marks say which stand for windows withdrawn, unmapped as they are).
    const std::vector<xcb_window_t>& to_list =
        snapshot.window_manager ? listed : snapshot.top_level;
    for (xcb_window_t w : to_list)
        if (!p.skip(w)) {
            p.candidates.push_back(w);
            if (!p.known.count(w)) {
                p.watch(w);
                p.asked.emplace_back(w, AskAbout(c, w, atoms, !snapshot.window_manager));
            }
        }
    xcb_flush(c);
}

ClientRead::ClientRead(ClientRead&&) noexcept = default;

ClientRead::~ClientRead() {
    if (!m_pending)
        return;
    // Answers never taken would stay queued in the connection.
    xcb_connection_t* c = m_pending->c;
    for (const auto& [w, cookies] : m_pending->asked)
        cookies.Discard(c);
    for (const auto& [w, cookie] : m_pending->marks)
        xcb_discard_reply(c, cookie.sequence);
    for (const auto& [w, cookie] : m_pending->frames)
        xcb_discard_reply(c, cookie.sequence);
}

ClientSnapshot ClientRead::Take() {
    std::unique_ptr<Pending> pending = std::move(m_pending);
    Pending& p = *pending;
    xcb_connection_t* c = p.c;
    ClientSnapshot& snapshot = p.snapshot;

    std::unordered_map<xcb_window_t, std::vector<uint32_t>> marked; // with the frame they had
    for (auto& [w, cookie] : p.marks)
        if (PropertyReply mark = TakeProperty(c, cookie); mark && mark->type != XCB_ATOM_NONE) {
            marked.emplace(w, Items(mark));
            p.withdrawn.push_back(w);
            p.known.erase(w); // read as the withdrawn window it now is
        }
    std::unordered_map<xcb_window_t, Owned<xcb_get_geometry_reply_t>> frames;
    for (auto& [w, cookie] : p.frames)
        frames.emplace(w, xcb_get_geometry_reply(c, cookie, nullptr));

    std::vector<Collected> read;
    for (auto& [w, cookies] : p.asked)
        if (std::optional<Collected> client = Collect(c, w, cookies, p.atoms, marked.count(w) != 0))
            read.push_back(std::move(*client));
    if (snapshot.window_manager) {
        // Windows a task list withdrew are no client of the window manager's: read once found.
        std::vector<std::pair<xcb_window_t, WindowCookies>> more;
        for (xcb_window_t w : p.withdrawn) {
            p.candidates.push_back(w);
            if (!p.known.count(w)) {
                p.watch(w);
                more.emplace_back(w, AskAbout(c, w, p.atoms, false));
            }
        }
        for (auto& [w, cookies] : more)
            if (std::optional<Collected> client = Collect(c, w, cookies, p.atoms, true))
                read.push_back(std::move(*client));
    }
    ReadOldTitles(c, read, p.atoms);
    // Without a window manager the root's children are every client's windows, helpers too: an
    // application's window has a name or a class.
    std::erase_if(read, [](const Collected& r) {
        return r.unlisted && r.client.title.empty() && r.client.class_name.empty();
    });
    ReadFrames(c, p.root, p.top_level, frames, read);

    std::vector<ClientWindow> windows;
    for (Collected& r : read) {
        ClientWindow& client = r.client;
        // A withdrawn window stands where it was, as the task list that hid it kept it; hidden,
        // or an icon where no window manager kept it.
        if (auto mark = marked.find(client.window); mark != marked.end()) {
            const std::vector<uint32_t>& m = mark->second;
            if (m.size() >= 8) {
                auto at = [&](size_t k) { return static_cast<int32_t>(m[k]); };
                client.rect = {at(0), at(1), at(2), at(3)};
                client.client = {at(4), at(5), at(6), at(7)};
            }
            client.withdrawn_as_icon = m.size() >= 9 && m[8] == mark_as_icon;
            client.minimized = client.minimized || client.withdrawn_as_icon;
            client.hidden_by_us = !client.withdrawn_as_icon;
        }
        windows.push_back(std::move(client));
    }
    for (xcb_window_t w : p.candidates)
        if (auto k = p.known.find(w); k != p.known.end())
            windows.push_back(*k->second);

    // The real stacking order: where each frame lies among the root's children.
    std::unordered_map<xcb_window_t, size_t> at;
    for (size_t i = 0; i < snapshot.top_level.size(); ++i)
        at.emplace(snapshot.top_level[i], i);
    auto place = [&](const ClientWindow& w) {
        auto i = at.find(w.frame);
        return i == at.end() ? 0 : i->second;
    };
    std::stable_sort(
        windows.begin(), windows.end(),
        [&](const ClientWindow& a, const ClientWindow& b) { return place(a) < place(b); });
    snapshot.windows = std::move(windows);
    return std::move(snapshot);
}

ClientSnapshot ReadClients(const XcbConnection& x, const ClientAtoms& atoms) {
    return ReadClientsAgain(x, atoms, {}, {}, [](xcb_window_t) { return false; });
}

ClientSnapshot ReadClientsAgain(const XcbConnection& x, const ClientAtoms& atoms,
                                const ClientSnapshot& before,
                                const std::unordered_set<xcb_window_t>& changed,
                                const std::function<bool(xcb_window_t)>& skip) {
    return ClientRead(x, atoms, before, changed, skip).Take();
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
        std::vector<uint32_t> state = Items(TakeProperty(c, l.state));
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

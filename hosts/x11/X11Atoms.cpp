// X11Atoms.cpp: interning the atoms: every request first, then every reply.
#include "hosts/x11/X11Atoms.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace hosts::x11 {

bool InternAtoms(const XcbConnection& x, X11Atoms& a) {
    std::string selection = "_PLENWICK_S" + std::to_string(x.ScreenNumber());
    const std::array<std::pair<const char*, xcb_atom_t*>, 19> names{{
        {"WM_PROTOCOLS", &a.wm_protocols},
        {"WM_DELETE_WINDOW", &a.wm_delete_window},
        {"WM_STATE", &a.wm_state},
        {"UTF8_STRING", &a.utf8_string},
        {"_NET_WM_NAME", &a.net_wm_name},
        {"_NET_WM_PID", &a.net_wm_pid},
        {"_NET_WM_WINDOW_TYPE", &a.net_wm_window_type},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &a.net_wm_window_type_dialog},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &a.net_wm_window_type_popup_menu},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", &a.net_wm_window_type_dropdown_menu},
        {"_NET_WM_STATE", &a.net_wm_state},
        {"_NET_WM_STATE_ABOVE", &a.net_wm_state_above},
        {"_NET_ACTIVE_WINDOW", &a.net_active_window},
        {"_NET_SUPPORTING_WM_CHECK", &a.net_supporting_wm_check},
        {"_NET_CLIENT_LIST_STACKING", &a.net_client_list_stacking},
        {"_NET_WM_USER_TIME", &a.net_wm_user_time},
        {"_MOTIF_WM_HINTS", &a.motif_wm_hints},
        {"MANAGER", &a.manager},
        {selection.c_str(), &a.instance_selection},
    }};
    return InternEach(x, names);
}

bool InternEach(const XcbConnection& x,
                std::span<const std::pair<const char*, xcb_atom_t*>> names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    for (const auto& [name, atom] : names)
        cookies.push_back(
            xcb_intern_atom(x.Get(), 0, static_cast<uint16_t>(std::strlen(name)), name));
    bool all = true;
    for (size_t i = 0; i < names.size(); ++i) {
        std::unique_ptr<xcb_intern_atom_reply_t, XcbFree> reply(
            xcb_intern_atom_reply(x.Get(), cookies[i], nullptr));
        *names[i].second = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        all = all && reply;
    }
    return all;
}

void SendToRoot(const XcbConnection& x, xcb_window_t window, xcb_atom_t type,
                std::array<uint32_t, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (size_t i = 0; i < data.size(); ++i)
        message.data.data32[i] = data[i];
    xcb_send_event(x.Get(), 0, x.Screen()->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

} // namespace hosts::x11

// WindowProperties.cpp: writing the properties of our X windows and the requests to the window
// manager.
#include "hosts/x11/WindowProperties.h"

#include "desktop/gdi/CodePage1252.h"

#include <array>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace hosts::x11 {

namespace {

constexpr char window_class[] = "plenwick\0Plenwick"; // instance and class, each ended by a zero

void Put(const XcbConnection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
         uint8_t format, size_t count, const void* data) {
    xcb_change_property(x.Get(), XCB_PROP_MODE_REPLACE, window, property, type, format,
                        static_cast<uint32_t>(count), data);
}

void PutText(const XcbConnection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const std::string& text) {
    Put(x, window, property, type, 8, text.size(), text.data());
}

std::string HostName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

} // namespace

std::string TitleAsLatin1(std::string_view cp1252) {
    std::string latin1(cp1252);
    for (char& c : latin1)
        if (static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) <= 0x9F)
            c = '?';
    return latin1;
}

std::string TitleAsUtf8(std::string_view cp1252) {
    std::string utf8;
    utf8.reserve(cp1252.size() * 2);
    for (char byte : cp1252) {
        char32_t c = desktop::CodePage1252ToUnicode(static_cast<uint8_t>(byte)).value_or(U'?');
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else { // code page 1252 reaches no further than the basic plane
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

void SetTitle(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
              std::string_view cp1252) {
    PutText(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, TitleAsLatin1(cp1252));
    PutText(x, window, atoms.net_wm_name, atoms.utf8_string, TitleAsUtf8(cp1252));
}

void SetTransientFor(const XcbConnection& x, xcb_window_t window, xcb_window_t owner) {
    if (owner)
        Put(x, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    else
        xcb_delete_property(x.Get(), window, XCB_ATOM_WM_TRANSIENT_FOR);
}

void SetPlacementHints(const XcbConnection& x, xcb_window_t window, const desktop::Box& rect) {
    // WM_SIZE_HINTS: flags, x, y, width, height, min, max, increments, aspects, base, gravity.
    constexpr uint32_t us_position = 1 << 0, us_size = 1 << 1, p_position = 1 << 2, p_size = 1 << 3,
                       p_win_gravity = 1 << 9;
    constexpr uint32_t static_gravity = 10;
    std::array<uint32_t, 18> hints{};
    hints[0] = us_position | us_size | p_position | p_size | p_win_gravity;
    hints[1] = static_cast<uint32_t>(rect.left);
    hints[2] = static_cast<uint32_t>(rect.top);
    hints[3] = static_cast<uint32_t>(rect.right - rect.left);
    hints[4] = static_cast<uint32_t>(rect.bottom - rect.top);
    hints[17] = static_gravity;
    Put(x, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(),
        hints.data());
}

void SetAbove(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window, bool above,
              bool mapped) {
    if (mapped) {
        constexpr uint32_t remove = 0, add = 1, from_application = 1;
        SendToRoot(x, window, atoms.net_wm_state,
                   {above ? add : remove, atoms.net_wm_state_above, 0, from_application, 0});
    } else if (above) {
        Put(x, window, atoms.net_wm_state, XCB_ATOM_ATOM, 32, 1, &atoms.net_wm_state_above);
    } else {
        xcb_delete_property(x.Get(), window, atoms.net_wm_state);
    }
}

void DescribeManagedWindow(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
                           const WantedMirror& wanted, xcb_window_t transient_for) {
    SetTitle(x, atoms, window, wanted.title);
    Put(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof window_class, window_class);
    uint32_t pid = static_cast<uint32_t>(getpid());
    Put(x, window, atoms.net_wm_pid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    PutText(x, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, HostName());
    Put(x, window, atoms.wm_protocols, XCB_ATOM_ATOM, 32, 1, &atoms.wm_delete_window);
    Put(x, window, atoms.net_wm_window_type, XCB_ATOM_ATOM, 32, 1,
        &atoms.net_wm_window_type_dialog);
    // _MOTIF_WM_HINTS: flags (decorations given), functions, decorations (none), input mode,
    // status.
    constexpr uint32_t decorations_given = 1 << 1;
    std::array<uint32_t, 5> motif{decorations_given, 0, 0, 0, 0};
    Put(x, window, atoms.motif_wm_hints, atoms.motif_wm_hints, 32, motif.size(), motif.data());
    // WM_HINTS: flags (input, state), input true, initial state normal.
    constexpr uint32_t input_hint = 1 << 0, state_hint = 1 << 1, normal_state = 1;
    std::array<uint32_t, 9> hints{input_hint | state_hint, 1, normal_state};
    Put(x, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
    SetPlacementHints(x, window, wanted.rect);
    SetTransientFor(x, window, transient_for);
    SetAbove(x, atoms, window, wanted.topmost, false);
}

void DescribeOverrideWindow(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
                            std::string_view class_name) {
    Put(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof window_class, window_class);
    xcb_atom_t type = class_name == "ComboLBox" ? atoms.net_wm_window_type_dropdown_menu
                                                : atoms.net_wm_window_type_popup_menu;
    Put(x, window, atoms.net_wm_window_type, XCB_ATOM_ATOM, 32, 1, &type);
}

void RequestActivation(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
                       xcb_timestamp_t time, xcb_window_t currently_active) {
    constexpr uint32_t from_application = 1;
    SendToRoot(x, window, atoms.net_active_window,
               {from_application, time, currently_active, 0, 0});
}

} // namespace hosts::x11

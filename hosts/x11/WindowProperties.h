// WindowProperties.h: what our X windows tell the window manager (ICCCM and EWMH properties)
// and ask of it (client messages to the root window).
#pragma once

#include "hosts/x11/MirrorPlan.h"
#include "hosts/x11/X11Atoms.h"

#include <string>
#include <string_view>

namespace hosts::x11 {

// A code page 1252 title as ISO Latin-1 (WM_NAME of type STRING): the bytes 0x80-0x9F, which
// Latin-1 holds as control characters, become '?'.
std::string TitleAsLatin1(std::string_view cp1252);
// The same title as UTF-8 (_NET_WM_NAME); the five bytes the code page leaves undefined
// become '?'.
std::string TitleAsUtf8(std::string_view cp1252);

// Everything a managed window carries before it is first mapped: its title, class, process and
// machine, the close protocol, type DIALOG, no decorations of the window manager (the frame and
// caption are ours), the input hint, the position and size hints, the owner (WM_TRANSIENT_FOR,
// 0: none) and the topmost state.
void DescribeManagedWindow(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
                           const WantedMirror& wanted, xcb_window_t transient_for);
// The properties of an override-redirect window: its class and type only (for tools that look).
void DescribeOverrideWindow(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
                            std::string_view class_name);

void SetTitle(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
              std::string_view cp1252);
void SetTransientFor(const XcbConnection& x, xcb_window_t window, xcb_window_t owner);
// WM_NORMAL_HINTS with the position and size the program gave (USPosition, PPosition, USSize,
// PSize, static gravity): a window manager places a window mapped again anew otherwise.
void SetPlacementHints(const XcbConnection& x, xcb_window_t window, const desktop::Box& rect);
// _NET_WM_STATE_ABOVE: in the property while the window is unmapped, by a request to the window
// manager while it is mapped.
void SetAbove(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window, bool above,
              bool mapped);
// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW from an application, with
// the time of the user's last input).
void RequestActivation(const XcbConnection& x, const X11Atoms& atoms, xcb_window_t window,
                       xcb_timestamp_t time, xcb_window_t currently_active);

} // namespace hosts::x11

// PropertyReply.h: a GetProperty reply owned, and its value read with its format checked, so that
// a client's property of the wrong format or length is taken as absent, never read past its end.
#pragma once

#include "hosts/XcbConnection.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace hosts::x11 {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, XcbFree>;

// The reply of the request; nothing when the window is gone.
PropertyReply TakeProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie);

// The 32-bit items of a property of format 32; empty when it is absent or of another format.
std::span<const uint32_t> PropertyItems(const xcb_get_property_reply_t* reply);

// The bytes of a property of format 8; empty when it is absent or of another format.
std::string_view PropertyBytes(const xcb_get_property_reply_t* reply);

} // namespace hosts::x11

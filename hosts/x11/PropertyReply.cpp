// PropertyReply.cpp: reading a GetProperty reply's value.
#include "hosts/x11/PropertyReply.h"

#include <algorithm>

namespace hosts::x11 {

PropertyReply TakeProperty(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return PropertyReply(xcb_get_property_reply(c, cookie, nullptr));
}

std::span<const uint32_t> PropertyItems(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 32 || reply->type == XCB_ATOM_NONE)
        return {};
    int length = std::max(xcb_get_property_value_length(reply), 0);
    return {static_cast<const uint32_t*>(xcb_get_property_value(reply)),
            static_cast<size_t>(length) / 4};
}

std::string_view PropertyBytes(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8 || reply->type == XCB_ATOM_NONE)
        return {};
    int length = std::max(xcb_get_property_value_length(reply), 0);
    return {static_cast<const char*>(xcb_get_property_value(reply)), static_cast<size_t>(length)};
}

} // namespace hosts::x11

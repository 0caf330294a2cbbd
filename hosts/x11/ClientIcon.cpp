// ClientIcon.cpp: a client window's icon read from the display, a round of requests at a time.
#include "hosts/x11/ClientIcon.h"

#include "hosts/x11/IconPicture.h"
#include "hosts/x11/PropertyReply.h"

#include <algorithm>
#include <memory>

namespace hosts::x11 {

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, XcbFree>;

// WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x, icon y, icon mask,
// window group.
constexpr uint32_t icon_pixmap_hint = 1 << 2, icon_mask_hint = 1 << 5;
constexpr size_t hints_pixmap = 3, hints_mask = 7;

// A reply, its error (a window or pixmap gone) taken here so that it never reaches the events.
template <typename Reply, typename Cookie>
Owned<Reply> Take(Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                  xcb_connection_t* c, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Owned<Reply> answer(reply(c, cookie, &error));
    std::free(error);
    return answer;
}

// How the display lays out the pixels of this depth; nothing for a depth it has no format for,
// or a colour depth whose screen is not true colour.
std::optional<PixelLayout> LayoutOf(const XcbConnection& x, uint8_t depth) {
    const xcb_setup_t* setup = x.Setup();
    PixelLayout layout;
    layout.depth = depth;
    layout.lsb_first_bytes = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    layout.lsb_first_bits = setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST;
    layout.bitmap_unit = setup->bitmap_format_scanline_unit;
    bool found = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) {
            layout.bits_per_pixel = f.data->bits_per_pixel;
            layout.scanline_pad = f.data->scanline_pad;
            found = true;
        }
    if (!found)
        return std::nullopt;
    if (depth == 1)
        return layout;
    const xcb_screen_t* screen = x.Screen();
    if (depth != screen->root_depth)
        return std::nullopt;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) {
                if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                    v.data->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)
                    return std::nullopt;
                layout.red_mask = v.data->red_mask;
                layout.green_mask = v.data->green_mask;
                layout.blue_mask = v.data->blue_mask;
                return layout;
            }
    return std::nullopt;
}

// The pixels of a GetImage reply; nothing when it did not come (the pixmap is gone).
std::optional<std::vector<uint32_t>> Decode(const PixelLayout& layout, uint16_t width,
                                            uint16_t height,
                                            const Owned<xcb_get_image_reply_t>& image) {
    if (!image)
        return std::nullopt;
    int length = xcb_get_image_data_length(image.get());
    return DecodeZPixmap(
        layout, width, height,
        {xcb_get_image_data(image.get()), static_cast<size_t>(std::max(length, 0))});
}

xcb_get_image_cookie_t AskImage(xcb_connection_t* c, xcb_pixmap_t pixmap, uint16_t width,
                                uint16_t height) {
    return xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, width, height, ~0u);
}

// The icon pixmap and its mask (0: none), read and scaled.
std::optional<desktop::OutsideIconPixels> ReadPixmapIcon(const XcbConnection& x,
                                                         xcb_pixmap_t pixmap, xcb_pixmap_t mask) {
    xcb_connection_t* c = x.Get();
    auto pixmap_cookie = xcb_get_geometry(c, pixmap);
    auto mask_cookie = xcb_get_geometry(c, mask ? mask : pixmap);
    auto shape = Take(xcb_get_geometry_reply, c, pixmap_cookie);
    auto mask_shape = Take(xcb_get_geometry_reply, c, mask_cookie);
    if (!shape || shape->width == 0 || shape->height == 0 || shape->width > max_pixmap_side ||
        shape->height > max_pixmap_side)
        return std::nullopt;
    std::optional<PixelLayout> layout = LayoutOf(x, shape->depth), bitmap = LayoutOf(x, 1);
    if (!layout || !bitmap)
        return std::nullopt;
    uint16_t width = shape->width, height = shape->height;
    // A mask of another size or depth says nothing sound about these pixels: all of them show.
    bool masked = mask && mask_shape && mask_shape->depth == 1 && mask_shape->width == width &&
                  mask_shape->height == height;
    auto image_cookie = AskImage(c, pixmap, width, height);
    std::optional<xcb_get_image_cookie_t> mask_image_cookie;
    if (masked)
        mask_image_cookie = AskImage(c, mask, width, height);
    std::optional<std::vector<uint32_t>> pixels =
        Decode(*layout, width, height, Take(xcb_get_image_reply, c, image_cookie));
    std::optional<std::vector<uint32_t>> shown;
    if (mask_image_cookie)
        shown = Decode(*bitmap, width, height, Take(xcb_get_image_reply, c, *mask_image_cookie));
    if (!pixels || (masked && !shown))
        return std::nullopt;
    if (shown)
        for (size_t i = 0; i < pixels->size(); ++i)
            if ((*shown)[i] != 0xFF000000u) // a clear bit of the mask: not shown
                (*pixels)[i] &= 0x00FFFFFF;
    return ScaleToIcon({width, height, *pixels});
}

} // namespace

std::optional<desktop::OutsideIconPixels>
ReadClientIcon(const XcbConnection& x, xcb_atom_t net_wm_icon, xcb_window_t window) {
    xcb_connection_t* c = x.Get();
    auto icon_cookie =
        xcb_get_property(c, 0, window, net_wm_icon, XCB_ATOM_CARDINAL, 0, max_icon_items);
    auto hints_cookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_ANY, 0, 9);
    {
        auto icon = Take(xcb_get_property_reply, c, icon_cookie);
        if (std::optional<IconImage> image = PickIconImage(PropertyItems(icon.get()))) {
            xcb_discard_reply(c, hints_cookie.sequence);
            return ScaleToIcon(*image);
        }
    }
    auto hints_reply = Take(xcb_get_property_reply, c, hints_cookie);
    std::span<const uint32_t> hints = PropertyItems(hints_reply.get());
    if (hints.size() <= hints_pixmap || !(hints[0] & icon_pixmap_hint) || !hints[hints_pixmap])
        return std::nullopt;
    xcb_pixmap_t mask =
        hints.size() > hints_mask && (hints[0] & icon_mask_hint) ? hints[hints_mask] : 0;
    return ReadPixmapIcon(x, hints[hints_pixmap], mask);
}

} // namespace hosts::x11

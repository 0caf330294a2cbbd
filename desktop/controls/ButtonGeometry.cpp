// ButtonGeometry.cpp: the rectangles of push buttons, check boxes, radio buttons and group boxes.
#include "desktop/controls/ButtonGeometry.h"

#include "platform/Controls.h"

#include <algorithm>

namespace desktop {

// Sorts button styles into kinds and computes where the parts of each kind lie, without drawing
// anything. The low four bits of a style are one number, not separate flags, so they are masked
// and compared as a whole, and a value not listed counts as a push button. Boxes leave out their
// right and bottom edges. The layout functions divide up the client area, and the text and focus
// boxes are then derived from those layouts, so that painting and partial repainting agree on the
// positions.
ButtonKind ButtonKindOf(DWORD style) {
    switch (style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return ButtonKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return ButtonKind::Radio;
    case BS_GROUPBOX:
        return ButtonKind::GroupBox;
    case BS_OWNERDRAW:
        return ButtonKind::OwnerDraw;
    default:
        return ButtonKind::Push;
    }
}

bool IsAutomatic(DWORD style) {
    DWORD type = style & 0x0F;
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool IsDefaultPush(DWORD style) {
    return (style & 0x0F) == BS_DEFPUSHBUTTON;
}

PushLayout LayOutPush(const Box& client, bool is_default) {
    PushLayout layout;
    const Box& c = client;
    // An empty client area gives a layout with no outline and an empty face.
    if (c.Empty())
        return layout;
    // The outer line skips the four corner pixels: the rounded-off corners of Windows 3.1.
    layout.outline = {{c.left + 1, c.top, c.right - 1, c.top + 1},
                      {c.left + 1, c.bottom - 1, c.right - 1, c.bottom},
                      {c.left, c.top + 1, c.left + 1, c.bottom - 1},
                      {c.right - 1, c.top + 1, c.right, c.bottom - 1}};
    layout.frame = 1;
    if (is_default) {
        // The heavy border of the default button: a second, full line inside the first.
        Box in{c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
        layout.outline.push_back({in.left, in.top, in.right, in.top + 1});
        layout.outline.push_back({in.left, in.bottom - 1, in.right, in.bottom});
        layout.outline.push_back({in.left, in.top + 1, in.left + 1, in.bottom - 1});
        layout.outline.push_back({in.right - 1, in.top + 1, in.right, in.bottom - 1});
        layout.frame = 2;
    }
    // A default button of 50 by 20 has a frame of 2 and a face from (2, 2) to (48, 18). In a
    // client only 3 wide the right edge would be 1, left of the left edge at 2; std::max makes the
    // face empty instead of inverted.
    int f = layout.frame;
    layout.face = {c.left + f, c.top + f, std::max(c.left + f, c.right - f),
                   std::max(c.top + f, c.bottom - f)};
    return layout;
}

Box PushTextBox(const PushLayout& layout, bool pressed) {
    int shift = pressed ? pressed_text_shift : 0;
    return layout.face.Offset(shift, shift);
}

CheckLayout LayOutCheck(const Box& client, bool text_on_left) {
    int height = client.bottom - client.top;
    // Centres the mark: a height of 20 puts it (20 - 13) / 2 = 3 pixels down. In a client lower
    // than 13 it starts at the top and reaches past the bottom.
    int top = client.top + std::max(0, (height - check_box_size) / 2);
    CheckLayout layout;
    if (text_on_left) {
        // In a client 100 wide the mark covers 87 to 100 and the text box 0 to 83. When there is
        // no room, the left edges stop at the client's own.
        int left = std::max(client.left, client.right - check_box_size);
        layout.mark = {left, top, left + check_box_size, top + check_box_size};
        layout.text = {client.left, client.top, std::max(client.left, left - check_text_gap),
                       client.bottom};
    } else {
        layout.mark = {client.left, top, client.left + check_box_size, top + check_box_size};
        // The text starts at 13 + 4 = 17 from the left; a narrower client gives an empty text box,
        // not an inverted one.
        int text_left = client.left + check_box_size + check_text_gap;
        layout.text = {text_left, client.top, std::max(text_left, client.right), client.bottom};
    }
    return layout;
}

GroupLayout LayOutGroup(const Box& client, int text_width, int text_height) {
    constexpr int text_indent = 8, gap = 2;
    GroupLayout layout;
    // Starting half a text line down makes the top edge run through the middle of the text: 8
    // pixels down for a height of 16.
    layout.frame = {client.left, client.top + text_height / 2, client.right, client.bottom};
    if (text_width > 0) {
        // In a client 100 wide, text of 40 covers 8 to 48 and its gap 6 to 50. Text of 200 is cut
        // at 98, so that the gap ends exactly at the client's edge.
        int right = std::min(client.right - gap, client.left + text_indent + text_width);
        layout.text = {client.left + text_indent, client.top, right, client.top + text_height};
        layout.gap = {layout.text.left - gap, client.top, layout.text.right + gap,
                      layout.text.bottom};
    }
    return layout;
}

Box FocusAroundText(const Box& box, int text_width, int text_height, bool centred,
                    const Box& limit) {
    int width = box.right - box.left, height = box.bottom - box.top;
    // Text 30 wide centred in a box from 0 to 50 starts at 10, and the rectangle, one pixel larger
    // on each side, runs from 9 to 41. Text wider than the box gives a left edge outside it, which
    // the intersection with limit cuts off.
    int left = centred ? box.left + (width - text_width) / 2 : box.left;
    int top = box.top + (height - text_height) / 2;
    Box focus{left - 1, top - 1, left + text_width + 1, top + text_height + 1};
    return focus.Intersected(limit);
}

} // namespace desktop

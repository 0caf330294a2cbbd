// ButtonGeometry.h: where the parts of a button lie, by kind, computed apart from painting.
#pragma once

#include "desktop/gdi/Region.h"
#include "platform/Types.h"

#include <vector>

namespace desktop {

enum class ButtonKind { Push, CheckBox, Radio, GroupBox, OwnerDraw };

// The kind a style draws and behaves as (user buttons behave as push buttons).
ButtonKind ButtonKindOf(DWORD style);
bool IsAutomatic(DWORD style);
bool IsDefaultPush(DWORD style);

constexpr int check_box_size = 13; // the square of a check box and the circle of a radio button
constexpr int check_text_gap = 4;  // between the square and the text
constexpr int pressed_text_shift = 2;

// A push button: a black outline with its corner pixels left out (one pixel, two for the
// default button), the raised face inside it, and the text centred on the face.
struct PushLayout {
    std::vector<Box> outline; // the black parts
    Box face;
    int frame = 1;
};
PushLayout LayOutPush(const Box& client, bool is_default);
// Where the text of a push button goes: the face, shifted down and right while pressed.
Box PushTextBox(const PushLayout& layout, bool pressed);

// A check box or radio button: the square (or circle) and the box its text is drawn in.
struct CheckLayout {
    Box mark;
    Box text;
};
CheckLayout LayOutCheck(const Box& client, bool text_on_left);

// A group box: the frame below the middle of the first text line, and the text over its top
// edge, with the gap erased around it.
struct GroupLayout {
    Box frame;
    Box text;
    Box gap;
};
GroupLayout LayOutGroup(const Box& client, int text_width, int text_height);

// The dotted focus rectangle around text of the given size, drawn in box with the alignment
// given (DT_CENTER or left), vertically centred; kept inside limit.
Box FocusAroundText(const Box& box, int text_width, int text_height, bool centred,
                    const Box& limit);

} // namespace desktop

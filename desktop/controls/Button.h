// Button.h: the "Button" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "platform/Types.h"

namespace desktop {

struct ButtonState {
    static constexpr uint32_t tag_value = 0x4E545442; // "BTTN"
    uint32_t tag;
    HFONT font;      // from WM_SETFONT; 0: the system font
    WORD state;      // BST_ bits: check state, pushed, focus
    bool mouse_down; // the left button went down on it and it holds the capture
    bool space_down; // Space went down while it had the focus
};

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Painting (ButtonPainting.cpp): all of the button into hdc.
void PaintButton(HWND hwnd, HDC hdc);
// Has the button painted again with the next WM_PAINT. Painting it at once could be undone
// by a parent that is still to paint (without WS_CLIPCHILDREN it paints over its children).
void RedrawButton(HWND hwnd);

} // namespace desktop

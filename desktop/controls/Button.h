// Button.h: the "Button" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "desktop/gdi/Region.h"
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
// A focus change drawn at once into hdc, as Windows 3.x did: only the focus rectangle changes
// (an owner-drawn button is asked to draw it), so a button whose rectangle reaches over a
// sibling leaves the sibling alone.
void DrawButtonFocusChange(HWND hwnd, HDC hdc);
// The square (or circle) of a check box or radio button, in client coordinates: all that a
// change of its check or pushed state repaints.
Box CheckMarkBox(HWND hwnd);
// Has the button painted again with the next WM_PAINT. Painting it at once could be undone
// by a parent that is still to paint (without WS_CLIPCHILDREN it paints over its children).
// Only the part given (client coordinates) when one is.
void RedrawButton(HWND hwnd, const Box* part = nullptr);

} // namespace desktop

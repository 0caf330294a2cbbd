// Edit.h: the "Edit" class (single-line edit fields): its state and the parts its files share.
#pragma once

#include "platform/Types.h"

#include <array>
#include <string>
#include <vector>

namespace desktop {

struct EditState {
    static constexpr uint32_t tag_value = 0x54494445; // "EDIT"
    uint32_t tag;
    HFONT font;      // from WM_SETFONT; 0: the system font
    int16_t anchor;  // the fixed end of the selection
    int16_t caret;   // the moving end, where the caret is
    int16_t first;   // the first character shown
    uint16_t limit;  // EM_LIMITTEXT
    bool modified;   // EM_GETMODIFY
    bool focused;    // has the keyboard focus
    bool mouse_down; // selecting with the mouse, the capture held
    char password;   // shown in place of each character; 0: the text itself
};

// Windows 3.1's default for the text a user may type into a field.
constexpr uint16_t default_edit_limit = 30000;

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

EditState* EditStateOf(HWND hwnd);
// The field's text (kept as its window text).
std::string EditText(HWND hwnd);
void SetEditText(HWND hwnd, const std::string& text);
// The characters as shown: the password character in place of each one when there is one.
std::string ShownText(HWND hwnd);
// The width of every character of code page 1252 in the field's font.
std::array<int16_t, 256> EditCharWidths(HWND hwnd);
// The width of each character shown, in the field's font.
std::vector<int> EditAdvances(HWND hwnd);
int EditLineHeight(HWND hwnd);

// Scrolls so that the caret shows, and has the field painted again.
void ShowCaretAndRedraw(HWND hwnd);
void RedrawEdit(HWND hwnd);

// Editing (EditEditing.cpp): replaces the selection with text, within the limit and, without
// ES_AUTOHSCROLL, within the field's width when the user types; tells the parent.
void ReplaceSelection(HWND hwnd, const std::string& text, bool by_user);
LRESULT EditChar(HWND hwnd, WPARAM character);
LRESULT EditKeyDown(HWND hwnd, WPARAM key);
LRESULT EditMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Painting (EditPainting.cpp).
void PaintEdit(HWND hwnd);

} // namespace desktop

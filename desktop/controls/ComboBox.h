// ComboBox.h: the "ComboBox" class as a drop-down list (CBS_DROPDOWNLIST): a selection field and
// a button over a list box ("ComboLBox") that drops down below it.
#pragma once

#include "platform/Types.h"

namespace desktop {

struct ComboBoxState {
    static constexpr uint32_t tag_value = 0x424D4F43; // "COMB"
    uint32_t tag;
    HFONT font;               // from WM_SETFONT; 0: the system font
    HWND list;                // the list box that drops down
    int16_t total_height;     // the height it was made with: the field and the dropped list
    int16_t selection_before; // the selection when the list dropped, for a cancel
    bool focused;             // has the keyboard focus
    bool dropped;             // the list is showing
    bool held;                // the mouse button went down on the combo box and is still down
    bool extended_ui;         // CB_SETEXTENDEDUI: Down drops the list, F4 does not
};

// The control id of a combo box's list: it speaks to the combo box as a control with an id that
// no dialog template gives one. The list itself is a popup owned by the combo box's window, so
// that it drops over everything, also beyond the dialog, as in Windows 3.1.
constexpr WORD combo_list_id = 0x7FFF;

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

ComboBoxState* ComboStateOf(HWND hwnd);
// Drops the list down, or closes it: accepting the selection it shows, or going back to the one
// it had when it dropped.
void DropCombo(HWND hwnd);
void CloseCombo(HWND hwnd, bool accept);
// Moves the selection as the user does, telling the parent (CBN_SELCHANGE) when it changes.
void SelectByUser(HWND hwnd, int index);

// Painting (ComboBoxPainting.cpp).
void PaintCombo(HWND hwnd);
int ComboButtonWidth();

} // namespace desktop

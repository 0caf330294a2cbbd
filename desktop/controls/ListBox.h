// ListBox.h: the "ListBox" class: its state and the parts of it that its files share.
#pragma once

#include "desktop/controls/ListBoxItems.h"
#include "desktop/controls/ListBoxSelection.h"
#include "desktop/controls/ScrollBar.h"
#include "platform/Types.h"

#include <optional>

namespace desktop {

struct ListBoxState {
    static constexpr uint32_t tag_value = 0x5453494C; // "LIST"
    static constexpr int max_tab_stops = 32;
    uint32_t tag;
    HFONT font;                  // from WM_SETFONT; 0: the system font
    int16_t top;                 // the first item shown
    int16_t caret;               // the item with the focus rectangle
    int16_t anchor;              // where extended selections start
    uint16_t item_height;        // pixels
    int16_t wanted_height;       // the window height asked for, before whole items were made of it
    bool focused;                // has the keyboard focus
    bool redraw;                 // off under LBS_NOREDRAW or WM_SETREDRAW FALSE
    bool mouse_down;             // selecting with the mouse, the capture held
    bool ctrl_drag;              // the press that began the drag had Ctrl down
    bool wants_scroll_bar;       // made with WS_VSCROLL: shows its bar when the items need it
    bool sizing;                 // in its own SetWindowPos, which must not snap again
    uint8_t tab_count;           // LB_SETTABSTOPS; 0: default stops
    int16_t tabs[max_tab_stops]; // dialog units
    ScrollBarData vbar;          // its vertical scroll bar
    HWND owner;                  // where it reports to: a combo box for its list; 0: its parent
};

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

ListBoxState* ListBoxStateOf(HWND hwnd);
// The items of a list box; nothing when hwnd is not one.
std::optional<ListBoxItems> ListBoxItemsOf(HWND hwnd);

DWORD ListBoxStyle(HWND hwnd);
// The window the list box tells of changes and asks to draw: its owner, else its parent.
HWND ListOwner(HWND hwnd);
// WM_COMMAND with a notification to the owner.
void NotifyListOwner(HWND hwnd, WORD code);
bool HasStrings(DWORD style);
bool IsOwnerDrawn(DWORD style);
SelectionMode ListSelectionMode(HWND hwnd);
// Whole items the client area shows, at least one.
int ListPage(HWND hwnd);

// Scrolling (ListBoxScrolling.cpp).
void SetTopIndex(HWND hwnd, int top);
void ShowListItem(HWND hwnd, int index);
void UpdateListScrollBar(HWND hwnd);
LRESULT ListScrollMessage(HWND hwnd, WPARAM code, LPARAM lParam);
LRESULT ListNonClientMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool ListBarTracking(HWND hwnd);
void ListBarMouse(HWND hwnd, UINT message, LPARAM lParam);

// Painting (ListBoxPainting.cpp).
void PaintListBox(HWND hwnd);
// Draws one item at once with the action given (ODA_DRAWENTIRE, ODA_SELECT, ODA_FOCUS).
void DrawListItemNow(HWND hwnd, int index, UINT action);
void InvalidateList(HWND hwnd);

// Draws what a selection operation changed: the focus leaving the old caret, items whose
// selection changed, the focus on the new caret. Made before the change, finished after it.
class SelectionRedraw {
  public:
    explicit SelectionRedraw(HWND hwnd);
    void Finish();

  private:
    HWND m_hwnd;
    int m_top = 0;
    int m_caret = 0;
    std::vector<bool> m_selected; // of the items shown, from the top
};

// Content and selection messages (ListBoxContent.cpp, ListBoxSelect.cpp).
std::optional<LRESULT> ListContentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
std::optional<LRESULT> ListSelectionMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Removes every item (telling the owner of owner-drawn items).
void ClearListItems(HWND hwnd);

// Input (ListBoxInput.cpp).
LRESULT ListMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListKeyDown(HWND hwnd, WPARAM key);
LRESULT ListChar(HWND hwnd, WPARAM character);
void ListFocus(HWND hwnd, bool gained);
// Moves the caret as a navigation key does (with the modifiers given), scrolls it into view,
// draws the change and tells the parent.
void NavigateTo(HWND hwnd, int index, bool shift, bool ctrl);

void NotifySelectionChange(HWND hwnd);

} // namespace desktop

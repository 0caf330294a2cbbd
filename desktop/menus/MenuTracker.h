// MenuTracker.h: an open popup menu and its nested popups, driven by the mouse and the keyboard.
#pragma once

#include "desktop/gdi/Region.h"
#include "desktop/menus/PopupLayout.h"
#include "desktop/messages/ModalLoop.h"
#include "platform/User.h"

#include <optional>
#include <vector>

namespace desktop {

class Desktop;

struct TrackRequest {
    HMENU menu = 0;
    HWND owner = 0;            // gets WM_INITMENUPOPUP and WM_MENUSELECT while the menu is open
    UINT flags = 0;            // TPM_ alignment and TPM_RIGHTBUTTON
    POINT at{};                // screen: x as the alignment says, y the top
    bool above = false;        // the menu ends at at.y rather than starting there, if it fits
    bool system_menu = false;  // the system menu: WM_INITMENUPOPUP says so
    bool select_first = false; // opened from the keyboard: its first item is highlighted
};

// Tracks a popup menu in a modal loop of the current task until an item is chosen or the menu
// is cancelled, and closes it. The mouse is captured by the owner's top-level window for the
// length of the loop, so that clicks anywhere reach the menu and activate nothing; the keyboard
// goes where it went, and the loop takes the keys out of the task's queue.
//   Mouse: moving over an item highlights it, and over a popup item opens its popup; releasing
//   a choosing button (the left one, or either with TPM_RIGHTBUTTON) over an item chooses it,
//   once the mouse has moved or that button was pressed since the menu opened; pressing any
//   button outside every level cancels the menu.
//   Keys: Up and Down move through the deepest level's items, wrapping and passing over
//   separators (greyed items can be highlighted); Right opens the highlighted popup, Left closes
//   the deepest popup; Enter chooses; Escape closes one level, the last one cancelling; a
//   character chooses the first item whose mnemonic it is (opening it, for a popup), and beeps
//   when there is none.
// Greyed and disabled items, separators and popup items are never chosen: the menu stays open.
// Returns the chosen command; nothing when the menu was cancelled or could not be shown.
std::optional<WORD> TrackMenu(Desktop& desktop, const TrackRequest& request);

class MenuTracker {
  public:
    MenuTracker(Desktop& desktop, const TrackRequest& request);
    ~MenuTracker(); // closes every level and gives the capture back, also when input ran out
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    std::optional<WORD> Run();

  private:
    struct Level {
        HMENU menu = 0;
        HWND window = 0;
        PopupLayout layout;
        Box screen; // the window's box on the screen
        int selected = -1;
    };

    bool OpenTop();
    bool OpenPopup(size_t parent, bool select_first);
    void CloseBelow(size_t level); // closes every level deeper than level
    void Select(size_t level, int index);
    void Choose(size_t level, int index, bool select_first);
    const MenuItem* ItemOf(size_t level, int index);

    bool Filter(MSG& msg);
    void OnKeyDown(WORD key);
    void OnCharacter(uint8_t character);
    void OnMouse(UINT message, POINT screen);
    void Hover(size_t level, int index);
    std::optional<size_t> LevelAt(POINT screen) const;
    bool IsChoosingButton(UINT message) const;

    Desktop& m_desktop;
    TrackRequest m_request;
    ModalLoop m_loop;
    std::vector<Level> m_levels; // the open levels, the tracked menu first
    HWND m_previous_capture = 0;
    bool m_armed = false; // the mouse moved, or a choosing button went down, since the menu opened
    static constexpr LRESULT cancelled = -1;
};

} // namespace desktop

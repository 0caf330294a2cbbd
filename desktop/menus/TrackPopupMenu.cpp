// TrackPopupMenu.cpp: the platform call that shows a popup menu and reports the choice.
#include "desktop/Desktop.h"
#include "desktop/menus/MenuTracker.h"
#include "desktop/messages/Messaging.h"

using namespace desktop;

// FALSE for a bad menu or owner, while another popup menu is open, or when no task runs to
// track it. The chosen command is posted to the owner once the menu has closed, as Windows 3.1
// does: the owner sees WM_COMMAND (wParam the id, lParam 0) after TrackPopupMenu has returned,
// from its own message loop.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int16_t x, int16_t y, int16_t, HWND owner,
                    const RECT*) {
    Desktop& desktop = Desktop::The();
    if (!desktop.Menus().Find(menu) || !desktop.Windows().Find(owner) || desktop.Menus().tracking ||
        !desktop.Tasks().Find(desktop.Tasks().Current()))
        return FALSE;
    TrackRequest request;
    request.menu = menu;
    request.owner = owner;
    request.flags = flags;
    request.at = POINT{x, y};
    if (std::optional<WORD> chosen = TrackMenu(desktop, request))
        PostTo(desktop, owner, WM_COMMAND, *chosen, 0);
    return TRUE;
}

// MenuTracker.cpp: the modal loop of an open popup menu.
#include "desktop/menus/MenuTracker.h"

#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/menus/PopupWindow.h"
#include "desktop/messages/Messaging.h"
#include "desktop/windows/WindowTree.h"

#include <algorithm>

namespace desktop {

namespace {

bool IsKeyMessage(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

bool IsMouseMessage(UINT m) {
    constexpr UINT last_nonclient = 0x00A9; // WM_NCMBUTTONDBLCLK
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= last_nonclient);
}

// Non-client mouse messages as their client twins, so one switch serves both.
UINT AsClientMessage(UINT m) {
    return m >= WM_NCMOUSEMOVE && m < WM_MOUSEFIRST ? m - WM_NCMOUSEMOVE + WM_MOUSEMOVE : m;
}

// Presses and double clicks of every button, the middle one (0x0207, 0x0209) included.
bool IsPress(UINT m) {
    constexpr UINT middle_down = 0x0207, middle_double = 0x0209;
    return m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN ||
           m == WM_RBUTTONDBLCLK || m == middle_down || m == middle_double;
}

// The keys the menu moves by; any other key is translated, for its character's mnemonic.
bool IsNavigationKey(WORD key) {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT ||
           key == VK_RETURN || key == VK_ESCAPE;
}

bool CanOpen(const MenuItem& item) {
    return item.IsPopup() && !(item.flags & (MF_GRAYED | MF_DISABLED));
}

// Moves x into [low, high], or to low when the range is empty (a menu wider than the screen).
int Keep(int x, int low, int high) {
    return std::max(low, std::min(x, high));
}

} // namespace

MenuTracker::MenuTracker(Desktop& desktop, const TrackRequest& request)
    : m_desktop(desktop), m_request(request), m_loop([this](MSG& msg) { return Filter(msg); }) {
    m_desktop.Menus().tracking = true;
}

MenuTracker::~MenuTracker() {
    if (!m_levels.empty()) {
        CloseBelow(0);
        if (Window* w = m_desktop.Windows().Find(m_levels.front().window))
            DestroyWindowIn(m_desktop, w->handle);
        m_levels.clear();
        WindowManager& wm = m_desktop.Windows();
        wm.capture = wm.Find(m_previous_capture) ? m_previous_capture : 0;
    }
    m_desktop.Menus().tracking = false;
}

const MenuItem* MenuTracker::ItemOf(size_t level, int index) {
    Menu* menu = m_desktop.Menus().Find(m_levels[level].menu);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size())
        return nullptr;
    return &menu->items[static_cast<size_t>(index)];
}

bool MenuTracker::OpenTop() {
    const TrackRequest& r = m_request;
    SendTo(m_desktop, r.owner, WM_INITMENUPOPUP, r.menu, MAKELPARAM(0, r.system_menu ? 1 : 0));
    Menu* menu = m_desktop.Menus().Find(r.menu);
    if (!menu)
        return false;
    Level level{r.menu, 0, LayOutPopup(*menu), {}, -1};
    int w = level.layout.width, h = level.layout.height;
    int x = r.at.x;
    if (r.flags & TPM_RIGHTALIGN)
        x -= w;
    else if (r.flags & TPM_CENTERALIGN)
        x -= w / 2;
    int y = r.above && r.at.y - h >= 0 ? r.at.y - h : r.at.y;
    const DesktopConfig& screen = m_desktop.Config();
    x = Keep(x, 0, screen.screen_width - w);
    y = Keep(y, 0, screen.screen_height - h);
    level.screen = Box{x, y, x + w, y + h};
    level.window = CreatePopupWindow(m_desktop, r.menu, level.screen);
    if (!level.window)
        return false;
    m_levels.push_back(std::move(level));
    return true;
}

// Beside the parent's item, its first item level with it; to the left when there is no room at
// the right.
bool MenuTracker::OpenPopup(size_t parent, bool select_first) {
    Level& p = m_levels[parent];
    int index = p.selected;
    const MenuItem* item = ItemOf(parent, index);
    if (!item || !CanOpen(*item))
        return false;
    HMENU popup = item->popup;
    SendTo(m_desktop, m_request.owner, WM_INITMENUPOPUP, popup,
           MAKELPARAM(static_cast<WORD>(index), m_request.system_menu ? 1 : 0));
    Menu* menu = m_desktop.Menus().Find(popup);
    if (!menu || m_levels.size() != parent + 1)
        return false;
    Level level{popup, 0, LayOutPopup(*menu), {}, -1};
    const Level& owner_level = m_levels[parent];
    const Box& row = owner_level.layout.items[static_cast<size_t>(index)];
    int w = level.layout.width, h = level.layout.height;
    int x = owner_level.screen.left + row.right;
    if (x + w > m_desktop.Config().screen_width)
        x = owner_level.screen.left + PopupLayout::frame - w + PopupLayout::shadow;
    int y = owner_level.screen.top + row.top - PopupLayout::frame;
    x = Keep(x, 0, m_desktop.Config().screen_width - w);
    y = Keep(y, 0, m_desktop.Config().screen_height - h);
    level.screen = Box{x, y, x + w, y + h};
    level.window = CreatePopupWindow(m_desktop, popup, level.screen);
    if (!level.window)
        return false;
    m_levels.push_back(std::move(level));
    if (select_first)
        OnKeyDown(VK_DOWN);
    return true;
}

void MenuTracker::CloseBelow(size_t level) {
    while (m_levels.size() > level + 1) {
        HWND window = m_levels.back().window;
        m_levels.pop_back();
        DestroyWindowIn(m_desktop, window);
    }
}

void MenuTracker::Select(size_t level, int index) {
    Level& l = m_levels[level];
    if (l.selected == index)
        return;
    l.selected = index;
    SetPopupSelection(m_desktop, l.window, index);
    const MenuItem* item = ItemOf(level, index);
    if (!item)
        return;
    UINT flags = item->flags | MF_HILITE | (m_request.system_menu ? MF_SYSMENU : 0);
    WPARAM id = item->IsPopup() ? item->popup : item->id;
    SendTo(m_desktop, m_request.owner, WM_MENUSELECT, id, MAKELPARAM(flags, l.menu));
}

// A popup item opens (or, when it is open, gets its first item highlighted); a command that can
// be chosen ends the loop; anything else is only highlighted.
void MenuTracker::Choose(size_t level, int index, bool select_first) {
    const MenuItem* item = ItemOf(level, index);
    if (!item || item->IsSeparator())
        return;
    if (item->IsPopup()) {
        bool open = m_levels.size() > level + 1 && m_levels[level].selected == index;
        if (!open) {
            CloseBelow(level);
            Select(level, index);
            OpenPopup(level, select_first);
        } else if (select_first && m_levels[level + 1].selected < 0) {
            CloseBelow(level + 1);
            OnKeyDown(VK_DOWN);
        }
        return;
    }
    Select(level, index);
    if (item->CanBeChosen())
        m_loop.Done(item->id);
}

std::optional<WORD> MenuTracker::Run() {
    const TrackRequest& r = m_request;
    SendTo(m_desktop, r.owner, WM_INITMENU, r.menu, 0);
    if (!OpenTop())
        return std::nullopt;
    WindowManager& wm = m_desktop.Windows();
    m_previous_capture = wm.capture;
    wm.capture = TopLevelOf(m_desktop, r.owner);
    if (r.select_first)
        OnKeyDown(VK_DOWN);
    LRESULT result = m_loop.Exec();
    if (!m_loop.IsDone())
        result = cancelled; // WM_QUIT ended the loop
    CloseBelow(0);
    DestroyWindowIn(m_desktop, m_levels.front().window);
    m_levels.clear();
    wm.capture = wm.Find(m_previous_capture) ? m_previous_capture : 0;
    SendTo(m_desktop, r.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (result == cancelled)
        return std::nullopt;
    return static_cast<WORD>(result);
}

bool MenuTracker::Filter(MSG& msg) {
    WindowManager& wm = m_desktop.Windows();
    bool intact = wm.Find(m_request.owner) != nullptr;
    for (const Level& level : m_levels)
        intact = intact && wm.Find(level.window) != nullptr;
    if (!intact) {
        m_loop.Done(cancelled);
        return false;
    }
    if (IsKeyMessage(msg.message)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (IsNavigationKey(msg.wParam))
                OnKeyDown(msg.wParam);
            else
                TranslateMessage(&msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            OnCharacter(static_cast<uint8_t>(msg.wParam));
        }
        return true;
    }
    if (IsMouseMessage(msg.message)) {
        OnMouse(AsClientMessage(msg.message), msg.pt);
        return true;
    }
    return false;
}

void MenuTracker::OnKeyDown(WORD key) {
    size_t deepest = m_levels.size() - 1;
    Level& level = m_levels[deepest];
    switch (key) {
    case VK_UP:
    case VK_DOWN: {
        int count = static_cast<int>(level.layout.items.size());
        int step = key == VK_DOWN ? 1 : -1;
        int at = level.selected;
        if (at < 0)
            at = key == VK_DOWN ? -1 : count;
        for (int tries = 0; tries < count; ++tries) {
            at = ((at + step) % count + count) % count;
            const MenuItem* item = ItemOf(deepest, at);
            if (item && !item->IsSeparator()) {
                Select(deepest, at);
                return;
            }
        }
        return;
    }
    case VK_RIGHT:
        if (const MenuItem* item = ItemOf(deepest, level.selected); item && item->IsPopup())
            Choose(deepest, level.selected, true);
        return;
    case VK_LEFT:
        if (deepest > 0)
            CloseBelow(deepest - 1);
        return;
    case VK_RETURN:
        Choose(deepest, level.selected, true);
        return;
    case VK_ESCAPE:
        if (deepest > 0)
            CloseBelow(deepest - 1);
        else
            m_loop.Done(cancelled);
        return;
    default:
        return;
    }
}

void MenuTracker::OnCharacter(uint8_t character) {
    size_t deepest = m_levels.size() - 1;
    Menu* menu = m_desktop.Menus().Find(m_levels[deepest].menu);
    if (!menu)
        return;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        uint8_t mnemonic = item.IsSeparator() ? 0 : MnemonicOf(item.text);
        if (mnemonic && mnemonic == UpperCp1252(character)) {
            Choose(deepest, static_cast<int>(i), true);
            return;
        }
    }
    MessageBeep(0);
}

std::optional<size_t> MenuTracker::LevelAt(POINT screen) const {
    for (size_t i = m_levels.size(); i-- > 0;)
        if (m_levels[i].screen.Contains(screen.x, screen.y))
            return i;
    return std::nullopt;
}

bool MenuTracker::IsChoosingButton(UINT message) const {
    bool left = message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK;
    bool right = message >= WM_RBUTTONDOWN && message <= WM_RBUTTONDBLCLK;
    return left || (right && (m_request.flags & TPM_RIGHTBUTTON));
}

// Over a row: highlights it, closing a popup that another row had opened and opening its own.
// Over the frame or a separator: the highlight goes, unless a nested popup is open.
void MenuTracker::Hover(size_t level, int index) {
    const MenuItem* item = ItemOf(level, index);
    if (!item || item->IsSeparator()) {
        if (m_levels.size() == level + 1)
            Select(level, -1);
        return;
    }
    if (m_levels.size() > level + 1 && m_levels[level].selected != index)
        CloseBelow(level);
    Select(level, index);
    if (CanOpen(*item) && m_levels.size() == level + 1)
        OpenPopup(level, false);
}

void MenuTracker::OnMouse(UINT message, POINT screen) {
    std::optional<size_t> level = LevelAt(screen);
    int index = -1;
    if (level) {
        const Level& l = m_levels[*level];
        index = l.layout.ItemAt(screen.x - l.screen.left, screen.y - l.screen.top);
    }
    if (message == WM_MOUSEMOVE) {
        m_armed = true;
        if (level)
            Hover(*level, index);
    } else if (IsPress(message)) {
        if (!level) {
            m_loop.Done(cancelled);
            return;
        }
        if (IsChoosingButton(message))
            m_armed = true;
        Hover(*level, index);
    } else if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && level && m_armed &&
               IsChoosingButton(message)) {
        const MenuItem* item = ItemOf(*level, index);
        if (item && item->IsPopup())
            Hover(*level, index);
        else if (item && item->CanBeChosen())
            Choose(*level, index, false);
    }
}

std::optional<WORD> TrackMenu(Desktop& desktop, const TrackRequest& request) {
    MenuTracker tracker(desktop, request);
    return tracker.Run();
}

} // namespace desktop

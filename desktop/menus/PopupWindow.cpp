// PopupWindow.cpp: the popup menu window class: its procedure and its window words.
#include "desktop/menus/PopupWindow.h"

#include "desktop/Desktop.h"
#include "desktop/menus/PopupLayout.h"
#include "desktop/menus/PopupPainter.h"
#include "desktop/windows/WindowPos.h"
#include "desktop/windows/WindowTree.h"
#include "platform/Painting.h"

namespace desktop {

namespace {

constexpr int word_menu = 0;     // the HMENU shown
constexpr int word_selected = 2; // the highlighted item; 0xFFFF for none
constexpr int window_words = 4;

void Paint(HWND hwnd) {
    Desktop& desktop = Desktop::The();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (Menu* menu = desktop.Menus().Find(GetWindowWord(hwnd, word_menu)); menu && dc)
        PaintPopup(desktop, dc, *menu, LayOutPopup(*menu), PopupSelection(hwnd));
    EndPaint(hwnd, &ps);
}

LRESULT PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the painting covers all but the shadow's free corners, which stay as they were
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterPopupClass(Desktop& desktop) {
    if (desktop.Windows().FindClass(popup_menu_class, 0))
        return;
    WindowClass cls;
    cls.name = popup_menu_class;
    cls.style = CS_SAVEBITS;
    cls.proc = PopupMenuProc;
    cls.wnd_extra = window_words;
    cls.global = true;
    desktop.Windows().AddClass(std::move(cls));
}

} // namespace

HWND CreatePopupWindow(Desktop& desktop, HMENU menu, const Box& screen) {
    RegisterPopupClass(desktop);
    CreateParams p;
    p.ex_style = WS_EX_TOPMOST;
    p.class_name = popup_menu_class;
    p.title = "";
    p.style = WS_POPUP;
    p.x = static_cast<int16_t>(screen.left);
    p.y = static_cast<int16_t>(screen.top);
    p.width = static_cast<int16_t>(screen.right - screen.left);
    p.height = static_cast<int16_t>(screen.bottom - screen.top);
    HWND hwnd = CreateWindowIn(desktop, p);
    if (!hwnd)
        return 0;
    constexpr int s = PopupLayout::shadow;
    Region corners(Box{p.width - s, 0, p.width, s});
    corners.Unite(Box{0, p.height - s, s, p.height});
    desktop.Windows().Get(hwnd).see_through = std::move(corners);
    SetWindowWord(hwnd, word_menu, menu);
    SetWindowWord(hwnd, word_selected, 0xFFFF);
    ShowWindowIn(desktop, hwnd, SW_SHOWNA);
    return hwnd;
}

HMENU PopupWindowMenu(HWND popup) {
    return GetWindowWord(popup, word_menu);
}

int PopupSelection(HWND popup) {
    WORD selected = GetWindowWord(popup, word_selected);
    return selected == 0xFFFF ? -1 : static_cast<int>(selected);
}

void SetPopupSelection(Desktop& desktop, HWND popup, int index) {
    int old = PopupSelection(popup);
    if (old == index)
        return;
    SetWindowWord(popup, word_selected, index < 0 ? 0xFFFF : static_cast<WORD>(index));
    Menu* menu = desktop.Menus().Find(PopupWindowMenu(popup));
    if (!menu)
        return;
    PopupLayout layout = LayOutPopup(*menu);
    for (int i : {old, index})
        if (i >= 0 && static_cast<size_t>(i) < layout.items.size()) {
            RECT r = layout.items[static_cast<size_t>(i)].ToRect();
            InvalidateRect(popup, &r, FALSE);
        }
}

} // namespace desktop

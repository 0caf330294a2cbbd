// Window.h: window classes, the window record and the window manager's state.
#pragma once

#include "desktop/gdi/Region.h"
#include "desktop/windows/Hooks.h"
#include "platform/User.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int16_t cls_extra = 0;
    int16_t wnd_extra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menu_name;
    bool global = false; // a system class or CS_GLOBALCLASS: found from every instance
    ATOM atom = 0;
    std::vector<uint8_t> extra;
};

struct Window {
    HWND handle = 0;
    WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    HWND parent = 0;            // the desktop window for a top-level window
    HWND owner = 0;             // top-level windows only
    std::vector<HWND> children; // Z order, topmost first
    DWORD style = 0;
    DWORD ex_style = 0;
    std::string title; // code page 1252, at most 255 characters kept by callers
    RECT rect{};       // window rectangle in the parent's client coordinates
    RECT client{};     // client rectangle in the parent's client coordinates
    WORD id = 0;       // control id of a child window, menu of a top-level one
    HINSTANCE instance = 0;
    HTASK task = 0;
    std::vector<uint8_t> extra;         // window words (cbWndExtra bytes)
    HWND last_active_popup = 0;         // owned popup most recently active; 0 when none
    RECT normal_rect{};                 // where a minimised or maximised window is restored to
    std::optional<POINT> icon_position; // top-left of its icon once it has been minimised
    Region update;                      // area to repaint, in client coordinates
    // The parts of the window rectangle that it never paints, where what lies below stays in
    // sight (the corners beside a popup menu's shadow); window coordinates. A rootless host
    // leaves them out of the window's shape.
    Region see_through;
    bool erase_pending = false;     // the next BeginPaint sends WM_ERASEBKGND
    bool frame_pending = false;     // the non-client area needs WM_NCPAINT
    bool hidden_with_owner = false; // hidden because its owner was minimised
    bool destroying = false;        // WM_DESTROY has been sent
    bool created = false;           // WM_CREATE has succeeded

    bool VisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool Topmost() const { return (ex_style & WS_EX_TOPMOST) != 0; }
};

class WindowManager {
  public:
    // Classes
    WindowClass* FindClass(const std::string& name, HINSTANCE instance);
    WindowClass* AddClass(WindowClass cls);
    bool RemoveClass(const std::string& name, HINSTANCE instance);

    // Windows
    Window* Find(HWND handle);
    Window& Get(HWND handle); // the window must exist
    Window& Add(Window window);
    void Erase(HWND handle);
    HWND DesktopWindow() const { return m_desktop_window; }
    void SetDesktopWindow(HWND handle) { m_desktop_window = handle; }

    HWND active = 0;       // the active top-level window
    HWND focus = 0;        // the window with the keyboard focus
    HWND capture = 0;      // the window that captures the mouse
    HWND sys_modal = 0;    // the system-modal window, if any
    HTASK active_task = 0; // task of the active window, for WM_ACTIVATEAPP
    POINT cursor{};        // mouse position, screen coordinates

    size_t sibling_hint = 0; // where GetWindow last found a window among its siblings

    HookTable hooks; // SetWindowsHookEx

    std::unordered_map<std::string, UINT> registered_messages; // upper-cased names
    UINT next_registered_message = 0xC000;

  private:
    std::unordered_map<HWND, Window> m_windows;
    std::vector<std::unique_ptr<WindowClass>> m_classes;
    HWND m_desktop_window = 0;
    ATOM m_next_atom = 0xC000;
};

} // namespace desktop

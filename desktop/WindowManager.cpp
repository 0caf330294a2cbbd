// WindowManager.cpp: the tables of window classes and windows.
#include "desktop/Window.h"

#include <cassert>

#include "desktop/Text.h"

namespace desktop {

WindowClass* WindowManager::find_class(const std::string& name, HINSTANCE instance) {
    // An application's own class is found first, then a global one (as Windows 3.x looks).
    WindowClass* global = nullptr;
    for (auto& cls : m_classes) {
        if (!equal_no_case(cls->name, name))
            continue;
        if (cls->instance == instance && !cls->global)
            return cls.get();
        if (cls->global && !global)
            global = cls.get();
    }
    return global;
}

WindowClass* WindowManager::add_class(WindowClass cls) {
    cls.atom = m_next_atom++;
    m_classes.push_back(std::make_unique<WindowClass>(std::move(cls)));
    return m_classes.back().get();
}

bool WindowManager::remove_class(const std::string& name, HINSTANCE instance) {
    for (auto it = m_classes.begin(); it != m_classes.end(); ++it) {
        if (equal_no_case((*it)->name, name) && (*it)->instance == instance && !(*it)->global) {
            for (auto& [handle, window] : m_windows)
                if (window.window_class == it->get())
                    return false;
            m_classes.erase(it);
            return true;
        }
    }
    return false;
}

Window* WindowManager::find(HWND handle) {
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : &it->second;
}

Window& WindowManager::get(HWND handle) {
    Window* window = find(handle);
    assert(window);
    return *window;
}

Window& WindowManager::add(Window window) {
    HWND handle = window.handle;
    return m_windows.emplace(handle, std::move(window)).first->second;
}

void WindowManager::erase(HWND handle) { m_windows.erase(handle); }

} // namespace desktop

// WindowManager.cpp: the tables of window classes and windows.
#include "desktop/kernel/Text.h"
#include "desktop/windows/Window.h"

#include <cassert>

namespace desktop {

WindowClass* WindowManager::FindClass(const std::string& name, HINSTANCE instance) {
    // An application's own class is found first, then a global one (as Windows 3.x looks).
    WindowClass* global = nullptr;
    for (auto& cls : m_classes) {
        if (!EqualNoCase(cls->name, name))
            continue;
        if (cls->instance == instance && !cls->global)
            return cls.get();
        if (cls->global && !global)
            global = cls.get();
    }
    return global;
}

WindowClass* WindowManager::AddClass(WindowClass cls) {
    cls.atom = m_next_atom++;
    m_classes.push_back(std::make_unique<WindowClass>(std::move(cls)));
    return m_classes.back().get();
}

bool WindowManager::RemoveClass(const std::string& name, HINSTANCE instance) {
    for (auto it = m_classes.begin(); it != m_classes.end(); ++it) {
        if (EqualNoCase((*it)->name, name) && (*it)->instance == instance && !(*it)->global) {
            for (auto& [handle, window] : m_windows)
                if (window.window_class == it->get())
                    return false;
            m_classes.erase(it);
            return true;
        }
    }
    return false;
}

Window* WindowManager::Find(HWND handle) {
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : &it->second;
}

Window& WindowManager::Get(HWND handle) {
    Window* window = Find(handle);
    assert(window);
    return *window;
}

Window& WindowManager::Add(Window window) {
    HWND handle = window.handle;
    return m_windows.emplace(handle, std::move(window)).first->second;
}

void WindowManager::Erase(HWND handle) {
    m_windows.erase(handle);
}

} // namespace desktop

// WindowTree.h: creating and destroying windows and walking the window tree.
#pragma once

#include "platform/User.h"

#include <string>
#include <vector>

namespace desktop {

class Desktop;

// Registers the system classes and makes the desktop window; part of building a desktop.
void CreateDesktopWindow(Desktop& desktop);

struct CreateParams {
    DWORD ex_style = 0;
    std::string class_name;
    const char* title = nullptr;
    DWORD style = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;
    HWND parent = 0; // parent of a child window, owner of a top-level one
    HMENU menu = 0;  // control id of a child window
    HINSTANCE instance = 0;
    LPVOID param = nullptr;
};
HWND CreateWindowIn(Desktop& desktop, const CreateParams& params);
bool DestroyWindowIn(Desktop& desktop, HWND hwnd);

// The top-level window that contains hwnd (hwnd itself when it is top-level).
HWND TopLevelOf(Desktop& desktop, HWND hwnd);
// The window's siblings in Z order, topmost first (the parent's children).
std::vector<HWND>& SiblingsOf(Desktop& desktop, HWND hwnd);

// A class name as the window system keys it: an atom given as a name is written "#atom".
std::string ClassNameOf(LPCSTR name);

} // namespace desktop

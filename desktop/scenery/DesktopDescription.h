// DesktopDescription.h: a small text format that describes a desktop full of applications.
//
//   # a comment
//   task  editor  module=NOTEPAD
//   task  dosbox  module=COMMAND dos refuses-end-session
//   window  doc  task=editor title="Letter.txt - Notepad" class=Notepad at=40,30,400,300
//   window  find task=editor title="Find" owner=doc at=100,100,200,80 close=refuse
//   window  tool task=editor title="" parent=doc at=0,0,50,20
//
// Window options: title="..." class=NAME at=x,y,width,height hidden minimized maximized
// topmost owner=ID parent=ID popup close=accept|refuse drag-icon=none|NAME icon=NAME.
// Windows are created in the order given and each comes to the front, so the last window is
// on top. Titles are UTF-8 in the file and code page 1252 on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

enum class CloseBehaviour { Accept, Refuse };

struct TaskDescription {
    std::string id;
    std::string module;
    bool dos_program = false;
    bool refuses_end_session = false;
};

struct WindowDescription {
    std::string id;
    std::string task;
    std::string title;
    std::string class_name;
    int x = 0, y = 0, width = 0, height = 0;
    bool has_position = false;
    bool hidden = false;
    bool minimized = false;
    bool maximized = false;
    bool topmost = false;
    bool popup = false;
    std::string owner;  // id of the owner window
    std::string parent; // id of the parent window (makes a child window)
    CloseBehaviour close = CloseBehaviour::Accept;
    std::string icon;      // class icon, by picture name; empty: none
    std::string drag_icon; // answer to WM_QUERYDRAGICON, by picture name; empty: 0
    int line = 0;          // where it was described
};

struct DesktopDescription {
    std::vector<TaskDescription> tasks;
    std::vector<WindowDescription> windows;
};

struct DescriptionError {
    int line;
    std::string message;
};

// Parses a description; on a mistake returns nothing and fills error.
std::optional<DesktopDescription> ParseDesktopDescription(std::string_view text,
                                                          DescriptionError& error);

} // namespace desktop

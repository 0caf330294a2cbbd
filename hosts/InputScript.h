// InputScript.h: a readable script of user input for the headless host:
//
//   # comment
//   click 120 200        left button down and up at a screen point (also: rclick, dblclick)
//   Ctrl+click 120 200   the same with keys held (Shift+, Ctrl+; also rclick, dblclick)
//   move 10 10
//   drag 10 10 200 200   left button down, move, up
//   key Tab Shift+Tab Alt+X Ctrl+Esc Enter Escape Up Down Left Right Space F10 A
//   type "some text"     characters, as typed (UTF-8 here, code page 1252 on the desktop)
//   wait "Task list"     go on only once a window with this title exists (with more titles:
//                        "Task list" "Task-Liste", once one of them exists)
//   screenshot shot.png  write the screen as a PNG
//   pause 600            let the desktop's clock run (milliseconds)
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

struct ScriptStep {
    enum class Kind {
        Move,
        Click,
        RightClick,
        DoubleClick,
        Drag,
        Key,
        Type,
        Wait,
        Screenshot,
        Pause
    };
    Kind kind = Kind::Move;
    POINT point{};
    POINT to{};
    WORD virtual_key = 0;
    uint8_t character = 0; // what the key types, 0 for none
    bool shift = false, control = false, alt = false;
    std::string text;                // Type: code page 1252; Screenshot: the path
    std::vector<std::string> titles; // Wait: every title waited for, code page 1252
    int milliseconds = 0;
    int line = 0;
};

struct ScriptError {
    int line;
    std::string message;
};

std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, ScriptError& error);

} // namespace hosts

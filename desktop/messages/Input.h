// Input.h: mouse and keyboard input as the hardware delivers it, turned into window messages.
#pragma once

#include "platform/User.h"

#include <array>
#include <cstdint>

namespace desktop {

class Desktop;

enum class MouseButton { Left, Right };

// What the input system remembers between hardware events.
struct InputState {
    std::array<bool, 256> key_down{};         // by virtual-key code, as the keyboard has it now
    std::array<bool, 256> key_state{};        // as of the key messages taken from the queues
    std::array<uint8_t, 256> key_character{}; // character each key typed when last pressed
    bool left_down = false;
    bool right_down = false;
    // The last button press, to tell a double click.
    HWND last_click_window = 0;
    MouseButton last_click_button = MouseButton::Left;
    DWORD last_click_time = 0;
    POINT last_click_point{};
    bool last_click_was_double = false;
};

// Each call is one hardware event at the desktop's current time (Desktop::SetTime). Messages
// are posted to the queue of the task that owns the window concerned.
void InputMouseMove(Desktop& desktop, POINT screen);
void InputMouseButton(Desktop& desktop, MouseButton button, bool down, POINT screen);
// A key with its virtual-key code and the code page 1252 character it types (0 for none).
void InputKey(Desktop& desktop, WORD virtual_key, bool down, uint8_t character);

// The character that the last press of the key typed, for TranslateMessage.
uint8_t CharacterOfKey(Desktop& desktop, WORD virtual_key);

// A key message leaves its queue: GetKeyState now reports that key as the message has it, so
// that a program handling Tab sees Shift as it was when Tab was pressed, not as it is now.
void NoteKeyMessageTaken(Desktop& desktop, const MSG& msg);

// The window that mouse input at a screen point goes to: hidden and disabled windows are passed
// over (input over a disabled control reaches what lies beneath it).
HWND HitTestWindow(Desktop& desktop, POINT screen);

} // namespace desktop

// KeyboardMap.h: X keys as Windows keys: virtual-key codes and the code page 1252 characters
// they type, with Shift, Caps Lock, Ctrl and Alt (dead keys are not composed).
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <xcb/xcb.h>

struct _XCBKeySymbols;

namespace hosts {

// A key with no virtual-key code of its own that still types a character.
constexpr WORD VK_CHARACTER_ONLY = 0xFF;

struct KeyMeaning {
    WORD virtual_key = 0;  // 0: the desktop has no use for the key
    uint8_t character = 0; // what a press types; 0: nothing
};

// The meaning of a key whose unshifted keysym is base and which, with the modifiers held, gives
// the keysym typed: the key code follows base (the 'A' key is 'A' whether shifted or not), the
// character follows typed. With Ctrl a letter types its control character and other printable
// characters type nothing, as the Windows keyboard driver did.
KeyMeaning MeaningOfKeysyms(uint32_t base, uint32_t typed, bool control);

// The keyboard mapping of an X display.
class KeyboardMap {
  public:
    explicit KeyboardMap(xcb_connection_t* connection);
    ~KeyboardMap();
    KeyboardMap(const KeyboardMap&) = delete;
    KeyboardMap& operator=(const KeyboardMap&) = delete;

    // A key press or release with the modifier state of the event.
    KeyMeaning Translate(xcb_keycode_t keycode, uint16_t state) const;
    // The display's mapping changed (MappingNotify).
    void Refresh(xcb_mapping_notify_event_t* event);

  private:
    _XCBKeySymbols* m_symbols;
};

} // namespace hosts

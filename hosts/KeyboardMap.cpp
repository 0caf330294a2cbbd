// KeyboardMap.cpp: translating X keysyms into virtual keys and characters.
#include "hosts/KeyboardMap.h"

#include "desktop/kernel/Text.h"
#include "platform/Messages.h"

#include <X11/keysym.h>
#include <string>
#include <xcb/xcb_keysyms.h>

namespace hosts {

namespace {

// Windows virtual-key codes that the platform header has no name for.
constexpr WORD VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A,
               VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
               VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
// The US keyboard's punctuation keys (VK_OEM_1 ... VK_OEM_7).
constexpr WORD VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
               VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
               VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

// Unicode keysyms carry the code point above this bit.
constexpr uint32_t unicode_keysym = 0x01000000;

struct NamedKey {
    uint32_t keysym;
    WORD virtual_key;
    uint8_t character;
};

// Keys that are not characters, and the keypad.
constexpr NamedKey named_keys[] = {
    {XK_BackSpace, VK_BACK, 8},
    {XK_Tab, VK_TAB, '\t'},
    {XK_ISO_Left_Tab, VK_TAB, '\t'},
    {XK_Return, VK_RETURN, '\r'},
    {XK_KP_Enter, VK_RETURN, '\r'},
    {XK_Escape, VK_ESCAPE, 27},
    {XK_space, VK_SPACE, ' '},
    {XK_Pause, VK_PAUSE, 0},
    {XK_Caps_Lock, VK_CAPITAL, 0},
    {XK_Num_Lock, VK_NUMLOCK, 0},
    {XK_Scroll_Lock, VK_SCROLL, 0},
    {XK_Shift_L, VK_SHIFT, 0},
    {XK_Shift_R, VK_SHIFT, 0},
    {XK_Control_L, VK_CONTROL, 0},
    {XK_Control_R, VK_CONTROL, 0},
    {XK_Alt_L, VK_MENU, 0},
    {XK_Alt_R, VK_MENU, 0},
    {XK_Meta_L, VK_MENU, 0},
    {XK_Meta_R, VK_MENU, 0},
    {XK_Prior, VK_PRIOR, 0},
    {XK_Next, VK_NEXT, 0},
    {XK_End, VK_END, 0},
    {XK_Home, VK_HOME, 0},
    {XK_Left, VK_LEFT, 0},
    {XK_Up, VK_UP, 0},
    {XK_Right, VK_RIGHT, 0},
    {XK_Down, VK_DOWN, 0},
    {XK_Insert, VK_INSERT, 0},
    {XK_Delete, VK_DELETE, 0},
    {XK_KP_Prior, VK_PRIOR, 0},
    {XK_KP_Next, VK_NEXT, 0},
    {XK_KP_End, VK_END, 0},
    {XK_KP_Home, VK_HOME, 0},
    {XK_KP_Left, VK_LEFT, 0},
    {XK_KP_Up, VK_UP, 0},
    {XK_KP_Right, VK_RIGHT, 0},
    {XK_KP_Down, VK_DOWN, 0},
    {XK_KP_Insert, VK_INSERT, 0},
    {XK_KP_Delete, VK_DELETE, 0},
    {XK_KP_Multiply, VK_MULTIPLY, '*'},
    {XK_KP_Add, VK_ADD, '+'},
    {XK_KP_Subtract, VK_SUBTRACT, '-'},
    {XK_KP_Decimal, VK_DECIMAL, '.'},
    {XK_KP_Divide, VK_DIVIDE, '/'},
    {XK_semicolon, VK_OEM_1, ';'},
    {XK_equal, VK_OEM_PLUS, '='},
    {XK_comma, VK_OEM_COMMA, ','},
    {XK_minus, VK_OEM_MINUS, '-'},
    {XK_period, VK_OEM_PERIOD, '.'},
    {XK_slash, VK_OEM_2, '/'},
    {XK_grave, VK_OEM_3, '`'},
    {XK_bracketleft, VK_OEM_4, '['},
    {XK_backslash, VK_OEM_5, '\\'},
    {XK_bracketright, VK_OEM_6, ']'},
    {XK_apostrophe, VK_OEM_7, '\''},
};

const NamedKey* FindNamed(uint32_t keysym) {
    for (const NamedKey& k : named_keys)
        if (k.keysym == keysym)
            return &k;
    return nullptr;
}

WORD KeyCodeOf(uint32_t base) {
    if (base >= 'a' && base <= 'z')
        return static_cast<WORD>(base - 'a' + 'A');
    if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9'))
        return static_cast<WORD>(base);
    if (base >= XK_F1 && base <= XK_F12)
        return static_cast<WORD>(VK_F1 + (base - XK_F1));
    if (base >= XK_KP_0 && base <= XK_KP_9)
        return static_cast<WORD>(VK_NUMPAD0 + (base - XK_KP_0));
    if (const NamedKey* k = FindNamed(base))
        return k->virtual_key;
    return 0;
}

// The code page 1252 character of a Unicode code point; 0 when it has none.
uint8_t Cp1252Of(uint32_t code_point) {
    if (code_point < 0x80)
        return static_cast<uint8_t>(code_point);
    std::string utf8;
    if (code_point < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code_point >> 6));
    } else if (code_point < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code_point >> 12));
        utf8 += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    } else {
        return 0;
    }
    utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    std::string single;
    return desktop::Utf8ToCp1252(utf8, single) && single.size() == 1
               ? static_cast<uint8_t>(single[0])
               : 0;
}

uint8_t CharacterOf(uint32_t typed) {
    if (typed >= XK_KP_0 && typed <= XK_KP_9)
        return static_cast<uint8_t>('0' + (typed - XK_KP_0));
    if (const NamedKey* k = FindNamed(typed))
        return k->character;
    if ((typed >= 0x20 && typed <= 0x7E) || (typed >= 0xA0 && typed <= 0xFF))
        return static_cast<uint8_t>(typed); // Latin-1 keysyms are their code points
    if (typed & unicode_keysym)
        return Cp1252Of(typed & ~unicode_keysym);
    if (typed == XK_EuroSign)
        return 0x80;
    return 0;
}

} // namespace

KeyMeaning MeaningOfKeysyms(uint32_t base, uint32_t typed, bool control) {
    KeyMeaning m;
    m.character = CharacterOf(typed);
    m.virtual_key = KeyCodeOf(base);
    if (m.virtual_key == 0 && m.character != 0)
        m.virtual_key = VK_CHARACTER_ONLY;
    if (control && m.character >= 0x20) {
        bool letter = (m.character >= 'a' && m.character <= 'z') ||
                      (m.character >= 'A' && m.character <= 'Z');
        m.character = letter ? static_cast<uint8_t>(m.character & 0x1F) : 0;
    }
    return m;
}

KeyboardMap::KeyboardMap(xcb_connection_t* connection)
    : m_symbols(xcb_key_symbols_alloc(connection)) {}

KeyboardMap::~KeyboardMap() {
    if (m_symbols)
        xcb_key_symbols_free(m_symbols);
}

void KeyboardMap::Refresh(xcb_mapping_notify_event_t* event) {
    if (m_symbols)
        xcb_refresh_keyboard_mapping(m_symbols, event);
}

// Caps Lock works on letters only: keys whose shifted keysym is the capital of the unshifted one
// (a and A, ü and Ü), not ß and ? or 1 and !.
static bool IsCasePair(uint32_t lower, uint32_t upper) {
    bool ascii = lower >= 'a' && lower <= 'z';
    bool latin1 = lower >= 0xE0 && lower <= 0xFE && lower != 0xF7;
    return (ascii || latin1) && upper == lower - 0x20;
}

KeyMeaning KeyboardMap::Translate(xcb_keycode_t keycode, uint16_t state) const {
    if (!m_symbols)
        return {};
    auto symbol = [&](int column) {
        return static_cast<uint32_t>(xcb_key_symbols_get_keysym(m_symbols, keycode, column));
    };
    uint32_t base = symbol(0);
    bool shift = (state & XCB_MOD_MASK_SHIFT) != 0;
    bool caps = (state & XCB_MOD_MASK_LOCK) != 0;
    bool num_lock = (state & XCB_MOD_MASK_2) != 0;
    // The third and fourth levels (AltGr) sit in columns 4 and 5 of the core mapping.
    int first = (state & XCB_MOD_MASK_5) && symbol(4) != XCB_NO_SYMBOL ? 4 : 0;
    uint32_t unshifted = symbol(first), shifted = symbol(first + 1);
    bool keypad = base >= XK_KP_Space && base <= XK_KP_Equal;
    bool use_shifted = keypad ? shift != num_lock : shift;
    if (!keypad && caps && IsCasePair(unshifted, shifted))
        use_shifted = !use_shifted;
    uint32_t typed = use_shifted && shifted != XCB_NO_SYMBOL ? shifted : unshifted;
    // With Num Lock the keypad's keys are its digits, key codes included.
    return MeaningOfKeysyms(keypad ? typed : base, typed, (state & XCB_MOD_MASK_CONTROL) != 0);
}

} // namespace hosts

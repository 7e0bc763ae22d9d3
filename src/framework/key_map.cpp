/*
 * Translates SDL key symbols into the framework's key codes. A symbol is first tested against the
 * letter and digit ranges, which are shifted by arithmetic, and then looked up in a constant
 * table. The function keeps no state, and SDL types stay inside this source because the public
 * signature takes a plain 32-bit integer. The mapping runs one way only: several symbols may share
 * a code, so a code does not identify the physical key that was pressed.
 */
#include "framework/key_map.h"

#include <SDL.h>

#include <array>

namespace Sexy {
namespace {

// One table row. Each symbol appears once, so the order of rows does not affect the result, but
// codes do repeat: SDLK_KP_PERIOD and SDLK_KP_DECIMAL both give KEYCODE_DECIMAL.
struct KeyMapping {
    // SDL uses the character itself for keys that print one, and a scancode with a high bit set
    // for the others. The values are therefore sparse and cannot index an array.
    SDL_Keycode symbol;
    KeyCode code;
};

// Letters and digits are mapped arithmetically; everything else is listed. Both keys of a pair
// (left and right Shift, the two Enter keys) give one code, as the game expects.
constexpr std::array kKeyMap = {
    KeyMapping{SDLK_BACKSPACE, KEYCODE_BACK},
    KeyMapping{SDLK_TAB, KEYCODE_TAB},
    KeyMapping{SDLK_CLEAR, KEYCODE_CLEAR},
    KeyMapping{SDLK_RETURN, KEYCODE_RETURN},
    KeyMapping{SDLK_KP_ENTER, KEYCODE_RETURN},
    KeyMapping{SDLK_LSHIFT, KEYCODE_SHIFT},
    KeyMapping{SDLK_RSHIFT, KEYCODE_SHIFT},
    KeyMapping{SDLK_LCTRL, KEYCODE_CONTROL},
    KeyMapping{SDLK_RCTRL, KEYCODE_CONTROL},
    KeyMapping{SDLK_LALT, KEYCODE_MENU},
    KeyMapping{SDLK_RALT, KEYCODE_MENU},
    KeyMapping{SDLK_PAUSE, KEYCODE_PAUSE},
    KeyMapping{SDLK_CAPSLOCK, KEYCODE_CAPITAL},
    KeyMapping{SDLK_ESCAPE, KEYCODE_ESCAPE},
    KeyMapping{SDLK_SPACE, KEYCODE_SPACE},
    KeyMapping{SDLK_PAGEUP, KEYCODE_PRIOR},
    KeyMapping{SDLK_PAGEDOWN, KEYCODE_NEXT},
    KeyMapping{SDLK_END, KEYCODE_END},
    KeyMapping{SDLK_HOME, KEYCODE_HOME},
    KeyMapping{SDLK_LEFT, KEYCODE_LEFT},
    KeyMapping{SDLK_UP, KEYCODE_UP},
    KeyMapping{SDLK_RIGHT, KEYCODE_RIGHT},
    KeyMapping{SDLK_DOWN, KEYCODE_DOWN},
    KeyMapping{SDLK_SELECT, KEYCODE_SELECT},
    KeyMapping{SDLK_EXECUTE, KEYCODE_EXECUTE},
    KeyMapping{SDLK_PRINTSCREEN, KEYCODE_SNAPSHOT},
    KeyMapping{SDLK_INSERT, KEYCODE_INSERT},
    KeyMapping{SDLK_DELETE, KEYCODE_DELETE},
    KeyMapping{SDLK_HELP, KEYCODE_HELP},
    KeyMapping{SDLK_LGUI, KEYCODE_LWIN},
    KeyMapping{SDLK_RGUI, KEYCODE_RWIN},
    KeyMapping{SDLK_APPLICATION, KEYCODE_APPS},
    KeyMapping{SDLK_KP_0, KEYCODE_NUMPAD0},
    KeyMapping{SDLK_KP_1, KEYCODE_NUMPAD1},
    KeyMapping{SDLK_KP_2, KEYCODE_NUMPAD2},
    KeyMapping{SDLK_KP_3, KEYCODE_NUMPAD3},
    KeyMapping{SDLK_KP_4, KEYCODE_NUMPAD4},
    KeyMapping{SDLK_KP_5, KEYCODE_NUMPAD5},
    KeyMapping{SDLK_KP_6, KEYCODE_NUMPAD6},
    KeyMapping{SDLK_KP_7, KEYCODE_NUMPAD7},
    KeyMapping{SDLK_KP_8, KEYCODE_NUMPAD8},
    KeyMapping{SDLK_KP_9, KEYCODE_NUMPAD9},
    KeyMapping{SDLK_KP_MULTIPLY, KEYCODE_MULTIPLY},
    KeyMapping{SDLK_KP_PLUS, KEYCODE_ADD},
    KeyMapping{SDLK_KP_MINUS, KEYCODE_SUBTRACT},
    KeyMapping{SDLK_KP_PERIOD, KEYCODE_DECIMAL},
    KeyMapping{SDLK_KP_DECIMAL, KEYCODE_DECIMAL},
    KeyMapping{SDLK_KP_DIVIDE, KEYCODE_DIVIDE},
    KeyMapping{SDLK_F1, KEYCODE_F1},
    KeyMapping{SDLK_F2, KEYCODE_F2},
    KeyMapping{SDLK_F3, KEYCODE_F3},
    KeyMapping{SDLK_F4, KEYCODE_F4},
    KeyMapping{SDLK_F5, KEYCODE_F5},
    KeyMapping{SDLK_F6, KEYCODE_F6},
    KeyMapping{SDLK_F7, KEYCODE_F7},
    KeyMapping{SDLK_F8, KEYCODE_F8},
    KeyMapping{SDLK_F9, KEYCODE_F9},
    KeyMapping{SDLK_F10, KEYCODE_F10},
    KeyMapping{SDLK_F11, KEYCODE_F11},
    KeyMapping{SDLK_F12, KEYCODE_F12},
    KeyMapping{SDLK_F13, KEYCODE_F13},
    KeyMapping{SDLK_F14, KEYCODE_F14},
    KeyMapping{SDLK_F15, KEYCODE_F15},
    KeyMapping{SDLK_F16, KEYCODE_F16},
    KeyMapping{SDLK_F17, KEYCODE_F17},
    KeyMapping{SDLK_F18, KEYCODE_F18},
    KeyMapping{SDLK_F19, KEYCODE_F19},
    KeyMapping{SDLK_F20, KEYCODE_F20},
    KeyMapping{SDLK_F21, KEYCODE_F21},
    KeyMapping{SDLK_F22, KEYCODE_F22},
    KeyMapping{SDLK_F23, KEYCODE_F23},
    KeyMapping{SDLK_F24, KEYCODE_F24},
    KeyMapping{SDLK_NUMLOCKCLEAR, KEYCODE_NUMLOCK},
    KeyMapping{SDLK_SCROLLLOCK, KEYCODE_SCROLL},
    KeyMapping{SDLK_SEMICOLON, KEYCODE_SEMICOLON},
    KeyMapping{SDLK_EQUALS, KEYCODE_PLUS},
    KeyMapping{SDLK_COMMA, KEYCODE_COMMA},
    KeyMapping{SDLK_MINUS, KEYCODE_MINUS},
    KeyMapping{SDLK_PERIOD, KEYCODE_PERIOD},
    KeyMapping{SDLK_SLASH, KEYCODE_SLASH},
    KeyMapping{SDLK_BACKQUOTE, KEYCODE_TILDE},
    KeyMapping{SDLK_LEFTBRACKET, KEYCODE_LBRACKET},
    KeyMapping{SDLK_BACKSLASH, KEYCODE_BACKSLASH},
    KeyMapping{SDLK_RIGHTBRACKET, KEYCODE_RBRACKET},
    KeyMapping{SDLK_QUOTE, KEYCODE_QUOTE},
};

}  // namespace

// Takes the symbol, which follows the active keyboard layout, not the scancode, which names a
// position on the keyboard. The mouse button codes, KEYCODE_CANCEL, KEYCODE_PRINT and
// KEYCODE_SEPARATOR are never returned, as no row leads to them.
KeyCode KeyCodeFromSymbol(int32_t symbol) {
    // SDL names letter keys by their lower-case character whether or not Shift is held, while key
    // codes use the upper-case one. SDLK_c is 99, two past SDLK_a, and becomes 'A' + 2 = 67, the
    // code of 'C'.
    if (symbol >= SDLK_a && symbol <= SDLK_z)
        return KeyCode('A' + (symbol - SDLK_a));
    // Covers the main digit row only: SDLK_7 becomes '7', 0x37. Keypad digits have symbols of
    // their own and reach KEYCODE_NUMPAD0 to KEYCODE_NUMPAD9 through the table.
    if (symbol >= SDLK_0 && symbol <= SDLK_9)
        return KeyCode('0' + (symbol - SDLK_0));
    for (const KeyMapping& mapping : kKeyMap) {
        if (mapping.symbol == symbol)
            return mapping.code;
    }
    // Reached, for instance, by a key that prints an accented letter on a national layout, so
    // callers must expect KEYCODE_UNKNOWN from ordinary typing.
    return KEYCODE_UNKNOWN;
}

}  // namespace Sexy

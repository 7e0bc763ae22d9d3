/*
 * Converts between key codes and readable names in both directions. Letters and digits are handled
 * by arithmetic on their character codes, and the other named keys by a linear search of one
 * shared table. Because both functions read the same table, and no code or name occurs in it
 * twice, a name produced from a code leads back to that code. Codes and names that match nothing
 * yield "UNKNOWN" and KEYCODE_UNKNOWN.
 */
#include "framework/key_codes.h"

#include <array>
#include <string_view>

#include "platform/text_encoding.h"

namespace Sexy {
namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run and
// the row owns nothing.
struct NamedKey {
    KeyCode code;
    std::string_view name;
};

// Letters and digits are named by their own character and are not listed.
constexpr std::array kNamedKeys = {
    NamedKey{KEYCODE_LBUTTON, "LBUTTON"},
    NamedKey{KEYCODE_RBUTTON, "RBUTTON"},
    NamedKey{KEYCODE_CANCEL, "CANCEL"},
    NamedKey{KEYCODE_MBUTTON, "MBUTTON"},
    NamedKey{KEYCODE_BACK, "BACKSPACE"},
    NamedKey{KEYCODE_TAB, "TAB"},
    NamedKey{KEYCODE_CLEAR, "CLEAR"},
    NamedKey{KEYCODE_RETURN, "RETURN"},
    NamedKey{KEYCODE_SHIFT, "SHIFT"},
    NamedKey{KEYCODE_CONTROL, "CONTROL"},
    NamedKey{KEYCODE_MENU, "MENU"},
    NamedKey{KEYCODE_PAUSE, "PAUSE"},
    NamedKey{KEYCODE_CAPITAL, "CAPSLOCK"},
    NamedKey{KEYCODE_ESCAPE, "ESCAPE"},
    NamedKey{KEYCODE_SPACE, "SPACE"},
    NamedKey{KEYCODE_PRIOR, "PAGEUP"},
    NamedKey{KEYCODE_NEXT, "PAGEDOWN"},
    NamedKey{KEYCODE_END, "END"},
    NamedKey{KEYCODE_HOME, "HOME"},
    NamedKey{KEYCODE_LEFT, "LEFT"},
    NamedKey{KEYCODE_UP, "UP"},
    NamedKey{KEYCODE_RIGHT, "RIGHT"},
    NamedKey{KEYCODE_DOWN, "DOWN"},
    NamedKey{KEYCODE_SELECT, "SELECT"},
    NamedKey{KEYCODE_PRINT, "PRINT"},
    NamedKey{KEYCODE_EXECUTE, "EXECUTE"},
    NamedKey{KEYCODE_SNAPSHOT, "PRINTSCREEN"},
    NamedKey{KEYCODE_INSERT, "INSERT"},
    NamedKey{KEYCODE_DELETE, "DELETE"},
    NamedKey{KEYCODE_HELP, "HELP"},
    NamedKey{KEYCODE_LWIN, "LWIN"},
    NamedKey{KEYCODE_RWIN, "RWIN"},
    NamedKey{KEYCODE_APPS, "APPS"},
    NamedKey{KEYCODE_NUMPAD0, "NUMPAD0"},
    NamedKey{KEYCODE_NUMPAD1, "NUMPAD1"},
    NamedKey{KEYCODE_NUMPAD2, "NUMPAD2"},
    NamedKey{KEYCODE_NUMPAD3, "NUMPAD3"},
    NamedKey{KEYCODE_NUMPAD4, "NUMPAD4"},
    NamedKey{KEYCODE_NUMPAD5, "NUMPAD5"},
    NamedKey{KEYCODE_NUMPAD6, "NUMPAD6"},
    NamedKey{KEYCODE_NUMPAD7, "NUMPAD7"},
    NamedKey{KEYCODE_NUMPAD8, "NUMPAD8"},
    NamedKey{KEYCODE_NUMPAD9, "NUMPAD9"},
    NamedKey{KEYCODE_MULTIPLY, "MULTIPLY"},
    NamedKey{KEYCODE_ADD, "ADD"},
    NamedKey{KEYCODE_SEPARATOR, "SEPARATOR"},
    NamedKey{KEYCODE_SUBTRACT, "SUBTRACT"},
    NamedKey{KEYCODE_DECIMAL, "DECIMAL"},
    NamedKey{KEYCODE_DIVIDE, "DIVIDE"},
    NamedKey{KEYCODE_F1, "F1"},
    NamedKey{KEYCODE_F2, "F2"},
    NamedKey{KEYCODE_F3, "F3"},
    NamedKey{KEYCODE_F4, "F4"},
    NamedKey{KEYCODE_F5, "F5"},
    NamedKey{KEYCODE_F6, "F6"},
    NamedKey{KEYCODE_F7, "F7"},
    NamedKey{KEYCODE_F8, "F8"},
    NamedKey{KEYCODE_F9, "F9"},
    NamedKey{KEYCODE_F10, "F10"},
    NamedKey{KEYCODE_F11, "F11"},
    NamedKey{KEYCODE_F12, "F12"},
    NamedKey{KEYCODE_F13, "F13"},
    NamedKey{KEYCODE_F14, "F14"},
    NamedKey{KEYCODE_F15, "F15"},
    NamedKey{KEYCODE_F16, "F16"},
    NamedKey{KEYCODE_F17, "F17"},
    NamedKey{KEYCODE_F18, "F18"},
    NamedKey{KEYCODE_F19, "F19"},
    NamedKey{KEYCODE_F20, "F20"},
    NamedKey{KEYCODE_F21, "F21"},
    NamedKey{KEYCODE_F22, "F22"},
    NamedKey{KEYCODE_F23, "F23"},
    NamedKey{KEYCODE_F24, "F24"},
    NamedKey{KEYCODE_NUMLOCK, "NUMLOCK"},
    NamedKey{KEYCODE_SCROLL, "SCROLLLOCK"},
    NamedKey{KEYCODE_SEMICOLON, "SEMICOLON"},
    NamedKey{KEYCODE_PLUS, "PLUS"},
    NamedKey{KEYCODE_COMMA, "COMMA"},
    NamedKey{KEYCODE_MINUS, "MINUS"},
    NamedKey{KEYCODE_PERIOD, "PERIOD"},
    NamedKey{KEYCODE_SLASH, "SLASH"},
    NamedKey{KEYCODE_TILDE, "TILDE"},
    NamedKey{KEYCODE_LBRACKET, "LBRACKET"},
    NamedKey{KEYCODE_BACKSLASH, "BACKSLASH"},
    NamedKey{KEYCODE_RBRACKET, "RBRACKET"},
    NamedKey{KEYCODE_QUOTE, "QUOTE"},
};

// Two separate ranges are needed because the codes 0x3A to 0x40 lie between '9' and 'A' and are
// not characters of either kind. Lower-case letters are rejected: 'a' is 0x61, which as a key code
// is KEYCODE_NUMPAD1.
bool IsLetterOrDigit(int code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

}  // namespace

std::string GetKeyNameFromCode(KeyCode code) {
    // The code doubles as the character, so 0x41 gives "A" and 0x35 gives "5" without a table row.
    if (IsLetterOrDigit(code))
        return std::string(1, char(code));
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code)
            return std::string(key.name);
    }
    // Also the answer for KEYCODE_UNKNOWN itself, which has no row.
    return "UNKNOWN";
}

// Accepts what GetKeyNameFromCode returns, in any case: "escape" and "Escape" both give
// KEYCODE_ESCAPE.
KeyCode GetKeyCodeFromName(const std::string& name) {
    if (name.size() == 1) {
        // Folds only ASCII letters, without regard to the locale: "a" becomes 'a' - 'a' + 'A' =
        // 0x41, while a digit passes through unchanged.
        char upper = name[0] >= 'a' && name[0] <= 'z' ? char(name[0] - 'a' + 'A') : name[0];
        // Another single character, such as ";", falls through to the table, where the shortest
        // names have two characters, and so ends as unknown. The key is found as "SEMICOLON".
        if (IsLetterOrDigit(upper))
            return KeyCode(upper);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (platform::EqualsIgnoreCase(key.name, name))
            return key.code;
    }
    // "UNKNOWN" arrives here too, since it is not in the table, so the round trip holds for codes
    // without a name.
    return KEYCODE_UNKNOWN;
}

}  // namespace Sexy

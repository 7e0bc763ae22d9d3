/*
 * Checks how SDL key symbols turn into virtual key codes, and how those codes turn into names and
 * back. One test is a fixed table of symbol and code pairs, the other walks the whole code range.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "framework/key_codes.h"
#include "framework/key_map.h"

namespace {

using namespace Sexy;

// Several symbols may share a code: both Shift keys give 16, and Return and keypad Enter give 13.
// A symbol with no code gives 0, as SDLK_AUDIOPLAY does.
TEST(KeyMap, WindowSystemKeysBecomeVirtualKeyCodes) {
    struct Case {
        SDL_Keycode symbol;
        int code;
    };
    for (const Case& c : {
             Case{SDLK_a, 'A'},       Case{SDLK_z, 'Z'},       Case{SDLK_0, '0'},          Case{SDLK_9, '9'},
             Case{SDLK_BACKSPACE, 8}, Case{SDLK_TAB, 9},       Case{SDLK_RETURN, 13},      Case{SDLK_KP_ENTER, 13},
             Case{SDLK_ESCAPE, 27},   Case{SDLK_SPACE, 32},    Case{SDLK_PAGEUP, 33},      Case{SDLK_PAGEDOWN, 34},
             Case{SDLK_END, 35},      Case{SDLK_HOME, 36},     Case{SDLK_LEFT, 37},        Case{SDLK_UP, 38},
             Case{SDLK_RIGHT, 39},    Case{SDLK_DOWN, 40},     Case{SDLK_INSERT, 45},      Case{SDLK_DELETE, 46},
             Case{SDLK_LSHIFT, 16},   Case{SDLK_RSHIFT, 16},   Case{SDLK_RCTRL, 17},       Case{SDLK_LALT, 18},
             Case{SDLK_KP_0, 96},     Case{SDLK_KP_9, 105},    Case{SDLK_KP_PLUS, 107},    Case{SDLK_KP_MINUS, 109},
             Case{SDLK_F1, 112},      Case{SDLK_F12, 123},     Case{SDLK_SEMICOLON, 0xBA}, Case{SDLK_EQUALS, 0xBB},
             Case{SDLK_MINUS, 0xBD},  Case{SDLK_SLASH, 0xBF},  Case{SDLK_BACKQUOTE, 0xC0}, Case{SDLK_QUOTE, 0xDE},
             Case{SDLK_UNKNOWN, 0},   Case{SDLK_AUDIOPLAY, 0},
         }) {
        SCOPED_TRACE(SDL_GetKeyName(c.symbol));
        EXPECT_EQ(KeyCodeFromSymbol(c.symbol), c.code);
    }
}

TEST(KeyMap, NamesRoundTrip) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        std::string name = GetKeyNameFromCode(KeyCode(code));
        // Codes without a name share this text, so it cannot lead back to one code.
        if (name == "UNKNOWN")
            continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(GetKeyCodeFromName(name), code);
    }
    // Lookup ignores case, and an unknown name gives KEYCODE_UNKNOWN.
    EXPECT_EQ(GetKeyCodeFromName("escape"), KEYCODE_ESCAPE);
    EXPECT_EQ(GetKeyCodeFromName("q"), KeyCode('Q'));
    EXPECT_EQ(GetKeyCodeFromName("no such key"), KEYCODE_UNKNOWN);
}

}  // namespace

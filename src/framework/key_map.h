// Translation of the window system's key identifiers into the framework's key codes.
#pragma once

#include <cstdint>

#include "framework/key_codes.h"

namespace Sexy {

// The key code of a window-system key symbol; KEYCODE_UNKNOWN for keys without one.
KeyCode KeyCodeFromSymbol(int32_t symbol);

}  // namespace Sexy

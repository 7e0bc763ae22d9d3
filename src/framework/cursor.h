// Mouse pointer shapes the game selects by number.
#pragma once

namespace Sexy {

enum CursorKind : int {
    CURSOR_POINTER = 0,
    CURSOR_HAND = 1,
    CURSOR_DRAGGING = 2,
    CURSOR_TEXT = 3,
};
inline constexpr int kCursorKindCount = 4;

}  // namespace Sexy

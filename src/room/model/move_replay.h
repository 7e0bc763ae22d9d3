// The room's automatic move replay: while g_ReplayStep (room.h) is not -1, the room view steps the
// room g_ReplaySpeed times per update (1 to the maximum) unless the replay is paused. A replay
// starts paused; the in-room interface changes both.
#pragma once

#include <cstdint>

inline constexpr int32_t kMaxMoveReplaySpeed = 512;
extern int32_t g_ReplaySpeed;
// Set while the move replay is paused, and when one starts.
extern bool g_ReplayRunning;

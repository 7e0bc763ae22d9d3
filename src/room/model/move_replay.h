// The room's automatic move replay: while g_ReplayStep (room.h) is not -1, the room view steps the
// room so many times per update (1 to the maximum) unless the replay is paused. A replay starts
// paused; the in-room interface changes both.
#pragma once

#include <cstdint>

inline constexpr int32_t kMaxMoveReplaySpeed = 512;
extern int32_t g_MoveReplaySpeed;
extern bool g_MoveReplayPaused;

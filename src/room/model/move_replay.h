// The room's automatic move replay: while g_ReplayStep (room.h) is not -1, the room view steps the
// room g_ReplaySpeed times per update (1 to the maximum) unless the replay is paused. A replay
// starts paused; the in-room interface changes both.
#pragma once

#include <cstdint>

inline constexpr int32_t kMaxMoveReplaySpeed = 512;

// A room's record of moves (CRoom::movesRecord), which the replay plays back, holds one printable
// character per move: kFirstMoveChar + kMoveCharsPerCritter x critter number + direction, at most
// kLastMoveChar.
inline constexpr int kFirstMoveChar = 33;
inline constexpr int kLastMoveChar = 126;
inline constexpr int kMoveCharsPerCritter = 5;
extern int32_t g_ReplaySpeed;
// Set while the move replay is paused, and when one starts.
extern bool g_ReplayRunning;

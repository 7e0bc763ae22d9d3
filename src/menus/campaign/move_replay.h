// The room's automatic move replay as the campaign starts it (g_ReplayStep is the room's).
#pragma once

#include <cstdint>

// Moves per update of the replay, 1 to 512.
extern int32_t g_ReplaySpeed;
// While set the replay is paused.
extern bool g_ReplayRunning;

// Counters of the active profile's record of the room being played.
#pragma once

enum class ERoomCounter { playTime, undos, moves };

// Adds one to that counter when a profile is active and its counting is not suspended.
void CountRoomStatistic(ERoomCounter counter);

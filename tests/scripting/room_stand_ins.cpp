// The room model links over the room tests' stand-ins for what is not built yet (drawing, the room
// sound player, the profile); the script host and the runtime are the real ones.
#include "room/doubles.cpp"

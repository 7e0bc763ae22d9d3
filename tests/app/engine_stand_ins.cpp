// The application links over the room tests' stand-ins for what is not built yet (object
// representations, the room sound player, the profile, the in-room interface); the room, its
// rules, the room drawing, the script host and the runtime are the real ones.
#include "room/doubles.cpp"
#include "room/rules_seams.cpp"

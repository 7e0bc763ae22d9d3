// The campaign loads, plays and leaves rooms: the room tests' weak stand-ins for the script host,
// the representations and the room sound, and the few that the rules of play ask for, let the
// menus' tests run rooms headless. Where the real implementations are linked they take over.
#include "room/doubles.cpp"

#include "app/sound/room_sound.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "scripting/script_host.h"

// Stand-ins for the room's neighbours (scripts, sound, profile, room drawing) so that the
// representation tests can run a room headless. Weak: real implementations take their place.
#include <string>

#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "graphics/animator.h"
#include "graphics/generation_scripts.h"
#include "imaging/scene/room_gr_representation.h"
#include "scripting/script_host.h"

#define QP2_STAND_IN __attribute__((weak))

QP2_STAND_IN void LoadGenerationScripts() {}

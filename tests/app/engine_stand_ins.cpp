// Stand-ins for what the application's room play calls but nobody has built yet: the room sound
// player (silent), the fades of the room drawing and the generation scripts. Weak: a real
// implementation takes their place.
#include <string>

#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "graphics/generation_scripts.h"
#include "imaging/scene/room_gr_representation.h"

#define QP2_STAND_IN __attribute__((weak))

QP2_STAND_IN void CRoomGrRepresentation::FadeInObjects(int) {}
QP2_STAND_IN void CRoomGrRepresentation::FadeOutObjects(int) {}
QP2_STAND_IN void LoadGenerationScripts() {}

// Stand-ins for the engine parts that the editor library needs but that are not built yet: the
// room sound player and the fades of the room drawing. Built as a library of its own and loaded
// globally before the editor library, so that the library's unresolved names find these; where the real code is linked
// into the library, the library binds its own and these go unused.
#include <string>

#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "graphics/generation_scripts.h"
#include "imaging/scene/room_gr_representation.h"

#define QP2_STAND_IN __attribute__((visibility("default")))

// Representations keep their settings (the shared flag, the title colour); they have no tree.
QP2_STAND_IN void LoadGenerationScripts() {}

// A silent sound player that keeps its dialogue file name.

// The objects' fades of the room drawing.
QP2_STAND_IN void CRoomGrRepresentation::FadeInObjects(int) {}
QP2_STAND_IN void CRoomGrRepresentation::FadeOutObjects(int) {}

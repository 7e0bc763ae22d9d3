// The snail: an amber spiral shell on a pale foot, two eyes on stalks. It clings to floors, walls and
// ceilings; the game turns its frames to the surface, so every frame is drawn standing on the floor.
#pragma once

#include "surface.h"

namespace artgen {

class Output;

void WriteSnailArt(Output& out);
// The snail at rest, for its icon; the second snail of a room wears a darker shell.
Surface SnailPortrait(bool second, double scale = 1.0);

}  // namespace artgen

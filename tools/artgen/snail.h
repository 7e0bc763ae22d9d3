// The snail: an amber spiral shell on a pale foot, two eyes on stalks. It clings to floors, walls and
// ceilings; the game turns its frames to the surface, so every frame is drawn standing on the floor.
#pragma once

namespace artgen {

class Output;

void WriteSnailArt(Output& out);

}  // namespace artgen

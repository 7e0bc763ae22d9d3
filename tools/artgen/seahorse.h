// The seahorse: a golden, ringed body standing upright in a 1 x 2 shape, its tail curled beneath it.
#pragma once

#include "surface.h"

namespace artgen {

class Output;

void WriteSeahorseArt(Output& out);
// The seahorse at rest, for its icon.
Surface SeahorsePortrait(double scale = 1.0);

}  // namespace artgen

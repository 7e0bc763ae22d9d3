// The framework's shared random generator: a Mersenne twister whose outputs are masked to 31 bits.
// Procedural art draws from it in a fixed order, so a seed gives the same image on every build.
#pragma once

#include <cstdint>

namespace Sexy {

// The next output, 0 .. 2^31 - 1.
uint32_t Random();
// A uniform value in [0, 1) from one output: its upper 20 bits over 2^20.
double RandomUnit();
// Restarts the sequence; a seed of 0 is taken as 4357.
void SeedRandom(uint32_t seed);

}  // namespace Sexy

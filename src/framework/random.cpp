/*
 * Random, RandomUnit and SeedRandom share one static generator, so a draw through either function
 * advances the sequence for both.
 */
#include "framework/random.h"

#include <random>

namespace Sexy {

namespace {

constexpr uint32_t kDefaultSeed = 4357;
constexpr uint32_t kOutputMask = 0x7FFFFFFF;

std::mt19937& Generator() {
    static std::mt19937 generator(kDefaultSeed);
    return generator;
}

}  // namespace

uint32_t Random() {
    return uint32_t(Generator()()) & kOutputMask;
}

double RandomUnit() {
    constexpr int kDroppedBits = 11;
    constexpr double kPerKeptBitsStep = 0x1p-20;
    // The largest output gives (2^20 - 1) / 2^20, so 1.0 is not reached.
    return double(Random() >> kDroppedBits) * kPerKeptBitsStep;
}

void SeedRandom(uint32_t seed) {
    Generator().seed(seed == 0 ? kDefaultSeed : seed);
}

}  // namespace Sexy

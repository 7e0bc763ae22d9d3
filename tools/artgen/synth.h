// Small building blocks for the game's sounds: tones, noises, filters and envelopes, all drawn from a
// seeded generator so that every build makes the same files.
#pragma once

#include <cstdint>
#include <random>

#include "audio.h"

namespace artgen::synth {

enum class Wave { sine, triangle, saw, square };

// A tone gliding from `fromHz` to `toHz`, with a quick attack and an exponential decay whose time
// constant is `decay` seconds (0: no decay).
Sound Tone(double fromHz, double toHz, double seconds, Wave wave, double attack, double decay);
// A bell or struck body: partials at the given ratios of `hz`, each dying away faster than the last.
Sound Struck(double hz, double seconds, const double* ratios, int count, double decay);
// White noise through a band pass around `hz` (width `q` as a fraction of hz), with an envelope as Tone.
Sound Noise(std::mt19937& random, double seconds, double hz, double q, double attack, double decay);
// A bubble: a sine that rises as it rings out.
Sound Bubble(double hz, double seconds);
// A voice: harmonics of a gliding pitch shaped by two formants.
Sound Vowel(double fromHz, double toHz, double seconds, double formant1, double formant2);

// One draw of a uniform value in [0, 1).
double Uniform(std::mt19937& random);

}  // namespace artgen::synth

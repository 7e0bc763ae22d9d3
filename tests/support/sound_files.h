// Small sound files made in memory for tests.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// An Ogg Vorbis file of a sine tone.
std::string MakeOggTone(double seconds, int channels = 1, int rate = 22050, double frequency = 440.0);
// A PCM WAV file of a sine tone (16 bits, or 8 when `bits` is 8).
std::string MakeWaveTone(double seconds, int channels = 1, int rate = 22050, int bits = 16);

}  // namespace test

// Small sound files made in memory for tests.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// An Ogg Vorbis file of a sine tone.
std::string MakeOggTone(double seconds, int channels = 1, int rate = 22050, double frequency = 440.0);
// The Ogg file with its last page's granule position (the stream's length in frames) replaced, and that
// page's checksum made right again, as a hostile file would.
std::string WithLastGranule(std::string ogg, int64_t granule);
// A PCM WAV file of a sine tone (16 bits, or 8 when `bits` is 8).
std::string MakeWaveTone(double seconds, int channels = 1, int rate = 22050, int bits = 16);

}  // namespace test

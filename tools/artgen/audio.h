// Sound for the sample game: mono sample buffers, and their files (16-bit WAV and Ogg Vorbis).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 22050;

// Mono samples in -1..1 at kSampleRate.
struct Sound {
    std::vector<float> samples;

    double Seconds() const { return double(samples.size()) / kSampleRate; }
    // Makes room for `seconds` more and returns the index where they start.
    size_t Extend(double seconds);
    // Adds `other` at `seconds` from the start, scaled by `gain`, growing as needed.
    void Mix(const Sound& other, double seconds, float gain = 1.0f);
    // Scales so that the loudest sample reaches `peak`.
    void Normalize(float peak);
    // Fades the first and last `seconds` in and out, so that the sound starts and ends in silence.
    void FadeEdges(double seconds);
};

std::string EncodeWav(const Sound& sound);
// Quality -0.1 .. 1.0 as the encoder takes it.
std::string EncodeVorbis(const Sound& sound, float quality = 0.3f);

}  // namespace artgen

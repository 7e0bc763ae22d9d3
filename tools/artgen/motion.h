// Shared timing curves of the critters: how a mouth moves while talking, when eyes blink, how fins beat.
// Every curve takes t in [0, 1), the position in a cyclic animation, and returns to its start at t = 1.
#pragma once

#include <cmath>

namespace artgen {

constexpr double kTau = 6.283185307179586;

// Position of frame i of n in a cycle.
inline double Cycle(int i, int n) {
    return n > 0 ? static_cast<double>(i) / n : 0.0;
}

// Position of frame i of n in a one-way animation (first frame 0, last frame 1).
inline double Once(int i, int n) {
    return n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
}

inline double Smooth(double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

inline double Wave(double t, double times, double shift = 0) {
    return std::sin(kTau * (t * times + shift));
}

// Mouth opening while talking: syllables of varying strength, closed between them. Sets with few frames
// get fewer syllables so that every syllable still shows an open and a closed frame.
inline double TalkMouth(double t, int frames) {
    static constexpr double kStrength[6] = {0.9, 0.55, 1.0, 0.7, 0.95, 0.45};
    int syllables = frames >= 24 ? 6 : 3;
    double s = t * syllables;
    int k = static_cast<int>(s) % syllables;
    double within = s - std::floor(s);
    double open = std::sin(3.141592653589793 * within);
    return kStrength[(k * 2) % 6] * open * open;
}

// Eyelid: one quick blink per cycle, late in the cycle so that frame 0 always shows open eyes.
inline double Blink(double t) {
    double d = std::fabs(t - 0.83) / 0.05;
    return d < 1 ? 1 - d * d : 0.0;
}

}  // namespace artgen

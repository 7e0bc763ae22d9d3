/*
 * Computes sounds sample by sample from time, pitch and an envelope. Tone, Bubble and Vowel add up
 * a phase counted in cycles, so the pitch can glide without jumps, while Struck sums decaying
 * partials and Noise filters random values. Only Noise normalises its result; the others return
 * their raw level. Randomness comes solely from the generator passed in, so equal seeds give equal
 * sounds.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace artgen::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A zero attack starts at full level and a zero decay holds it; the tests also avoid a division by
// zero. The decay runs from time 0, not from the end of the attack.
double Envelope(double t, double attack, double decay) {
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * (decay > 0 ? std::exp(-t / decay) : 1.0);
}

double Shape(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::sine:
            return std::sin(2 * kPi * p);
        case Wave::triangle:
            return 4 * std::fabs(p - 0.5) - 1;
        case Wave::saw:
            return 2 * p - 1;
        case Wave::square:
            return p < 0.5 ? 1.0 : -1.0;
    }
    return 0;
}

}  // namespace

double Uniform(std::mt19937& random) {
    // 31 random bits over 2^31 fit a double exactly and stay below 1, so int(Uniform(random) * 7)
    // can never reach 7.
    const uint32_t draw = random() & 0x7FFFFFFF;
    return double(draw) / double(0x80000000u);
}

Sound Tone(double fromHz, double toHz, double seconds, Wave wave, double attack, double decay) {
    Sound out;
    out.Extend(seconds);
    double phase = 0;
    const size_t n = out.samples.size();
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double hz = fromHz + (toHz - fromHz) * (double(i) / double(std::max<size_t>(1, n)));
        // Summing the pitch step by step makes the tone end at toHz. Multiplying a changing hz by
        // t instead would bend the pitch too far.
        phase += hz / kSampleRate;
        out.samples[i] = float(Shape(wave, phase) * Envelope(t, attack, decay));
    }
    return out;
}

Sound Struck(double hz, double seconds, const double* ratios, int count, double decay) {
    Sound out;
    out.Extend(seconds);
    for (int k = 0; k < count; ++k) {
        const double f = hz * ratios[k];
        const double d = decay / (1.0 + 0.7 * k);
        for (size_t i = 0; i < out.samples.size(); ++i) {
            const double t = double(i) / kSampleRate;
            out.samples[i] += float(std::sin(2 * kPi * f * t) * Envelope(t, 0.002, d) / (1.0 + k));
        }
    }
    return out;
}

Sound Noise(std::mt19937& random, double seconds, double hz, double q, double attack, double decay) {
    Sound out;
    out.Extend(seconds);
    // A two-pole resonator: the band pass of white noise.
    const double w = 2 * kPi * hz / kSampleRate;
    // r is the filter's pole radius: a larger q makes it smaller and the band wider. The cap below
    // 1 keeps the filter stable.
    const double r = std::clamp(1.0 - q * w, 0.5, 0.9995);
    const double a1 = 2 * r * std::cos(w), a2 = -r * r;
    double y1 = 0, y2 = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double x = Uniform(random) * 2 - 1;
        const double y = (1 - r) * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        out.samples[i] = float(y * Envelope(double(i) / kSampleRate, attack, decay));
    }
    out.Normalize(1.0f);
    return out;
}

Sound Bubble(double hz, double seconds) {
    Sound out;
    out.Extend(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The pitch climbs evenly to 3.5 times hz, so a 600 Hz bubble ends near 2100 Hz.
        phase += hz * (1.0 + 2.5 * t / seconds) / kSampleRate;
        out.samples[i] = float(std::sin(2 * kPi * phase) * Envelope(t, 0.003, seconds / 3));
    }
    return out;
}

Sound Vowel(double fromHz, double toHz, double seconds, double formant1, double formant2) {
    Sound out;
    out.Extend(seconds);
    const size_t n = out.samples.size();
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double k = double(i) / double(std::max<size_t>(1, n));
        const double hz = fromHz + (toHz - fromHz) * k;
        phase += hz / kSampleRate;
        double s = 0;
        // hz must be above zero, or this loop would not end. A pitch of 300 Hz gives 13 harmonics,
        // up to 3900 Hz. The 0.05 / h term keeps a trace of those far from both formants.
        for (int h = 1; h * hz < 4000; ++h) {
            const double f = h * hz;
            const double g1 = std::exp(-std::pow((f - formant1) / 120.0, 2));
            const double g2 = 0.6 * std::exp(-std::pow((f - formant2) / 180.0, 2));
            s += (g1 + g2 + 0.05 / h) * std::sin(2 * kPi * h * phase);
        }
        // Soft at both ends, like a syllable.
        out.samples[i] = float(s * std::sin(kPi * k));
    }
    return out;
}

}  // namespace artgen::synth

// The game's sound effects and music, synthesised: every file the room sounds, the interface and the
// campaign play, in the game's own names.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "audio.h"
#include "film.h"
#include "jobs.h"
#include "output.h"
#include "synth.h"

namespace artgen {

namespace {

using synth::Wave;

// Partials of a struck body as multiples of its base pitch. synth::Struck takes a bare pointer and
// a count, so the count passed with a table must not exceed its length: 4 for bell, 5 for metal, 3
// for wood, 4 for hollow.
constexpr double kBellRatios[] = {1.0, 2.76, 5.4, 8.93};
constexpr double kMetalRatios[] = {1.0, 1.59, 2.14, 2.83, 3.42};
constexpr double kWoodRatios[] = {1.0, 2.3, 3.9};
constexpr double kHollowRatios[] = {1.0, 1.5, 2.0, 2.5};

Sound Thud(std::mt19937& random, double hz, double weight) {
    Sound out = synth::Tone(hz * 1.6, hz, 0.25 + 0.2 * weight, Wave::sine, 0.002, 0.06 + 0.08 * weight);
    out.Mix(synth::Noise(random, 0.2, 500 + 300 * (1 - weight), 0.3, 0.001, 0.03), 0, 0.35f);
    return out;
}

Sound Clicks(std::mt19937& random, double hz, int count, double gap) {
    Sound out;
    for (int i = 0; i < count; ++i)
        out.Mix(synth::Noise(random, 0.05, hz * (1 + 0.1 * i), 0.08, 0.0005, 0.008), i * gap);
    return out;
}

Sound Scrape(std::mt19937& random, double hz, double seconds) {
    Sound out = synth::Noise(random, seconds, hz, 0.5, 0.04, 0);
    out.FadeEdges(seconds / 3);
    return out;
}

Sound Blip(double fromHz, double toHz) {
    Sound out = synth::Tone(fromHz, toHz, 0.14, Wave::triangle, 0.005, 0.05);
    out.Mix(synth::Tone(fromHz * 2, toHz * 2, 0.14, Wave::sine, 0.005, 0.03), 0, 0.3f);
    return out;
}

// The noise gurgles because it is multiplied by a tone gliding from a quarter to a fifth of hz,
// 125 to 100 Hz for 500. The gain 0.6 + 0.4 * wobble stays between 0.2 and 1.0, so the wobble
// alone never silences it.
Sound Squelch(std::mt19937& random, double hz, double seconds) {
    Sound out = synth::Noise(random, seconds, hz, 0.15, 0.03, 0);
    Sound wobble = synth::Tone(hz / 4, hz / 5, seconds, Wave::sine, 0.03, 0);
    for (size_t i = 0; i < out.samples.size() && i < wobble.samples.size(); ++i)
        out.samples[i] *= 0.6f + 0.4f * wobble.samples[i];
    out.FadeEdges(seconds / 4);
    return out;
}

Sound Swish(std::mt19937& random) {
    Sound out = Scrape(random, 900, 0.35);
    for (int i = 0; i < 3; ++i)
        out.Mix(synth::Bubble(700 + 250 * i, 0.08), 0.06 + 0.07 * i, 0.5f);
    return out;
}

Sound Sparkle() {
    Sound out;
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
        out.Mix(synth::Struck(notes[i], 0.7, kBellRatios, 3, 0.25), 0.07 * i, 0.6f);
    return out;
}

// The second tone starts 3% above the first and ends 3% below it, so the two beat against each
// other. From 520 to 180 Hz the beat is about 16 a second at first, dies away where the tones
// cross and ends near 5.
Sound Wail(double fromHz, double toHz) {
    Sound out = synth::Tone(fromHz, toHz, 0.9, Wave::triangle, 0.01, 0.4);
    Sound vibrato = synth::Tone(fromHz * 1.03, toHz * 0.97, 0.9, Wave::sine, 0.01, 0.4);
    out.Mix(vibrato, 0, 0.7f);
    return out;
}

Sound Zap(std::mt19937& random, double hz) {
    Sound out = synth::Tone(hz, hz / 6, 0.6, Wave::saw, 0.002, 0.2);
    out.Mix(synth::Noise(random, 0.5, hz * 2, 0.4, 0.002, 0.1), 0, 0.3f);
    return out;
}

// The factor 7 visits five pitches out of order and the variant shifts the starting point: at
// weight 0, variant 0 plays bubbles at 500, 860, 1220 and 680 Hz. Variant 2 has two more, the last
// ending at 0.47 s, within the 0.7 s of noise.
Sound Splash(std::mt19937& random, double weight, int variant) {
    Sound out = synth::Noise(random, 0.7, 1400 - 500 * weight, 0.6, 0.004, 0.12 + 0.1 * weight);
    for (int i = 0; i < 4 + variant; ++i)
        out.Mix(synth::Bubble(500 + 180 * ((i * 7 + variant * 3) % 5) - 200 * weight, 0.09), 0.08 + 0.06 * i, 0.35f);
    return out;
}

// An object landing on something: its material's ring, a little different in each variant.
Sound Impact(std::mt19937& random, const std::string& material, int variant) {
    // Variants 0, 1 and 2 give 0.93, 1.00 and 1.07, so metal rings at about 577, 620 and 663 Hz. A
    // material without a branch below, "common" among them, ends in the thud, so a mistyped name
    // raises no error.
    const double shift = 1.0 + 0.07 * (variant - 1);
    if (material == "metal")
        return synth::Struck(620 * shift, 0.8, kMetalRatios, 5, 0.18);
    if (material == "steel")
        return synth::Struck(210 * shift, 1.1, kMetalRatios, 5, 0.3);
    if (material == "wood")
        return synth::Struck(330 * shift, 0.3, kWoodRatios, 3, 0.05);
    if (material == "plastic")
        return synth::Struck(430 * shift, 0.25, kWoodRatios, 2, 0.035);
    if (material == "bone")
        return synth::Struck(720 * shift, 0.2, kWoodRatios, 3, 0.03);
    if (material == "container")
        return synth::Struck(140 * shift, 0.8, kHollowRatios, 4, 0.2);
    if (material == "organic")
        return Squelch(random, 380 * shift, 0.25);
    if (material == "alien")
        return synth::Tone(520 * shift, 260 * shift, 0.5, Wave::square, 0.004, 0.12);
    if (material == "light_virtual")
        return Blip(1200 * shift, 800 * shift);
    if (material == "heavy_virtual")
        return Blip(300 * shift, 150 * shift);
    return Thud(random, 110 * shift, 0.7);  // common stone
}

struct SEffect {
    const char* file;
    std::function<Sound(std::mt19937&)> make;
};

const std::vector<SEffect>& Effects() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The order counts: the effects share one generator, so a noisy effect added in the
    // middle changes the noise of those after it.
    static const std::vector<SEffect> effects = {
        {"Sounds/Starfish/starfish.wav", [](std::mt19937&) { return Sparkle(); }},
        {"Sounds/Smallcrab/fall.wav", [](std::mt19937& r) { return Thud(r, 160, 0.3); }},
        {"Sounds/Smallcrab/movement.wav", [](std::mt19937& r) { return Clicks(r, 2600, 3, 0.05); }},
        {"Sounds/Smallcrab/push.wav", [](std::mt19937& r) { return Scrape(r, 700, 0.3); }},
        {"Sounds/Smallcrab/activate.wav", [](std::mt19937&) { return Blip(600, 900); }},
        {"Sounds/BigCrab/fall.wav", [](std::mt19937& r) { return Thud(r, 90, 0.9); }},
        {"Sounds/BigCrab/move1.wav", [](std::mt19937& r) { return Clicks(r, 1500, 2, 0.07); }},
        {"Sounds/BigCrab/move2.wav", [](std::mt19937& r) { return Clicks(r, 1300, 3, 0.06); }},
        {"Sounds/BigCrab/activate.wav", [](std::mt19937&) { return Blip(300, 450); }},
        {"Sounds/Snail/quickmove.wav", [](std::mt19937& r) { return Squelch(r, 500, 0.3); }},
        {"Sounds/Snail/slowmove.wav", [](std::mt19937& r) { return Squelch(r, 350, 0.6); }},
        {"Sounds/Seahorse/seahorsemove.wav", [](std::mt19937& r) { return Swish(r); }},
        {"Sounds/Death/death1.wav", [](std::mt19937&) { return Wail(520, 180); }},
        {"Sounds/Death/death2.wav", [](std::mt19937&) { return Wail(440, 120); }},
        {"Sounds/Death/laserDeathFish1.wav", [](std::mt19937& r) { return Zap(r, 1800); }},
        {"Sounds/Death/laserDeathFish2.wav", [](std::mt19937& r) { return Zap(r, 1500); }},
        {"Sounds/Death/laserDeathFish3.wav", [](std::mt19937& r) { return Zap(r, 2100); }},
        {"Sounds/Death/laserDeathFish4.wav", [](std::mt19937& r) { return Zap(r, 1300); }},
        {"Sounds/Interface/click.wav", [](std::mt19937& r) { return Clicks(r, 3200, 1, 0); }},
        {"Sounds/Interface/save.wav", [](std::mt19937&) { return synth::Bubble(600, 0.35); }},
        {"Sounds/Interface/load.wav", [](std::mt19937&) { return synth::Tone(900, 450, 0.3, Wave::sine, 0.005, 0.1); }},
        {"Sounds/Interface/deletesave.wav",
         [](std::mt19937&) { return synth::Tone(300, 120, 0.2, Wave::triangle, 0.002, 0.05); }},
    };
    return effects;
}

// Each name is both a folder under materials and, except for "common", a key that Impact compares,
// so a rename has to be made in both places.
constexpr const char* kMaterials[] = {"metal",   "plastic",       "wood",  "bone",  "container",    "common",
                                      "organic", "light_virtual", "alien", "steel", "heavy_virtual"};
constexpr int kImpactVariants = 3;

// The room sounds count a folder's variants "0000", "0001", ... up to the first gap.
std::string VariantFile(const std::string& folder, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d.wav", number);
    return folder + "/" + digits;
}

// Takes the sound by value because it is changed here. The 4 ms fade comes last and keeps the file
// from opening or closing on a sudden jump, which would be heard as a click.
void SaveEffect(Output& out, const std::string& file, Sound sound, float peak) {
    sound.Normalize(peak);
    sound.FadeEdges(0.004);
    out.SaveText(file, EncodeWav(sound));
}

// ---- music ----

struct STrack {
    const char* file;
    uint32_t seed;
    double tempo;      // beats a minute
    double root;       // Hz of the key's root
    const int* scale;  // semitones of the scale
    // Must equal the length of scale, since Note wraps degrees by it.
    int scaleSize;
    int chords[4];      // scale degrees of the four chords of the loop
    double brightness;  // 0 dark .. 1 bright: how often and how high the melody plays
};

constexpr int kMajorPentatonic[] = {0, 2, 4, 7, 9};
constexpr int kMinorPentatonic[] = {0, 3, 5, 7, 10};
constexpr int kDorian[] = {0, 2, 3, 5, 7, 9, 10};

const STrack kTracks[] = {
    {"Music/menu.ogg", 11, 72, 196.0, kMajorPentatonic, 5, {0, 3, 4, 2}, 0.6},
    {"Music/reef.ogg", 23, 88, 220.0, kMajorPentatonic, 5, {0, 2, 3, 1}, 0.9},
    {"Music/deep.ogg", 37, 60, 146.8, kMinorPentatonic, 5, {0, 2, 1, 3}, 0.3},
    {"Music/wreck.ogg", 41, 76, 164.8, kDorian, 7, {0, 3, 5, 4}, 0.45},
};
constexpr int kBarsPerLoop = 8;
constexpr int kBeatsPerBar = 4;

// Degrees beyond the scale wrap into the next octave, and negative ones into the octave below. In
// the menu track, chord 4 with voice 4 is degree 8: wrapped 3, 7 semitones, one octave up, so 196
// * 2^(1 + 7/12) is about 587 Hz. Degree -1 gives wrapped 4 and one octave down.
double Note(const STrack& track, int degree, int octave) {
    const int n = track.scaleSize;
    const int wrapped = ((degree % n) + n) % n;
    const int octaves = octave + (degree - wrapped) / n;
    return track.root * std::pow(2.0, octaves + track.scale[wrapped] / 12.0);
}

// Three copies slightly out of tune, 195.4, 196 and 196.8 Hz for a 196 Hz note, beat slowly and
// sound fuller than one. A gain of 0.33 each keeps their sum near the level of a single voice.
Sound Pad(double hz, double seconds) {
    Sound out;
    for (double detune : {0.997, 1.0, 1.004}) {
        Sound voice = synth::Tone(hz * detune, hz * detune, seconds, Wave::triangle, seconds * 0.35, 0);
        voice.FadeEdges(seconds * 0.3);
        out.Mix(voice, 0, 0.33f);
    }
    return out;
}

// A loop of pads, a bass and a bell melody; the tail of the last bar wraps round to the start, so
// the music loops without a seam.
Sound Compose(const STrack& track) {
    std::mt19937 random(track.seed);
    const double beat = 60.0 / track.tempo;
    const double bar = beat * kBeatsPerBar;
    const double length = bar * kBarsPerLoop;
    Sound out;
    // The 3 s leave room for what rings past the last bar. In the deep track a bar is 4 s, and the
    // last pads, 1.3 bars long, run 1.2 s over.
    out.Extend(length + 3.0);
    for (int b = 0; b < kBarsPerLoop; ++b) {
        const int chord = track.chords[b % 4];
        const double at = b * bar;
        for (int voice : {0, 2, 4})
            out.Mix(Pad(Note(track, chord + voice, 0), bar * 1.3), at, 0.16f);
        out.Mix(synth::Tone(Note(track, chord, -1), Note(track, chord, -1), bar, Wave::sine, 0.02, bar * 0.6), at,
                0.35f);
        for (int step = 0; step < kBeatsPerBar * 2; ++step) {
            // Each half beat draws once to decide whether a note sounds: brightness 0.6 gives a
            // limit of 0.42, so about 42 steps in 100 play. A played step draws once more for its
            // degree, so a new brightness also changes which notes follow.
            if (synth::Uniform(random) > track.brightness * 0.7)
                continue;
            const int degree = chord + int(synth::Uniform(random) * 7);
            const int octave = track.brightness > 0.5 ? 2 : 1;
            out.Mix(synth::Struck(Note(track, degree, octave), 1.6, kBellRatios, 3, 0.5), at + step * beat / 2, 0.13f);
        }
        // The water's slow breath under it all.
        out.Mix(synth::Noise(random, bar, 300, 0.8, bar * 0.4, 0), at, 0.04f);
    }
    const size_t loop = size_t(length * kSampleRate);
    for (size_t i = loop; i < out.samples.size(); ++i)
        out.samples[i - loop] += out.samples[i];
    out.samples.resize(loop);
    out.Normalize(0.7f);
    return out;
}

}  // namespace

Sound FilmScore(uint32_t seed, double seconds, bool bright) {
    const STrack track = bright ? STrack{"", seed, 96, 261.6, kMajorPentatonic, 5, {0, 3, 4, 2}, 0.8}
                                : STrack{"", seed, 70, 174.6, kDorian, 7, {0, 2, 5, 3}, 0.4};
    Sound loop = Compose(track);
    Sound out;
    // Each copy starts where the last one ended, until the film is covered; the surplus is then
    // cut. The bright loop lasts 20 s (8 bars of 4 beats at 96 a minute), so a 45 s film takes
    // three copies. Zero seconds gives an empty sound, and the fade below has nothing to do.
    while (out.Seconds() < seconds)
        out.Mix(loop, out.Seconds());
    out.samples.resize(size_t(seconds * kSampleRate));
    // Fade out over the last second, as the picture does.
    const size_t fade = std::min(out.samples.size(), size_t(kSampleRate));
    // i counts back from the end: the last sample is multiplied by 0 and the factor climbs towards
    // 1 a second earlier. A score shorter than a second fades over its whole length.
    for (size_t i = 0; i < fade; ++i)
        out.samples[out.samples.size() - 1 - i] *= float(i) / float(fade);
    return out;
}

void AddSoundJobs(std::vector<Job>& jobs) {
    jobs.push_back({"sound effects", [](Output& out) {
                        // A generator of its own keeps the result independent of the other jobs
                        // and of the order in which they run.
                        std::mt19937 random(7);
                        for (const SEffect& effect : Effects())
                            SaveEffect(out, effect.file, effect.make(random), 0.8f);
                    }});
    jobs.push_back(
        {"impact sounds", [](Output& out) {
             std::mt19937 random(13);
             for (const char* material : kMaterials)
                 for (int v = 0; v < kImpactVariants; ++v)
                     SaveEffect(out, VariantFile(std::string("Sounds/Impacts/materials/") + material, v),
                                Impact(random, material, v), 0.7f);
             for (int v = 0; v < kImpactVariants; ++v) {
                 SaveEffect(out, VariantFile("Sounds/Impacts/waterlevel/light", v), Splash(random, 0, v), 0.6f);
                 SaveEffect(out, VariantFile("Sounds/Impacts/waterlevel/heavy", v), Splash(random, 1, v), 0.7f);
             }
         }});
    // The job runs later and holds only a reference to its track, which works because kTracks
    // lives as long as the program. A track built locally here would have to be captured by value.
    for (const STrack& track : kTracks)
        jobs.push_back({std::string("music ") + track.file,
                        [&track](Output& out) { out.SaveText(track.file, EncodeVorbis(Compose(track))); }});
}

}  // namespace artgen

// The characters' voices: every line of the dialogue files is spoken as a babble of syllables in the
// speaker's own pitch and pace, about as long as the line takes to read.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "audio.h"
#include "jobs.h"
#include "output.h"
#include "synth.h"

namespace artgen {

namespace {

struct SVoice {
    char speaker;
    double pitch;         // Hz
    double syllable;      // seconds
    double formantShift;  // a larger body speaks darker
};

// g Guppy, f Flounder, c Colt, t T, v Virgil, k King, s Shelby.
constexpr SVoice kVoices[] = {
    {'g', 300, 0.11, 1.15}, {'f', 150, 0.14, 0.9}, {'c', 250, 0.13, 1.05}, {'t', 105, 0.2, 0.8},
    {'v', 360, 0.09, 1.2},  {'k', 85, 0.16, 0.75}, {'s', 190, 0.24, 0.95},
};
constexpr SVoice kDefaultVoice = {'x', 200, 0.13, 1.0};

// First and second formants of a few vowels.
constexpr double kVowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}, {660, 1720}};

// Characters read a second.
constexpr double kReadingSpeed = 15.0;

// FNV-1a: the same seed for a line on every machine.
uint32_t Seed(const std::string& key) {
    uint32_t h = 2166136261u;
    for (unsigned char c : key)
        h = (h ^ c) * 16777619u;
    return h;
}

const SVoice& VoiceOf(char speaker) {
    for (const SVoice& voice : kVoices)
        if (voice.speaker == speaker)
            return voice;
    return kDefaultVoice;
}

Sound Speak(const std::string& key, char speaker, const std::string& text) {
    const SVoice& voice = VoiceOf(speaker);
    std::mt19937 random(Seed(key));
    const double seconds = std::max(0.6, double(text.size()) / kReadingSpeed);
    Sound out;
    double at = 0.05;
    double pitch = voice.pitch;
    while (at < seconds) {
        const double length = voice.syllable * (0.7 + 0.6 * synth::Uniform(random));
        const int vowel = int(synth::Uniform(random) * 6);
        const double glide = 1.0 + 0.15 * (synth::Uniform(random) - 0.5);
        out.Mix(synth::Vowel(pitch, pitch * glide, length, kVowels[vowel][0] * voice.formantShift,
                             kVowels[vowel][1] * voice.formantShift),
                at, 0.8f);
        pitch = voice.pitch * (0.9 + 0.25 * synth::Uniform(random));
        // A short pause now and then, as between words.
        at += length + (synth::Uniform(random) < 0.25 ? 0.08 : 0.01);
    }
    // The line falls at its end, like a sentence.
    out.Extend(0.15);
    out.Normalize(0.75f);
    return out;
}

struct SLine {
    std::string key;
    char speaker = 'x';
    std::string text;
};

std::vector<SLine> ReadLines(const std::filesystem::path& file) {
    std::vector<SLine> lines;
    std::ifstream in(file);
    for (std::string row; std::getline(in, row);) {
        std::istringstream words(row);
        SLine line;
        std::string speaker;
        if (!(words >> line.key >> speaker) || speaker.empty())
            continue;
        line.speaker = speaker[0];
        std::getline(words, line.text);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void AddSpeechJobs(std::vector<Job>& jobs, const std::string& source) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(source) / "Texts/Rooms";
    if (!fs::is_directory(folder))
        return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The videos' subtitles are not spoken: the films carry their own sound.
        if (entry.path().extension() != ".txt" || entry.path().stem() == "Movies")
            continue;
        jobs.push_back({"speech " + entry.path().filename().string(), [file = entry.path()](Output& out) {
                            for (const SLine& line : ReadLines(file))
                                out.SaveText("Sounds/Rooms/" + line.key + ".ogg",
                                             EncodeVorbis(Speak(line.key, line.speaker, line.text), 0.1f));
                        }});
    }
}

}  // namespace artgen

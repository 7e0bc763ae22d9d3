// Sounds as Ogg Vorbis: decoded whole as a loaded sound, and opened and started as a stream.
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "app/sound/sound_decoding.h"
#include "app/sound/sound_stream.h"
#include "app/sound/sound_system.h"
#include "fuzz_bodies.h"

namespace fuzz {
namespace {

// The decoded samples may take twice the cap while their buffer grows; what a sound costs beyond that
// is what a lying length would have cost.
constexpr uint64_t kMostResidentGrowth = 3 * kMaxDecodedSoundBytes;

uint64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return uint64_t(usage.ru_maxrss) * 1024;
}

}  // namespace

int Ogg(const uint8_t* data, size_t size) {
    // The streams' buffers need the sound system's device; opening it is slow, so one serves every input.
    static CSoundSystem sounds;
    const uint64_t peakBefore = PeakResidentBytes();

    SDecodedPcm pcm;
    if (DecodeVorbisPcm(AsText(data, size), pcm)) {
        // What is accepted holds whole frames of one or two channels, within the cap.
        if ((pcm.channels != 1 && pcm.channels != 2) || pcm.samples.size() > kMaxDecodedSoundBytes ||
            pcm.samples.size() % size_t(pcm.channels * 2) != 0)
            std::abort();
    } else if (!pcm.samples.empty()) {
        std::abort();
    }
    pcm = {};

    // Looping, so that data shorter than the two buffers is rewound as a playing stream rewinds it.
    std::vector<unsigned char> bytes(data, data + size);
    CSoundStream stream;
    if (stream.OpenFromMemory(bytes, false)) {
        stream.Play(255, true, false, 0, 0, 0, 1);
        stream.Stop(0);
    }
    if (PeakResidentBytes() - peakBefore > kMostResidentGrowth)
        std::abort();
    return 0;
}

}  // namespace fuzz

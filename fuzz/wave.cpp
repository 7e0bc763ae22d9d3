// Sound files by content.
#include <cstdlib>

#include "app/sound/sound_decoding.h"
#include "fuzz_bodies.h"

namespace fuzz {

int Wave(const uint8_t* data, size_t size) {
    SWaveDescription wave;
    if (!ParseWaveFile(AsText(data, size), wave))
        return 0;
    // What the parser accepts lies wholly inside the file.
    const auto* begin = data;
    const auto* end = data + size;
    if (wave.samples < begin || wave.samples > end || wave.dataSize > size_t(end - wave.samples))
        std::abort();
    return 0;
}

}  // namespace fuzz

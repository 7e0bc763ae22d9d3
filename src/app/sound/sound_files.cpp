#include "app/sound/sound_files.h"

#include "data/packet_manager.h"
#include "platform/files.h"

namespace {
// Sound files above this size are refused (the longest piece of music is a few megabytes).
constexpr size_t kMaxSoundFileBytes = size_t(256) << 20;
}  // namespace

std::optional<std::string> ReadLooseSoundFile(const std::string& name) {
    return platform::ReadWholeFile(name, kMaxSoundFileBytes);
}

std::optional<std::vector<unsigned char>> ReadStreamedSoundFile(const std::string& name) {
    std::optional<std::string> bytes = ReadGameFile(name, kMaxSoundFileBytes, false);
    if (!bytes)
        return std::nullopt;
    return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

// The bodies of the fuzz targets: each takes one input of outside bytes and feeds it to one reader
// the way the engine does. A body returns 0 and must neither crash, hang nor leave anything behind;
// the fuzzing programs and the regression test call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Body = int (*)(const uint8_t* data, size_t size);

struct STarget {
    std::string_view name;  // also the folder of its regression inputs
    Body body;
};

int RoomFile(const uint8_t* data, size_t size);
int RoomState(const uint8_t* data, size_t size);
int RoomPlay(const uint8_t* data, size_t size);
int PacketIndex(const uint8_t* data, size_t size);
int PersistedLua(const uint8_t* data, size_t size);
int RoomScript(const uint8_t* data, size_t size);
int CampaignMap(const uint8_t* data, size_t size);
int CampaignImages(const uint8_t* data, size_t size);
int Statistics(const uint8_t* data, size_t size);
int Session(const uint8_t* data, size_t size);
int Wave(const uint8_t* data, size_t size);
int Ogg(const uint8_t* data, size_t size);
int ServiceAnswers(const uint8_t* data, size_t size);
int Dialogue(const uint8_t* data, size_t size);
int Slideshow(const uint8_t* data, size_t size);
int EditorExports(const uint8_t* data, size_t size);

// Every target, by name.
std::span<const STarget> Targets();
// The target of that name; null when there is none.
const STarget* FindTarget(std::string_view name);

// The input as text, bytes unchanged.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

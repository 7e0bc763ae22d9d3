/*
 * Keeps a compile-time table that pairs the name of each fuzz target with its body, and hands it
 * out whole as a span or one entry at a time by name.
 */
#include <array>

#include "fuzz_bodies.h"

namespace fuzz {

namespace {

constexpr std::array kTargets{
    STarget{"room_file", RoomFile},
    STarget{"room_state", RoomState},
    STarget{"room_play", RoomPlay},
    STarget{"packet_index", PacketIndex},
    STarget{"persisted_lua", PersistedLua},
    STarget{"room_script", RoomScript},
    STarget{"campaign_map", CampaignMap},
    STarget{"campaign_images", CampaignImages},
    STarget{"statistics", Statistics},
    STarget{"session", Session},
    STarget{"wave", Wave},
    STarget{"ogg", Ogg},
    STarget{"service_answers", ServiceAnswers},
    STarget{"dialogue", Dialogue},
    STarget{"slideshow", Slideshow},
    STarget{"editor_exports", EditorExports},
};

}  // namespace

std::span<const STarget> Targets() {
    return kTargets;
}

// Names must match exactly, case included; an unknown name gives null. The result points into the
// static table, so it stays valid for the whole run.
const STarget* FindTarget(std::string_view name) {
    for (const STarget& target : kTargets)
        if (target.name == name)
            return &target;
    return nullptr;
}

}  // namespace fuzz

/*
 * Holds the constant table of critter kinds, and builds the art paths. A lookup by type gives a
 * pointer into the table, and the folder and names found there can be turned into a full path by
 * CritterPath.
 */
#include "graphics/critters/critter_kinds.h"
#include "graphics/image.h"

#include <array>

#include "data/enums.h"

namespace {

// clang-format off
constexpr std::array<SCritterKind, 7> kKinds{{
    // type          folder       glow              fit    body         frames VR own-VR period face          own-VR  sit    sit VR   blink active sided
    {ct_small_fish,  "SmallFish", "s-glow",         true,  "Idle-body", 36, 12, true,  150, "Idle-face", true,  nullptr, 0, 0,  1.5f, 1.5f, false},
    {ct_big_fish,    "BigFish",   "b-glow",         true,  "Idle-body", 36, 13, true,  150, "Idle-face", true,  nullptr, 0, 0,  1.7f, 1.7f, false},
    {ct_seahorse,    "Seahorse",  "seahorse-glow",  false, "Idle",      36, 12, true,  150, nullptr,     false, nullptr, 0, 0,  1.2f, 1.2f, false},
    {ct_sea_turtle,  "Turtle",    "turtle-glow",    true,  "Idle-body", 36, 36, false, 300, "Idle-face", false, nullptr, 0, 0,  1.5f, 1.5f, false},
    {ct_small_crab,  "SmallCrab", "s-crab-glow",    false, "Walk",      12, 6,  true,  0,   nullptr,     false, "Sit",  11, 7,  1.5f, 1.5f, false},
    {ct_big_crab,    "BigCrab",   "b-crab-glow",    false, "Walk",      12, 6,  true,  0,   nullptr,     false, "Sit",  11, 6,  1.7f, 1.5f, false},
    {ct_snail,       "Snail",     "snail-glow",     false, "Walk",      18, 12, true,  0,   nullptr,     false, nullptr, 0, 0,  1.5f, 1.5f, true},
}};
// clang-format on

}  // namespace

// The result points to static data, so it stays valid for the whole run and must not be freed.
const SCritterKind* FindCritterKind(int critType) {
    for (const SCritterKind& kind : kKinds)
        if (kind.critType == critType)
            return &kind;
    return nullptr;
}

// The root already ends in a slash, and the VR mark belongs to the last part, not the folder:
// "Snail" and "Walk-l" give "Graphics/Critters/x30/Snail/VR-Walk-l". Nothing checks that the
// folder exists.
std::string CritterPath(const char* folder, const std::string& name, bool vr) {
    return std::string(kCritterArtRoot) + folder + "/" + (vr ? "VR-" : "") + name;
}

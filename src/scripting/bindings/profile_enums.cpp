// The active profile, a silent "print", and the table "Enums" with the event numbers and the values
// of the game's enumerations that scripts pass to and compare with the bound functions.
#include <luabind/luabind.hpp>

#include "menus/profile/profile.h"
#include "scripting/bindings/live_ref.h"
#include "scripting/bindings/registrations.h"

namespace {

// The class behind "Enums": no members, only constants on its class table.
struct CEmpty {};

struct SEnumValue {
    const char* name;
    int value;
};

// In the order of the table; every name is unique across it (each enumeration has its prefix).
constexpr SEnumValue kEnumValues[] = {
    // EFaceState
    {"fcs_none", 0},
    {"fcs_talk", 1},
    // EScriptEvent
    {"OnMoveBegin", 0},
    {"OnMoveEnd", 1},
    {"OnMoveStart", 2},
    {"OnMoveStop", 3},
    {"OnFallBegin", 4},
    {"OnFallEnd", 5},
    {"OnFallStart", 6},
    {"OnFallStop", 7},
    {"OnInit", 8},
    {"OnDisappear", 9},
    {"OnStarCollect", 10},
    {"OnWaterEntered", 11},
    {"OnWaterLeft", 12},
    {"CheckMovement", 13},
    {"OnSuccessfullMoveAttempt", 14},
    {"OnUnsuccessfullMoveAttempt", 15},
    {"OnActivate", 16},
    {"OnDeactivate", 17},
    {"OnLeavingMove", 18},
    {"OnTurn", 19},
    {"OnDeath", 20},
    {"OnStableState", 21},
    {"OnQuietState", 22},
    {"OnLoad", 23},
    {"OnStart", 24},
    {"OnUndo", 25},
    {"OnRestart", 26},
    {"OnQuit", 27},
    {"OnLost", 28},
    {"OnTalkBegin", 29},
    {"OnTalkEnd", 30},
    {"OnIdleChitChat", 31},
    {"OnGenericStar", 32},
    {"OnGenericExit", 33},
    {"OnGenericDeath", 34},
    // EAnimatorType (without at_undef and at_count)
    {"at_linear", 1},
    {"at_sinus", 2},
    // ETilingBehavior
    {"tb_tile", 0},
    {"tb_stretch", 1},
    // EBeamType
    {"bt_undef", 0},
    {"bt_normal", 1},
    {"bt_count", 2},
    // EAnimState (the states 6, 11, 12, 13, 16 and 17 have no script name)
    {"as_none", 0},
    {"as_init", 1},
    {"as_turning", 2},
    {"as_moving_freely", 3},
    {"as_pushing", 4},
    {"as_falling", 5},
    {"as_jumping_up", 7},
    {"as_jumping_up_pushing", 8},
    {"as_jumping_side", 9},
    {"as_jumping_side_pushing", 10},
    {"as_rotating_inner", 14},
    {"as_rotating_outer", 15},
    {"as_crawl_up_freely", 18},
    {"as_crawl_up_pushing", 19},
    {"as_crawl_up_pushing_up", 20},
    {"as_crawl_up_pushing_side", 21},
    // EFallSpeed
    {"fs_none", 0},
    {"fs_down", 1},
    {"fs_down_air", 2},
    {"fs_down_heavy", 3},
    {"fs_up", 4},
    {"fs_count", 5},
    // EDirection
    {"dir_none", 0},
    {"dir_left", 1},
    {"dir_right", 2},
    {"dir_up", 3},
    {"dir_down", 4},
    {"dir_count", 5},
    // ECritterType
    {"ct_undef", 0},
    {"ct_small_fish", 1},
    {"ct_big_fish", 2},
    {"ct_seahorse", 3},
    {"ct_fish_swarm", 4},
    {"ct_sea_turtle", 5},
    {"ct_small_crab", 6},
    {"ct_big_crab", 7},
    {"ct_snake", 8},
    {"ct_snail", 9},
    {"ct_seagull", 10},
    {"ct_count", 11},
    // ECritterClass
    {"cc_undef", 0},
    {"cc_fish", 1},
    {"cc_crab", 2},
    {"cc_snake", 3},
    {"cc_snail", 4},
    {"cc_seagull", 5},
    {"cc_count", 6},
    // ERoomObjectType
    {"rot_undef", 0},
    {"rot_wall", 1},
    {"rot_item", 2},
    {"rot_critter", 3},
    {"rot_count", 4},
    // EObjectWeight
    {"ow_undef", 0},
    {"ow_none", 1},
    {"ow_static", 2},
    {"ow_swim", 3},
    {"ow_floating", 4},
    {"ow_neutral", 5},
    {"ow_normal", 6},
    {"ow_heavy", 7},
    {"ow_count", 8},
};
static_assert(std::size(kEnumValues) == 105);

script_api::LiveRef<CProfile> GetActProfile() {
    return {g_ActProfile, nullptr};
}

// Text that scripts print goes nowhere.
void SilentPrint(const char*) {}

}  // namespace

void RegisterLuaProfileAndEnums(lua_State* L) {
    using namespace luabind;
    luabind::class_<CEmpty> enums("Enums");
    for (const SEnumValue& entry : kEnumValues) {
        enums.enum_("constants")[value(entry.name, entry.value)];
    }
    module(L)[(def("GetActProfile", &GetActProfile),
               class_<CProfile>("CProfile").def("IsRoomSolved", &CProfile::IsRoomSolved), def("print", &SilentPrint),
               enums)];
}

// The room model's enumerations. Files store them by name; the number is the position in the name
// table, and each table ends with its *_count entry.
#pragma once

#include <string>

enum EObjectWeight { ow_undef, ow_none, ow_static, ow_swim, ow_floating, ow_neutral, ow_normal, ow_heavy, ow_count };
enum ERoomObjectType { rot_undef, rot_wall, rot_item, rot_critter, rot_count };
enum ECritterClass { cc_undef, cc_fish, cc_crab, cc_snake, cc_snail, cc_seagull, cc_count };
enum ECritterType {
    ct_undef,
    ct_small_fish,
    ct_big_fish,
    ct_seahorse,
    ct_fish_swarm,
    ct_sea_turtle,
    ct_small_crab,
    ct_big_crab,
    ct_snake,
    ct_snail,
    ct_seagull,
    ct_count
};
// Grid steps: left x - 1, right x + 1, up y - 1, down y + 1 (y grows downward).
enum EDirection { dir_none, dir_left, dir_right, dir_up, dir_down, dir_count };
enum EFallSpeed { fs_none, fs_down, fs_down_air, fs_down_heavy, fs_up, fs_count };
enum EBeamType { bt_undef, bt_normal, bt_count };
enum ERmGoalType { rgt_standard, rgt_get_out, rgt_move, rgt_touch, rgt_get_on_place, rgt_count };
enum EMaterial {
    ma_default,
    ma_custom,
    ma_li_metal,
    ma_li_plastic,
    ma_li_wood,
    ma_li_bone,
    ma_li_container,
    ma_li_common,
    ma_li_virtual,
    ma_li_organic,
    ma_li_alien,
    ma_he_steel,
    ma_he_virtual,
    ma_count
};
enum EAnimatorType { at_undef, at_linear, at_sinus, at_count };

// Value to name. Values outside 0..count give the name of value 0.
const std::string& ObjectWeightToStr(EObjectWeight value);
const std::string& RoomObjectTypeToStr(ERoomObjectType value);
const std::string& CritterClassToStr(ECritterClass value);
const std::string& CritterTypeToStr(ECritterType value);
const std::string& DirectionToStr(EDirection value);
const std::string& FallSpeedToStr(EFallSpeed value);
const std::string& BeamTypeToStr(EBeamType value);
const std::string& RmGoalTypeToStr(ERmGoalType value);
const std::string& MaterialToStr(EMaterial value);
const std::string& GetAnimatorTypeName(EAnimatorType value);

// Name to value: exact, case-sensitive; unknown names give 0.
EObjectWeight StrToObjectWeight(const std::string& name);
ERoomObjectType StrToRoomObjectType(const std::string& name);
ECritterClass StrToCritterClass(const std::string& name);
ECritterType StrToCritterType(const std::string& name);
EDirection StrToDirection(const std::string& name);
EBeamType StrToBeamType(const std::string& name);
ERmGoalType StrToRmGoalType(const std::string& name);
EMaterial StrToMaterial(const std::string& name);
EAnimatorType StrToAnimatorType(const std::string& name);

/*
 * Translates enum values to their text names and back through one table per enum, where a name's
 * position is the value itself. Each public function only picks its table; the work is done by two
 * shared templates, NameOf indexing by value and ValueOf searching by name. Neither reports an
 * error: input that is not found falls back to entry 0. Since CStrDataStream writes these names
 * into its text, renaming an entry makes text saved earlier read back as value 0.
 */
#include "data/enums.h"

#include <array>

namespace {

// One name a value, in value order, ending with the *_count entry. The tables are built on first
// use, so that other static initialisers may already ask for names.
template <size_t N>
using NameTable = std::array<std::string, N>;

// The array size comes from the enum's count, so a surplus name fails to compile, but a missing
// one does not: the last entries would silently be empty strings. A new enum value needs its name
// at the same position here. The same holds for the tables below.
const NameTable<ow_count + 1>& ObjectWeightNames() {
    static const NameTable<ow_count + 1> table = {
        "ow_undef", "ow_none", "ow_static", "ow_swim", "ow_floating", "ow_neutral", "ow_normal", "ow_heavy", "ow_count",
    };
    return table;
}
const NameTable<rot_count + 1>& RoomObjectTypeNames() {
    // Entry 0 doubles as the answer for unknown input, so what stands first in each table matters.
    static const NameTable<rot_count + 1> table = {
        "rot_undef", "rot_wall", "rot_item", "rot_critter", "rot_count",
    };
    return table;
}
const NameTable<cc_count + 1>& CritterClassNames() {
    static const NameTable<cc_count + 1> table = {
        "cc_undef", "cc_fish", "cc_crab", "cc_snake", "cc_snail", "cc_seagull", "cc_count",
    };
    return table;
}
const NameTable<ct_count + 1>& CritterTypeNames() {
    // Laid out in rows for reading only; positions run on across them, so "ct_small_crab" is 6.
    static const NameTable<ct_count + 1> table = {
        "ct_undef",      "ct_small_fish", "ct_big_fish", "ct_seahorse", "ct_fish_swarm", "ct_sea_turtle",
        "ct_small_crab", "ct_big_crab",   "ct_snake",    "ct_snail",    "ct_seagull",    "ct_count",
    };
    return table;
}
const NameTable<dir_count + 1>& DirectionNames() {
    // Here the fallback entry is a regular name, "dir_none", so an unknown direction reads as no
    // direction.
    static const NameTable<dir_count + 1> table = {
        "dir_none", "dir_left", "dir_right", "dir_up", "dir_down", "dir_count",
    };
    return table;
}
const NameTable<fs_count + 1>& FallSpeedNames() {
    static const NameTable<fs_count + 1> table = {
        "fs_none", "fs_down", "fs_down_air", "fs_down_heavy", "fs_up", "fs_count",
    };
    return table;
}
const NameTable<bt_count + 1>& BeamTypeNames() {
    static const NameTable<bt_count + 1> table = {
        "bt_undef",
        "bt_normal",
        "bt_count",
    };
    return table;
}
const NameTable<rgt_count + 1>& RmGoalTypeNames() {
    // An unknown goal name cannot be told from a real "rgt_standard", since that is entry 0.
    static const NameTable<rgt_count + 1> table = {
        "rgt_standard", "rgt_get_out", "rgt_move", "rgt_touch", "rgt_get_on_place", "rgt_count",
    };
    return table;
}
const NameTable<ma_count + 1>& MaterialNames() {
    // Positions run row by row, from "ma_default" at 0 to "ma_count" at 13.
    static const NameTable<ma_count + 1> table = {
        "ma_default",  "ma_custom",       "ma_li_metal",   "ma_li_plastic", "ma_li_wood",
        "ma_li_bone",  "ma_li_container", "ma_li_common",  "ma_li_virtual", "ma_li_organic",
        "ma_li_alien", "ma_he_steel",     "ma_he_virtual", "ma_count",
    };
    return table;
}
const NameTable<at_count + 1>& AnimatorTypeNames() {
    static const NameTable<at_count + 1> table = {
        "at_undef",
        "at_linear",
        "at_sinus",
        "at_count",
    };
    return table;
}

// Values outside the table give the name of value 0, never a read outside it.
template <size_t N>
const std::string& NameOf(const NameTable<N>& table, int value) {
    // N includes the count entry, so that value has a name too: in the nine-entry weight table 8
    // gives "ow_count", while 9 and -1 both give "ow_undef". The sign is tested before the cast to
    // an unsigned index. The returned reference points into a static table, so it stays valid
    // after the call.
    return value >= 0 && size_t(value) < N ? table[size_t(value)] : table[0];
}

// Exact comparison in value order; unknown names give value 0.
template <typename E, size_t N>
E ValueOf(const NameTable<N>& table, const std::string& name) {
    // "ow_normal" is found at index 6 and returned as that value. The search also covers the last
    // entry, so the text "ow_count" yields the count itself, and a caller that uses the result as
    // an index must allow for it.
    for (size_t i = 0; i < N; ++i)
        if (table[i] == name)
            return E(i);
    return E(0);
}

}  // namespace

// clang-format off
const std::string& ObjectWeightToStr(EObjectWeight value) { return NameOf(ObjectWeightNames(), value); }
// The enum converts to int implicitly on the way into NameOf, which is what lets one template
// serve every table.
const std::string& RoomObjectTypeToStr(ERoomObjectType value) { return NameOf(RoomObjectTypeNames(), value); }
const std::string& CritterClassToStr(ECritterClass value) { return NameOf(CritterClassNames(), value); }
const std::string& CritterTypeToStr(ECritterType value) { return NameOf(CritterTypeNames(), value); }
const std::string& DirectionToStr(EDirection value) { return NameOf(DirectionNames(), value); }
const std::string& FallSpeedToStr(EFallSpeed value) { return NameOf(FallSpeedNames(), value); }
const std::string& BeamTypeToStr(EBeamType value) { return NameOf(BeamTypeNames(), value); }
const std::string& RmGoalTypeToStr(ERmGoalType value) { return NameOf(RmGoalTypeNames(), value); }
const std::string& MaterialToStr(EMaterial value) { return NameOf(MaterialNames(), value); }
const std::string& GetAnimatorTypeName(EAnimatorType value) { return NameOf(AnimatorTypeNames(), value); }

// The enum type is spelled out because it appears only in the return type and cannot be deduced;
// the table size is taken from the argument.
EObjectWeight StrToObjectWeight(const std::string& name) { return ValueOf<EObjectWeight>(ObjectWeightNames(), name); }
ERoomObjectType StrToRoomObjectType(const std::string& name) { return ValueOf<ERoomObjectType>(RoomObjectTypeNames(), name); }
ECritterClass StrToCritterClass(const std::string& name) { return ValueOf<ECritterClass>(CritterClassNames(), name); }
ECritterType StrToCritterType(const std::string& name) { return ValueOf<ECritterType>(CritterTypeNames(), name); }
EDirection StrToDirection(const std::string& name) { return ValueOf<EDirection>(DirectionNames(), name); }
EBeamType StrToBeamType(const std::string& name) { return ValueOf<EBeamType>(BeamTypeNames(), name); }
ERmGoalType StrToRmGoalType(const std::string& name) { return ValueOf<ERmGoalType>(RmGoalTypeNames(), name); }
EMaterial StrToMaterial(const std::string& name) { return ValueOf<EMaterial>(MaterialNames(), name); }
EAnimatorType StrToAnimatorType(const std::string& name) { return ValueOf<EAnimatorType>(AnimatorTypeNames(), name); }
// clang-format on

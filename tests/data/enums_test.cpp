/*
 * Checks that enum values turn into names and back, by round trips over four whole enums and by
 * spot checks on others, then tries names and values that match no enumerator.
 */
#include "data/enums.h"

#include <gtest/gtest.h>

namespace {

TEST(Enums, NamesAndValuesMatchBothWays) {
    for (int v = 0; v <= ow_count; ++v)
        EXPECT_EQ(StrToObjectWeight(ObjectWeightToStr(EObjectWeight(v))), v);
    for (int v = 0; v <= ct_count; ++v)
        EXPECT_EQ(StrToCritterType(CritterTypeToStr(ECritterType(v))), v);
    // The bound is inclusive because the count enumerator has a name too: "ma_count" gives 13, so
    // here v runs from 0 to 13.
    for (int v = 0; v <= ma_count; ++v)
        EXPECT_EQ(StrToMaterial(MaterialToStr(EMaterial(v))), v);
    for (int v = 0; v <= rgt_count; ++v)
        EXPECT_EQ(StrToRmGoalType(RmGoalTypeToStr(ERmGoalType(v))), v);
    EXPECT_EQ(ObjectWeightToStr(ow_heavy), "ow_heavy");
    EXPECT_EQ(StrToObjectWeight("ow_heavy"), ow_heavy);
    EXPECT_EQ(StrToMaterial("ma_count"), 13);
    EXPECT_EQ(FallSpeedToStr(fs_down_heavy), "fs_down_heavy");
    EXPECT_EQ(DirectionToStr(dir_down), "dir_down");
    EXPECT_EQ(GetAnimatorTypeName(at_linear), "at_linear");
    EXPECT_EQ(BeamTypeToStr(bt_normal), "bt_normal");
    EXPECT_EQ(RoomObjectTypeToStr(rot_critter), "rot_critter");
    EXPECT_EQ(CritterClassToStr(cc_seagull), "cc_seagull");
}

// Names match exactly: another letter case, a trailing blank or the prefix of another enum already
// makes a name unknown.
TEST(Enums, UnknownNamesGiveZeroAndBadValuesNameZero) {
    EXPECT_EQ(StrToObjectWeight("OW_HEAVY"), ow_undef);
    EXPECT_EQ(StrToCritterClass("ct_snail"), cc_undef);
    EXPECT_EQ(StrToDirection(""), dir_none);
    EXPECT_EQ(StrToBeamType("bt_normal "), bt_undef);
    EXPECT_EQ(MaterialToStr(EMaterial(99)), "ma_default");
    EXPECT_EQ(DirectionToStr(EDirection(-1)), "dir_none");
}

}  // namespace

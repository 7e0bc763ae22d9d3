// The snail: turned as a whole by its stick direction, with left and right folders for every body
// animation ("-l" / "-r" before "-talk").
#include <string>

#include "data/enums.h"
#include "graphics/cell_view.h"
#include "graphics/critters/critter_actions.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "room/model/critter.h"
#include "room/rules/directions.h"

namespace {

using namespace critter_anim;

constexpr const char* kSnail = "Snail";

// Ties one critter state to its body animation. BuildSnailState slides first and then plays the
// body; a state without a row gets neither, so a new state needs a row or a branch of its own.
struct SSnailRow {
    int state;
    bool slide;
    SBodyAnim body;  // a null name leaves the body alone
    // Lets the "-talk" folder be used while a face state is set. The row of as_looking_at_player
    // can hold false because that state gets the suffix in any case.
    bool talkVariant;
};

constexpr bool kRestart = true, kChange = false;

// clang-format off
constexpr SSnailRow kSnailRows[] = {
    {as_turning,             false, {"Turn",            0, 12, 0, 6,   kChange,  false, pk_duration, 0, 0, true}, false},
    {as_moving_freely,       true,  {"Walk",            0, 17, 0, 11,  kRestart, false, pk_duration, 0, 0, true}, true},
    {as_pushing,             true,  {"Walk",            0, 17, 0, 11,  kRestart, false, pk_duration, 0, 0, true}, true},
    {as_falling,             true,  {nullptr,           0, 0, 0, 0,    kChange,  false, pk_fixed, 0, 0, true},    false},
    {as_pushed,              true,  {nullptr,           0, 0, 0, 0,    kChange,  false, pk_fixed, 0, 0, true},    false},
    {as_rotating_inner,      false, {"Inner",           0, 17, 0, 8,   kRestart, false, pk_duration, 0, 0, true}, true},
    {as_rotating_outer,      false, {"Outer",           0, 36, 0, 12,  kRestart, false, pk_duration, 0, 0, true}, true},
    {as_activated,           false, {"Turn-turn-pl",    0, 17, 0, 10,  kChange,  false, pk_duration, 0, 0, true}, false},
    {as_deactivated,         false, {"Walk",            0, 17, 0, 11,  kRestart, false, pk_fixed, 0, 0, true},    false},
    {as_turning_to_player,   false, {"Turn-turn-pl",    0, 8, 0, 5,    kChange,  false, pk_duration, 0, 0, true}, false},
    {as_looking_at_player,   false, {"look-to-pl-face", 0, 0, 0, 0,    kChange,  true,  pk_fixed, 0, 0, true},    false},
    {as_turning_from_player, false, {"Turn-turn-pl",    9, 17, 5, 10,  kChange,  false, pk_duration, 0, 0, true}, false},
};
// clang-format on

// Quarter turns around an outer corner, by direction (none, left, right, up, down).
constexpr int kTurnA[dir_count] = {dir_none, dir_up, dir_down, dir_right, dir_left};
// Each entry is the opposite of the one in kTurnA, so the two look directions go round the corner
// in opposite ways.
constexpr int kTurnB[dir_count] = {dir_none, dir_down, dir_up, dir_left, dir_right};

float StickAngleDeg(int stickDir) {
    switch (stickDir) {
        case dir_left:
            return 90;
        case dir_right:
            return 270;
        case dir_down:
            return 180;
        // Up, no direction and anything unexpected share angle 0.
        default:
            return 0;
    }
}

const SSnailRow* FindRow(int state) {
    for (const SSnailRow& row : kSnailRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

}  // namespace

// Turns the art half a circle past the stick angle: stick down gives 180 + 180 = 360 degrees,
// which is no visible turn, and stick left gives 270.
void SetSnailRotation(CGrRepresentation& repr, const CCritter& snail) {
    CGrTransform* flip = repr.RootTransform(repr.flipScaleInd);
    // Both the transform and its rotation form may be null; the snail then keeps its current
    // angle.
    if (CGrTrRotation* rotation = flip ? flip->AsGrTrRotation() : nullptr)
        rotation->RotateRad((StickAngleDeg(snail.GetStickDir()) + 180) * kDegToRad);
}

// Sound and rotation are applied whatever the state, before the early returns. Standing, dying and
// dead snails leave before the table lookup, so rows for them would have no effect.
void BuildSnailState(const SContext& c) {
    PlayMoveSound(c);
    SetSnailRotation(c.repr, c.critter);
    const bool left = c.critter.GetLookDir() == dir_left;
    const std::string side = left ? "-l" : "-r";
    const bool talk = c.repr.faceState != fcs_none;
    if (c.state == as_none) {
        StandInCell(c);
        return;
    }
    if (c.state == as_dying) {
        // The VR look has one skeleton for both sides.
        StartDying(c,
                   c.vr ? CritterPath(kSnail, "snail-skel-l", true) : CritterPath(kSnail, "snail-skel" + side, false));
        return;
    }
    if (c.state == as_dead) {
        FadeSkeleton(c);
        return;
    }
    const SSnailRow* row = FindRow(c.state);
    if (!row)
        return;
    if (c.state == as_deactivated)
        GlowOff(c);
    if (row->slide)
        SlideFromPrevious(c);
    if (row->body.name) {
        std::string suffix = side;
        if (c.state == as_looking_at_player || (row->talkVariant && talk))
            suffix += "-talk";
        PlayBody(c, kSnail, row->body, suffix);
    }
    if (c.state == as_rotating_outer) {
        const int s = c.critter.GetStickDir();
        // The check keeps the index inside the tables; a stick direction out of range adds no
        // second part to the offset.
        const int t = (s >= 0 && s < dir_count) ? (left ? kTurnB[s] : kTurnA[s]) : dir_none;
        const SCellView cell = GetCellView();
        // The offset is diagonal, one step along each direction: stick down and looking right
        // combines down with left, scaled by the cell width and height.
        SlideFrom(c, float((rules::DX(s) + rules::DX(t)) * cell.dX), float((rules::DY(s) + rules::DY(t)) * cell.dY));
    }
    // The glow starts after the body is set up, whereas as_deactivated calls GlowOff before its
    // body.
    if (c.state == as_activated)
        GlowOn(c);
}

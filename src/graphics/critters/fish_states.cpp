// The fish family (small fish, big fish, seahorse, sea turtle): one table of body animations per
// kind over the shared actions.
#include <array>
#include <span>

#include "data/enums.h"
#include "graphics/critters/critter_actions.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "room/model/critter.h"
#include "room/rules/directions.h"

namespace {

using namespace critter_anim;

// Joins a state to a complete body animation. States without a row, such as as_falling and
// as_dying, keep the animation that is already running.
struct SFishRow {
    int state;
    SBodyAnim body;
    // Only the name is exchanged, so "Push-body" must have the same frame ranges as the idle body
    // in both looks. The seahorse has no such art and leaves this false.
    bool pushArt;  // "Push-body" for a push to the left or right
};

// Collects what differs between the kinds. The movement, the glow and the death sequence are
// common code in BuildFishState.
struct SFishKind {
    int critType;
    const char* folder;
    const char* skeleton;  // null: no death look
    // Only a view: the row arrays must outlive it, which the static tables here do. Their lengths
    // may differ from kind to kind.
    std::span<const SFishRow> rows;
};

// Names for the neighbouring bool columns restart and cyclic. Only the as_turning rows restart;
// the rest change the running animation.
constexpr bool kRestart = true, kChange = false;
constexpr bool kCyclic = true, kOnce = false;

// clang-format off
// state                        name               from to  VR      call      cyclic   period            offset VR folder
constexpr SFishRow kSmallFish[] = {
    {as_none,                {"Idle-body",       0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 150, 0, true},  false},
    {as_turning,             {"Turn",            0, 12, 0, 6,  kRestart, kOnce,   pk_duration, 0, 0, true}, false},
    {as_moving_freely,       {"Idle-body",       0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 50, 0, true},   false},
    {as_pushing,             {"Idle-body",       0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 50, 0, true},   true},
    {as_activated,           {"Turn-Turn-pl",    0, 20, 0, 9,  kChange,  kCyclic, pk_duration, 0, 0, true}, false},
    {as_turning_to_player,   {"Turn-Turn-pl",    0, 10, 0, 5,  kChange,  kOnce,   pk_duration, 0, 0, true}, false},
    {as_looking_at_player,   {"look-to-pl-body", 0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 150, 0, true},  false},
    {as_turning_from_player, {"Turn-Turn-pl",    11, 21, 6, 9, kChange,  kOnce,   pk_duration, 0, 0, true}, false},
    {as_turning_to_bg,       {"Turn-bg",         0, 10, 0, 10, kChange,  kOnce,   pk_duration, 0, 0, false}, false},
    {as_looking_at_bg,       {"Turn-bg",         10, 46, 10, 46, kChange, kCyclic, pk_fixed, 150, 0, false}, false},
    {as_turning_from_bg,     {"Turn-bg",         46, 56, 46, 56, kChange, kOnce,  pk_duration, 0, 0, false}, false},
};
// The idle loop has 13 VR frames, 0 to 12, against 12 for the small fish. The three background
// states share one folder, 0 to 10, 10 to 46 and 46 to 56: each begins on the frame where the one
// before ends, so the turn, the loop and the way back join up. They use the ordinary folder in VR
// too, hence the equal ranges.
constexpr SFishRow kBigFish[] = {
    {as_none,                {"Idle-body",       0, 35, 0, 12, kChange,  kCyclic, pk_fixed, 150, 0, true},  false},
    {as_turning,             {"Turn",            0, 12, 0, 6,  kRestart, kOnce,   pk_duration, 0, 0, true}, false},
    {as_moving_freely,       {"Idle-body",       0, 35, 0, 12, kChange,  kCyclic, pk_fixed, 50, 0, true},   false},
    {as_pushing,             {"Idle-body",       0, 35, 0, 12, kChange,  kCyclic, pk_fixed, 50, 0, true},   true},
    {as_activated,           {"Turn-Turn-pl",    0, 19, 0, 10, kChange,  kOnce,   pk_duration, 0, 0, true}, false},
    {as_turning_to_player,   {"Turn-turn-pl",    0, 9, 0, 4,   kChange,  kOnce,   pk_duration, 0, 0, true}, false},
    {as_looking_at_player,   {"look-to-pl-body", 0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 150, 0, true},  false},
    {as_turning_from_player, {"Turn-turn-pl",    10, 19, 5, 9, kChange,  kOnce,   pk_duration, 0, 0, true}, false},
    {as_turning_to_bg,       {"Turn-bg",         0, 10, 0, 10, kChange,  kOnce,   pk_duration, 0, 0, false}, false},
    {as_looking_at_bg,       {"Turn-bg",         10, 46, 10, 46, kChange, kCyclic, pk_fixed, 150, 0, false}, false},
    {as_turning_from_bg,     {"Turn-bg",         46, 56, 46, 56, kChange, kOnce,  pk_duration, 0, 0, false}, false},
};
// There are no rows for looking at the player or the background, so in those states the body goes
// on as before. Moving and resting use the same frames, and only the period drops from 150 to 50,
// which makes the loop three times as fast.
constexpr SFishRow kSeahorse[] = {
    {as_none,                {"Idle",            0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 150, 0, true},  false},
    {as_turning,             {"Turn",            0, 12, 0, 6,  kRestart, kOnce,   pk_duration, 0, 0, true}, false},
    {as_moving_freely,       {"Idle",            0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 50, 0, true},   false},
    {as_pushing,             {"Idle",            0, 35, 0, 11, kChange,  kCyclic, pk_fixed, 50, 0, true},   false},
    {as_activated,           {"Select",          0, 18, 0, 8,  kChange,  kCyclic, pk_duration, 0, 0, true}, false},
};
// The sea turtle has no VR folders: its VR look plays the ordinary frames.
constexpr SFishRow kTurtle[] = {
    {as_none,                {"Idle-body",       0, 35, 0, 35, kChange,  kCyclic, pk_fixed, 300, 0, false}, false},
    {as_turning,             {"Turn",            0, 12, 0, 12, kRestart, kOnce,   pk_duration, 0, 0, false}, false},
    {as_moving_freely,       {"Idle-body",       0, 35, 0, 35, kChange,  kCyclic, pk_fixed, 75, 0, false},  false},
    {as_pushing,             {"Idle-body",       0, 35, 0, 35, kChange,  kCyclic, pk_fixed, 75, 0, false},  true},
    {as_activated,           {"Turn-turn-pl",    0, 18, 0, 18, kChange,  kOnce,   pk_duration, 0, 0, false}, false},
    {as_turning_to_player,   {"Turn-turn-pl",    0, 9, 0, 9,   kChange,  kOnce,   pk_duration, 0, 0, false}, false},
    {as_looking_at_player,   {"look-to-pl-body", 0, 35, 0, 35, kChange,  kCyclic, pk_fixed, 300, 0, false}, false},
    {as_turning_from_player, {"Turn-turn-pl",    9, 18, 9, 18, kChange,  kOnce,   pk_duration, 0, 0, false}, false},
};
// The array size is written out, so a new kind needs it raised as well. The turtle's null skeleton
// switches off both the dying and the dead step.
constexpr std::array<SFishKind, 4> kFishKinds{{
    {ct_small_fish, "SmallFish", "s-skel",        kSmallFish},
    {ct_big_fish,   "BigFish",   "b-skel",        kBigFish},
    {ct_seahorse,   "Seahorse",  "seahorse-skel", kSeahorse},
    {ct_sea_turtle, "Turtle",    nullptr,         kTurtle},
}};
// clang-format on

const SFishKind* FindFishKind(int critType) {
    // Types are unique in the table, so the first match is the only one.
    for (const SFishKind& kind : kFishKinds)
        if (kind.critType == critType)
            return &kind;
    return nullptr;
}

// Rows are searched by state value, so their order has no meaning, but a second row for the same
// state would never be reached.
const SFishRow* FindRow(const SFishKind& kind, int state) {
    for (const SFishRow& row : kind.rows)
        if (row.state == state)
            return &row;
    return nullptr;
}

}  // namespace

// Sets the facing, the slide, the body and then the glow or death effects. The steps are
// independent, so a state may use only some of them: as_falling slides without a new body, and
// as_activated changes the body and the glow without a slide.
void BuildFishState(const SContext& c) {
    const SFishKind* kind = FindFishKind(c.critter.GetCritType());
    // Guards against being called for a kind outside the family; nothing has been changed by then.
    if (!kind)
        return;
    // Of the four kinds only the seahorse reports its movement sound from here.
    if (c.critter.GetCritType() == ct_seahorse)
        PlayMoveSound(c);
    // Uses the critter's look direction and not the direction of the state, so a fish that swims
    // up or down keeps facing the way it looked.
    SetFlip(c, float(rules::DX(c.critter.GetLookDir())));
    // Only these states begin in the previous cell; for the others the translation stays as the
    // last state left it.
    if (c.state == as_moving_freely || c.state == as_pushing || c.state == as_falling)
        SlideFromPrevious(c);
    if (const SFishRow* row = FindRow(*kind, c.state)) {
        // The table is constant, so a copy is changed. A push to the left gets "Push-body" with
        // the row's period of 50, while a push upwards keeps the idle name.
        SBodyAnim body = row->body;
        if (row->pushArt && (c.dir == dir_left || c.dir == dir_right))
            body.name = "Push-body";
        // The kind's folder and the row's name are joined in PlayBody, which also picks the range
        // for the look.
        PlayBody(c, kind->folder, body);
    }
    // Glow and death depend on the state alone and work without a row: no kind has one for
    // as_deactivated, as_dying or as_dead.
    switch (c.state) {
        case as_activated:
            GlowOn(c);
            break;
        case as_deactivated:
            GlowOff(c);
            break;
        // The body fades in whatever animation it was playing, as the skeleton appears. The path
        // follows the look, for example "BigFish/VR-b-skel" below the art root.
        case as_dying:
            if (kind->skeleton)
                StartDying(c, CritterPath(kind->folder, kind->skeleton, c.vr));
            break;
        // Relies on the element index that the dying step stored, so it is skipped for the kind
        // that never creates a skeleton.
        case as_dead:
            if (kind->skeleton)
                FadeSkeleton(c);
            break;
        default:
            break;
    }
}

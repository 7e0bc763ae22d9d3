// The small and the big crab: one state table over the shared actions; the kinds differ in their
// folder, their skeleton and a few VR frame counts.
#include <array>
#include <string_view>

#include "data/enums.h"
#include "graphics/cell_view.h"
#include "graphics/critters/critter_actions.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "room/model/critter.h"

namespace {

using namespace critter_anim;

// Chooses where the sprite tree's slide starts. mv_keep leaves the translation of the previous
// state untouched, while mv_stand removes its animation and puts the crab at its cell.
enum EMove { mv_keep, mv_stand, mv_previous, mv_from_below, mv_from_above };

// One row drives the sound-independent part of a state: the slide, then the facing, then the body
// animation. A null body either keeps the running one, as for as_falling, or leaves the choice to
// BuildCrabState.
struct SCrabRow {
    int state;
    EMove move;
    const char* body;  // null: the body is left alone (or chosen in code)
    bool range;        // the "Jump-2" range instead of a whole folder
    EPeriodKind period;
    // Mirrors the crab against its direction. The rows that set it also play their frames
    // backwards, so a jump's frames serve for the way down too.
    bool reverseFlip;
};

// clang-format off
constexpr SCrabRow kCrabRows[] = {
    {as_none,                 mv_stand,      nullptr,        false, pk_fixed,     false},
    {as_moving_freely,        mv_previous,   nullptr,        false, pk_duration,  false},
    {as_pushing,              mv_previous,   nullptr,        false, pk_duration,  false},
    {as_falling,              mv_previous,   nullptr,        false, pk_fixed,     false},
    {as_pushed,               mv_previous,   nullptr,        false, pk_fixed,     false},
    {as_jumping_up,           mv_from_below, "Jump-1",       false, pk_duration,  false},
    {as_jumping_up_pushing,   mv_from_below, "Jump-1",       false, pk_duration,  false},
    {as_jumping_side,         mv_previous,   "Jump-2",       true,  pk_duration,  false},
    {as_jumping_side_pushing, mv_previous,   "Jump-2",       true,  pk_duration,  false},
    {as_jumping_off,          mv_previous,   "Jump-2",       true,  pk_backwards, true},
    {as_jumping_off_pushing,  mv_previous,   "Jump-2",       true,  pk_backwards, true},
    {as_jumping_down,         mv_from_above, "Jump-1",       false, pk_backwards, true},
    {as_activated,            mv_keep,       "Sit",          false, pk_backwards, false},
    {as_deactivated,          mv_keep,       "Sit",          false, pk_duration,  false},
    {as_turning_to_player,    mv_keep,       "turn-to-pl",   false, pk_duration,  false},
    {as_looking_at_player,    mv_keep,       "talk-to-pl",   false, pk_fixed,     false},
    {as_turning_from_player,  mv_keep,       "turn-from-pl", false, pk_duration,  false},
};

// Frames per folder: ordinary, VR small crab, VR big crab.
struct SCrabFrames { const char* name; int frames, vrSmall, vrBig; };
// These are counts, not last indices: "Sit" with 11 frames plays 0 to 10. "Jump-2" has no entry
// because PlayJump gives its frame range directly.
constexpr SCrabFrames kCrabFrames[] = {
    {"Sit", 11, 7, 6},          {"Walk", 12, 6, 6},         {"Walk-talk", 12, 6, 6},
    {"Push", 12, 6, 6},         {"Push-talk", 12, 6, 6},    {"turn-to-pl", 12, 6, 6},
    {"turn-from-pl", 12, 6, 6}, {"Jump-1", 13, 7, 7},       {"talk-to-pl", 12, 8, 8},
    {"talk", 15, 6, 6},         {"talk-inactive", 15, 8, 8}, {"sit-talk", 13, 6, 6},
};
// clang-format on
constexpr int kJumpRange[2] = {12, 24};
// Both jump ranges include their ends, so 12 to 24 is 13 frames and 6 to 12 is 7.
constexpr int kVrJumpRange[2] = {6, 12};
// Replaces the 15 of the "talk" entry, for the big crab in the ordinary look only.
constexpr int kBigCrabTalkFrames = 14;

// Null is a normal answer here: as_dying and as_dead have no row, and BuildCrabState handles them
// when the search fails.
const SCrabRow* FindRow(int state) {
    for (const SCrabRow& row : kCrabRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

}  // namespace

// Names are compared by content, so a caller may pass any string with the same characters, with
// exact case.
int CrabFrames(const char* name, bool big, bool vr) {
    for (const SCrabFrames& f : kCrabFrames)
        if (std::string_view(f.name) == name) {
            // The VR look is settled before the big crab's exception, so its VR "talk" has 6
            // frames and not 14.
            if (vr)
                return big ? f.vrBig : f.vrSmall;
            if (big && std::string_view(name) == "talk")
                return kBigCrabTalkFrames;
            return f.frames;
        }
    // An unlisted name counts as a single frame, which gives the callers the range 0 to 0. A new
    // folder with more frames needs an entry in the table.
    return 1;
}

// Anything but ct_big_crab gets the small crab's folder, so the kind must already be known to be a
// crab.
const char* CrabFolder(int critType) {
    return critType == ct_big_crab ? "BigCrab" : "SmallCrab";
}

namespace {

// A whole crab folder, not cyclic, at the period kind (stopped at the offset for pk_fixed).
void PlayCrabBody(const SContext& c, const char* name, EPeriodKind period, float offset) {
    // The same range fills the ordinary and the VR slots, since CrabFrames has already chosen by
    // c.vr. A small crab's "Sit" in VR has 7 frames and passes 0 to 6 in both, whichever pair
    // PlayBody then picks.
    const bool big = c.critter.GetCritType() == ct_big_crab;
    const int frames = CrabFrames(name, big, c.vr);
    const SBodyAnim anim{name, 0, frames - 1, 0, frames - 1, true, false, period, 0, offset, true};
    PlayBody(c, CrabFolder(c.critter.GetCritType()), anim);
}

// Unlike PlayCrabBody, it hands over both ranges and lets PlayBody pick one by the look. The fixed
// period is 0, so pk_fixed would show a stopped frame; the jump rows use the duration, forwards or
// backwards.
void PlayJump(const SContext& c, EPeriodKind period) {
    const SBodyAnim anim{
        "Jump-2", kJumpRange[0], kJumpRange[1], kVrJumpRange[0], kVrJumpRange[1], true, false, period, 0, 0, true};
    PlayBody(c, CrabFolder(c.critter.GetCritType()), anim);
}

}  // namespace

// Sound and facing are set for each state; after that the table row decides the slide and the
// body. The glow comes last and depends on the state alone.
void BuildCrabState(const SContext& c) {
    PlayMoveSound(c);
    const bool left = c.dir == dir_left;
    // Set before the row is looked up, so a dying crab faces its direction too. Up and down count
    // as right.
    SetFlip(c, left ? -1.0f : 1.0f);
    const SCrabRow* row = FindRow(c.state);
    // A state without a row ends here. Apart from dying and dead, it gets only its sound and its
    // facing.
    if (!row) {
        if (c.state == as_dying) {
            const bool big = c.critter.GetCritType() == ct_big_crab;
            // The skeleton art depends on whether this crab is the active one at the moment it
            // dies, for example "s-crab-skel" or "s-crab-skel-inactive".
            const std::string skeleton =
                std::string(big ? "b-crab-skel" : "s-crab-skel") + (IsActive(c.critter) ? "" : "-inactive");
            StartDying(c, CritterPath(CrabFolder(c.critter.GetCritType()), skeleton, c.vr));
        } else if (c.state == as_dead) {
            FadeSkeleton(c);
        }
        return;
    }
    // Overrides the facing set above: to the left the scale becomes 1 instead of -1.
    if (row->reverseFlip)
        SetFlip(c, left ? 1.0f : -1.0f);
    const SCellView cell = GetCellView();
    switch (row->move) {
        case mv_stand:
            StandInCell(c);
            break;
        case mv_previous:
            SlideFromPrevious(c);
            break;
        case mv_from_below:
            // The slide begins one cell height away and ends at offset 0, with no sideways part.
            // With a dY of 30 it runs from 30 to 0 here, and from -30 to 0 for mv_from_above.
            SlideFrom(c, 0, float(cell.dY));
            break;
        case mv_from_above:
            SlideFrom(c, 0, float(-cell.dY));
            break;
        case mv_keep:
            break;
    }
    // The row for as_none has no body because the pose depends on activity: an active crab stops
    // at the start of "Walk", another at the end of "Sit".
    if (c.state == as_none) {
        if (IsActive(c.critter))
            PlayCrabBody(c, "Walk", pk_fixed, 0.0f);
        else
            PlayCrabBody(c, "Sit", pk_fixed, 1.0f);
    } else if (c.state == as_moving_freely || c.state == as_pushing) {
        // A crab moved up or down does not walk; it is shown seated, held at the end of "Sit",
        // while the slide moves it.
        if (c.dir == dir_up || c.dir == dir_down) {
            PlayCrabBody(c, "Sit", pk_fixed, 1.0f);
        } else if (c.repr.faceState == fcs_none || c.repr.faceState == fcs_talk) {
            // Reached only when the face is silent or talking. With any other face state the body
            // keeps what it was playing.
            const bool talk = c.repr.faceState == fcs_talk;
            const bool push = c.state == as_pushing;
            PlayCrabBody(c, push ? (talk ? "Push-talk" : "Push") : (talk ? "Walk-talk" : "Walk"), pk_duration, 0);
        }
    } else if (row->body && row->range) {
        // Must be tested before the plain body case, because the range rows also have a body name
        // and "Jump-2" has no frame count to look up.
        PlayJump(c, row->period);
    } else if (row->body) {
        PlayCrabBody(c, row->body, row->period, 0.0f);
    }
    // The glow follows activation separately from the body, which the "Sit" rows have already
    // started: backwards on activation, forwards on deactivation.
    if (c.state == as_activated)
        GlowOn(c);
    else if (c.state == as_deactivated)
        GlowOff(c);
}

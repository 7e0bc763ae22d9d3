/*
 * Turns a critter's state into changes of its element tree. BuildCritterState packs the state, its
 * timing and the look into one context and passes it to the builder for the critter's kind, which
 * combines the shared operations defined here. These reach the tree through transform and element
 * indices kept in the representation, and do nothing when the part they need is absent. Dying and
 * dead form a pair: the first stores the skeleton's index, the second fades the element at that
 * index.
 */
#include "graphics/critters/critter_actions.h"

#include <memory>

#include "app/sound/room_sound.h"
#include "data/enums.h"
#include "graphics/cell_view.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/rules/directions.h"

namespace critter_anim {

namespace {
// Period of the looping glow while the critter is active.
constexpr float kGlowPulsePeriod = 100.0f;
constexpr float kGlowRunOutPeriod = 30.0f;
constexpr int kSkeletonLayer = -1;
}  // namespace

// Activity is judged by identity with the active room's critter, so an equal copy would not count,
// and without an active room nobody is active.
bool IsActive(const CCritter& critter) {
    return g_ActRoom && g_ActRoom->GetActiveCritter() == &critter;
}

// A critter outside a room, or a room without a sound player, stays silent.
void PlayMoveSound(const SContext& c) {
    CRoom* room = c.critter.GetRoom();
    if (CRoomSound* sound = room ? room->GetRoomSound() : nullptr)
        sound->PlayCritterMoveSound(&c.critter, c.state);
}

// Resolves the folder, the frame range and the period, then starts the animation. The suffix is
// added to the name before the path is built.
void PlayBody(const SContext& c, const char* folder, const SBodyAnim& anim, const std::string& suffix) {
    CGrElSpriteSet* body = c.repr.BodySet();
    if (!body)
        return;
    // Folder and range are chosen separately. With vrFolder false the VR look still uses vrFrom
    // and vrTo, but as frames of the ordinary folder.
    const bool vrFolder = c.vr && anim.vrFolder;
    const std::string path = CritterPath(folder, anim.name + suffix, vrFolder);
    const int from = c.vr ? anim.vrFrom : anim.from;
    const int to = c.vr ? anim.vrTo : anim.to;
    // The row's own period counts only for pk_fixed. For a duration of 200, pk_duration gives 200
    // and pk_backwards gives -200, the sign carrying the playing direction.
    float period = anim.period;
    if (anim.periodKind == pk_duration)
        period = float(c.duration);
    else if (anim.periodKind == pk_backwards)
        period = -float(c.duration);
    // A restart begins the animation anew, while a change keeps the phase, so that a loop such as
    // idling does not jump when only its speed changes.
    if (anim.restart)
        body->AnimSSSet(path, from, to, 1, anim.cyclic, period, c.startTime);
    else
        body->AnimSSChange(path, from, to, 1, anim.cyclic, period, c.startTime);
    // Tests the resolved period, so a state of zero duration also takes the offset. This has to
    // follow the call above, since it adjusts the animator left by it.
    if (period == 0)
        if (CAnimator* animator = body->GetAnimator())
            animator->SetOffset(anim.offset);
}

// Both axes end at 0, the critter's present cell; tx and ty say only where the movement starts.
void SlideFrom(const SContext& c, float tx, float ty) {
    if (CGrTransform* move = c.repr.RootTransform(c.repr.movTranslInd))
        move->SetTranslationAnim(at_linear, false, float(c.duration), tx, 0, ty, 0, c.startTime);
}

// The critter is already placed in its new cell, so the offset points back. With a DX of 1 and a
// cell width of 30 the slide runs from -30 to 0.
void SlideFromPrevious(const SContext& c) {
    const SCellView cell = GetCellView();
    SlideFrom(c, float(-rules::DX(c.dir) * cell.dX), float(-rules::DY(c.dir) * cell.dY));
}

// The animator goes first, so that no slide left from an earlier state can move the critter after
// it is put at 0.
void StandInCell(const SContext& c) {
    CGrTransform* move = c.repr.RootTransform(c.repr.movTranslInd);
    if (!move)
        return;
    move->ClearAnimator();
    if (CGrTrTranslation* translation = move->AsGrTrTranslation())
        translation->Translate(0, 0);
}

// Replaces the horizontal scale rather than multiplying it, so repeated calls do not add up: -1
// mirrors the art, 1 shows it as drawn.
void SetFlip(const SContext& c, float sx) {
    CGrTransform* flip = c.repr.RootTransform(c.repr.flipScaleInd);
    if (CGrTrScaling* scaling = flip ? flip->AsGrTrScaling() : nullptr)
        scaling->Scale(sx, 1.0f);
}

// Restarts only transforms that already have an animator. The glow and the blink get the same
// start time and so pulse together.
void GlowOn(const SContext& c) {
    for (CGrTransform* t : {c.repr.GlowTransform(), c.repr.RootTransform(c.repr.blinkTransfInd)})
        if (t && t->GetAnimator())
            t->RestartAnimator(true, kGlowPulsePeriod, c.startTime);
}

// Does not cut the pulse off: the running cycle continues at the shorter period and, no longer
// cyclic, comes to an end.
void GlowOff(const SContext& c) {
    for (CGrTransform* t : {c.repr.GlowTransform(), c.repr.RootTransform(c.repr.blinkTransfInd)}) {
        if (CAnimator* animator = t ? t->GetAnimator() : nullptr) {
            animator->ChangePeriod(kGlowRunOutPeriod, c.startTime);
            animator->SetCyclic(false);
        }
    }
}

// Both containers are checked before anything is changed, so the body never fades without a
// skeleton taking its place.
void StartDying(const SContext& c, const std::string& skeletonImage) {
    CGrElContainer* root = c.repr.RootContainer();
    CGrElContainer* body = c.repr.BodyContainer();
    if (!root || !body)
        return;
    auto fade = std::make_unique<CGrTrColorMultiply>(1, 1, 1, 1);
    // Red, green and blue stay at 1 and only the alpha runs from 1 to 0, over the whole state.
    fade->SetColMultAnimFull(at_linear, false, float(c.duration), 1, 1, 1, 1, 1, 1, 1, 0, c.startTime);
    body->AppendTransform(fade.release());
    auto skeleton = std::make_unique<CGrElSprite>(skeletonImage, kCritterArtCell, kCritterArtCell);
    skeleton->SetLayer(kSkeletonLayer);
    // The container takes over the released sprite. The index is kept because FadeSkeleton, in a
    // later state, has no other way to find it.
    c.repr.extraElemInd = root->AddElement(skeleton.release());
}

void FadeSkeleton(const SContext& c) {
    CGrElContainer* root = c.repr.RootContainer();
    CGrElement* skeleton = root ? root->GetElement(c.repr.extraElemInd) : nullptr;
    if (!skeleton)
        return;
    // The start is counted back from the end, so rounding cannot shift the finish. A duration of
    // 100 gives a third of 33: the fade starts 67 after the state and ends at 100.
    const int third = c.duration / 3;
    auto fade = std::make_unique<CGrTrColorMultiply>(1, 1, 1, 1);
    fade->SetColMultAnimFull(at_linear, false, float(third), 1, 1, 1, 1, 1, 1, 1, 0, c.startTime + c.duration - third);
    skeleton->AppendTransform(fade.release());
}

}  // namespace critter_anim

// Needs an owner that is a critter and an existing root container; otherwise the tree is left as
// it is.
void CGrRepresentation::BuildCritterState(int state, int dir, int duration, int startTime) {
    CCritter* critter = owner ? owner->AsCritter() : nullptr;
    if (!critter || !RootContainer())
        return;
    // The context holds references to this representation and its critter, so it serves for this
    // call and must not be stored.
    const critter_anim::SContext c{*this, *critter, state, dir, duration, startTime, GetCellView().vReality};
    switch (critter->GetCritType()) {
        case ct_small_fish:
        case ct_big_fish:
        case ct_seahorse:
        case ct_sea_turtle:
            BuildFishState(c);
            break;
        case ct_small_crab:
        case ct_big_crab:
            BuildCrabState(c);
            break;
        case ct_snail:
            BuildSnailState(c);
            break;
        // Kinds without a builder keep their present look.
        default:
            break;
    }
}

// Sets the facing a fresh tree needs before any state is played. Fish are mirrored by scaling; the
// snail is rotated and gets separate art for each side. Other classes are left alone.
void CGrRepresentation::InitCritterPose() {
    CCritter* critter = owner ? owner->AsCritter() : nullptr;
    if (!critter)
        return;
    if (critter->GetCritClass() == cc_fish) {
        CGrTransform* flip = RootTransform(flipScaleInd);
        if (CGrTrScaling* scaling = flip ? flip->AsGrTrScaling() : nullptr)
            scaling->Scale(float(rules::DX(critter->GetLookDir())), 1.0f);
    } else if (critter->GetCritClass() == cc_snail) {
        SetSnailRotation(*this, *critter);
        const bool vr = GetCellView().vReality;
        const char* side = critter->GetLookDir() == dir_left ? "Walk-l" : "Walk-r";
        // The zero period keeps the walk frames still. The counts 12 and 18 are those of the
        // snail's entry in the kind table.
        if (CGrElSpriteSet* body = BodySet())
            body->AnimSSSet(CritterPath("Snail", side, vr), vr ? 12 : 18, false, 0.0f, OwnerRoomTime(owner));
    }
}

// Which face a critter shows, from its kind, its animation state and whether it talks. Fish and the
// sea turtle carry a face element in their body container; crabs and the snail talk with the body.
#include <memory>
#include <string>

#include "data/enums.h"
#include "graphics/cell_view.h"
#include "graphics/critters/critter_actions.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

using namespace critter_anim;

// Used for each talking loop of the crabs, whose silent poses have a period of 0 instead.
constexpr float kCrabTalkPeriod = 100.0f;
constexpr float kSnailTalkPeriod = 100.0f;

// The values index SFaceKind::rows, so their order must match the order of the rows in each kind.
enum EFaceGroup { fg_idle, fg_push, fg_look };

// A silent and a talking version of one face. A count of 1 is a still face; the two looks have
// their own counts because their folders differ in length.
struct SFaceRow {
    EFaceGroup group;
    const char* silent;
    int silentFrames, vrSilentFrames;
    const char* talking;
    int talkFrames, vrTalkFrames;
};

// Kinds without an entry, such as the seahorse, get no separate face element from
// BuildCritterFaces.
struct SFaceKind {
    int critType;
    const char* folder;
    float talkPeriod;
    // When false, the VR look uses the ordinary folders together with the ordinary frame counts,
    // so the two never get mixed.
    bool vrFolders;
    bool removesForBackground;
    // Rows are found by position, not by their group value. A row in the wrong place would show
    // the wrong face.
    SFaceRow rows[3];
};

// clang-format off
constexpr SFaceKind kFaceKinds[] = {
    {ct_small_fish, "SmallFish", 150, true, true, {
        {fg_idle, "Idle-face", 1, 1, "Idle-face-talk", 36, 12},
        {fg_push, "Push-face", 1, 1, "Push-face-talk", 36, 12},
        {fg_look, "look-to-pl-face", 36, 12, "look-to-pl-face-talk", 36, 12}}},
    {ct_big_fish, "BigFish", 150, true, true, {
        {fg_idle, "Idle-face", 1, 1, "Idle-face-talk", 36, 13},
        {fg_push, "Push-face", 1, 1, "Push-face-talk", 36, 13},
        {fg_look, "look-to-pl-face", 1, 1, "look-to-pl-face-talk", 36, 12}}},
    {ct_sea_turtle, "Turtle", 300, false, false, {
        {fg_idle, "Idle-face", 1, 1, "Idle-face-talk", 36, 36},
        {fg_push, "Push-face", 1, 1, "Push-face-talk", 36, 36},
        {fg_look, "look-to-pl-face", 1, 1, "look-to-pl-face-talk", 36, 36}}},
};
// clang-format on

const SFaceKind* FindFaceKind(int critType) {
    // A null result sends the caller on to the crabs and the snail, which have no face element.
    for (const SFaceKind& kind : kFaceKinds)
        if (kind.critType == critType)
            return &kind;
    return nullptr;
}

// Tells in which states the face element must go, because the body is turning and a face laid over
// it would not fit. States not named here keep it.
bool RemovesFace(const SFaceKind& kind, int state) {
    switch (state) {
        case as_turning:
        case as_activated:
        case as_turning_to_player:
        case as_turning_from_player:
            return true;
        case as_turning_to_bg:
        case as_looking_at_bg:
        case as_turning_from_bg:
            // The sea turtle keeps its face in the background states; the small and the big fish
            // lose theirs.
            return kind.removesForBackground;
        default:
            return false;
    }
}

// Works from the animation state stored in the representation and either removes the face, leaves
// it, changes it in place or creates it.
void BuildFishFace(CGrRepresentation& repr, const SFaceKind& kind, bool vr) {
    CGrElContainer* body = repr.BodyContainer();
    if (!body)
        return;
    const int state = repr.animState;
    // Comes before the face state is looked at, so a turning fish loses its face whether it talks
    // or not.
    if (RemovesFace(kind, state)) {
        if (repr.faceElemInd != -1) {
            body->RemoveElement(repr.faceElemInd);
            // The index must be cleared with the element. At -1 a second call removes nothing, and
            // the next state with a face builds a new one.
            repr.faceElemInd = -1;
        }
        return;
    }
    // A push up or down uses the idle face, as the pushing body art is also for left and right
    // only. States outside the three groups leave the present face alone.
    EFaceGroup group;
    if (state == as_none || state == as_moving_freely)
        group = fg_idle;
    else if (state == as_pushing)
        group = (repr.animDir == dir_left || repr.animDir == dir_right) ? fg_push : fg_idle;
    else if (state == as_looking_at_player)
        group = fg_look;
    else
        return;
    // Only silence and talk are drawn from the table; any other face state leaves the element as
    // it is.
    if (repr.faceState != fcs_none && repr.faceState != fcs_talk)
        return;
    const SFaceRow& row = kind.rows[group];
    const bool talk = repr.faceState == fcs_talk;
    // Decides the folder and the count together. A talking big fish at rest plays 13 frames in VR
    // and 36 otherwise, while the turtle plays 36 in both.
    const bool vrLook = vr && kind.vrFolders;
    const std::string path = CritterPath(kind.folder, talk ? row.talking : row.silent, vrLook);
    const int frames =
        talk ? (vrLook ? row.vrTalkFrames : row.talkFrames) : (vrLook ? row.vrSilentFrames : row.silentFrames);
    // Silence means a stopped animation, even for the small fish's looking face, which has 36
    // frames.
    const float period = talk ? kind.talkPeriod : 0.0f;
    CGrElement* existing = body->GetElement(repr.faceElemInd);
    if (CGrElSpriteSet* face = existing ? existing->AsGrElSpriteSet() : nullptr) {
        // The looking face counts from the room's present time. The others count from 0, like a
        // newly created face below, so their phase does not depend on when they were built.
        const int start = state == as_looking_at_player ? OwnerRoomTime(repr.owner) : 0;
        face->AnimSSChange(path, frames, true, period, start);
        return;
    }
    // An index is set but gives no sprite set to change. Adding another face here would overwrite
    // the index and lose track of the first element.
    if (repr.faceElemInd != -1)
        return;
    auto face = std::make_unique<CGrElSpriteSet>(path, frames, kCritterArtCell, kCritterArtCell);
    face->SetAnimation(true, period, 0);
    // The body container takes over the sprite, and the index is the only link to it for later
    // changes and for removal.
    repr.faceElemInd = body->AddElement(face.release());
}

// A still pose shows one frame for good: a stopped animation at its offset, or a forward one that
// has run to its end. Posing a body that already holds the pose again changes nothing, so a tree
// read back from a room state keeps its recorded times.
bool HoldsStillPose(const CGrElSpriteSet& body, const std::string& path, int frames, float k, int time) {
    CAnimator* animator = body.GetAnimator();
    // The path, the full range and the step must all match, since the same phase in another folder
    // or range would show a different picture.
    if (!animator || animator->IsCyclic() || body.GetPath() != path || body.GetFrom() != 0 ||
        body.GetTo() != frames - 1 || body.GetStep() != 1)
        return false;
    // An inactive crab that has finished "Sit" forwards after deactivation stands at phase 1,
    // which is already its resting pose, so it is not posed again. A backwards run does not
    // qualify unless it is stopped.
    const bool still = animator->IsStopped() || (animator->GetSpeed() > 0 && k == 1.0f);
    // Exact comparison is enough because the callers ask only for the two ends, 0 and 1.
    return still && animator->ComputeK(time) == k;
}

// Crabs have no face element, so talking replaces the animation of the body itself. Walking and
// pushing are absent here because BuildCrabState picks their talking folders.
void BuildCrabFace(CGrRepresentation& repr, const CCritter& crab, bool vr) {
    CGrElSpriteSet* body = repr.BodySet();
    const int state = repr.animState;
    if (!body || (repr.faceState != fcs_none && repr.faceState != fcs_talk))
        return;
    const bool big = crab.GetCritType() == ct_big_crab;
    const char* folder = CrabFolder(crab.GetCritType());
    const bool talk = repr.faceState == fcs_talk;
    const int now = OwnerRoomTime(repr.owner);
    auto path = [&](const char* name) { return CritterPath(folder, name, vr); };
    // These states share the resting look, since falling and being pushed bring no body animation
    // of their own.
    if (state == as_none || state == as_falling || state == as_pushed) {
        const bool active = IsActive(crab);
        if (talk) {
            // Only an active crab talks standing. An inactive one uses "sit-talk" if it is big and
            // "talk-inactive" if it is small.
            const char* name = active ? "talk" : (big ? "sit-talk" : "talk-inactive");
            body->AnimSSChange(path(name), CrabFrames(name, big, vr), true, kCrabTalkPeriod, 0);
        } else {
            const char* name = active ? "Walk" : "Sit";
            // "Walk" rests on its first frame and "Sit" on its last, the same poses that
            // BuildCrabState gives for as_none.
            const float offset = active ? 0.0f : 1.0f;
            if (HoldsStillPose(*body, path(name), CrabFrames(name, big, vr), offset, now))
                return;
            // With a period of 0 the set stands still, and the offset then selects the frame. The
            // order matters because the offset goes to the animator left by the set.
            body->AnimSSSet(path(name), CrabFrames(name, big, vr), false, 0.0f, now);
            if (CAnimator* animator = body->GetAnimator())
                animator->SetOffset(offset);
        }
    } else if (state == as_looking_at_player) {
        // Silent and talking use the same folder; silence holds it still, and talk loops it.
        body->AnimSSSet(path("talk-to-pl"), CrabFrames("talk-to-pl", big, vr), talk, talk ? kCrabTalkPeriod : 0.0f,
                        now);
    }
}

// The snail also talks with its body, but has separate folders for left and right. Here every face
// state other than fcs_none counts as talking.
void BuildSnailFace(CGrRepresentation& repr, const CCritter& snail, bool vr) {
    CGrElSpriteSet* body = repr.BodySet();
    if (!body)
        return;
    const int state = repr.animState;
    const std::string side = snail.GetLookDir() == dir_left ? "-l" : "-r";
    const bool talk = repr.faceState != fcs_none;
    const int now = OwnerRoomTime(repr.owner);
    if (state == as_none || state == as_falling || state == as_pushed) {
        if (talk) {
            // The VR idle talk folders are spelt in lower case.
            const std::string path = vr ? std::string(kCritterArtRoot) + "Snail/vr-idle-talk" + side
                                        : CritterPath("Snail", "idle-talk" + side, false);
            // The idle talk has 9 frames in VR, not the 12 of the walk, so the two counts cannot
            // be shared.
            body->AnimSSSet(path, vr ? 9 : 18, true, kSnailTalkPeriod, now);
        } else {
            const std::string path = CritterPath("Snail", "Walk" + side, vr);
            // A snail at rest is the first walk frame. Skipping a pose it already holds keeps the
            // recorded start time.
            if (!HoldsStillPose(*body, path, vr ? 12 : 18, 0.0f, now))
                body->AnimSSSet(path, vr ? 12 : 18, false, 0.0f, now);
        }
    } else if (state == as_looking_at_player) {
        // There is no separate silent folder: silence shows the first frame of the talking one,
        // with a count of 1 and no period.
        const std::string path = CritterPath("Snail", "look-to-pl-face" + side + "-talk", vr);
        if (talk)
            body->AnimSSSet(path, vr ? 12 : 36, true, kSnailTalkPeriod, now);
        else
            body->AnimSSSet(path, 1, false, 0.0f, now);
    }
}

}  // namespace

// Needs an active room besides the critter and its tree. The table of faces is tried first, and a
// kind found nowhere is left unchanged.
void CGrRepresentation::BuildCritterFaces() {
    CCritter* critter = owner ? owner->AsCritter() : nullptr;
    if (!g_ActRoom || !critter || !RootContainer())
        return;
    const bool vr = GetCellView().vReality;
    const int type = critter->GetCritType();
    if (const SFaceKind* kind = FindFaceKind(type))
        BuildFishFace(*this, *kind, vr);
    else if (type == ct_small_crab || type == ct_big_crab)
        BuildCrabFace(*this, *critter, vr);
    else if (type == ct_snail)
        BuildSnailFace(*this, *critter, vr);
}

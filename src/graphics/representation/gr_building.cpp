// The default builders of a representation's tree and the completion step every tree goes through.
#include <memory>

#include "data/enums.h"
#include "graphics/cell_view.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/el_builder.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

constexpr int kStarFrames = 20;
constexpr float kStarPeriod = 200.0f;
constexpr int kStarLayer = 1;
constexpr float kActiveGlowPeriod = 100.0f;
constexpr float kFloatingPulsePeriod = 150.0f;

// False without an owner, a room or the room's own representation, so the caller's dummy flag then
// decides alone.
bool RoomShowsDummies(const CRoomObject* owner) {
    const CRoom* room = owner ? owner->GetRoom() : nullptr;
    return room && room->GetGrRepres() && room->GetGrRepres()->DmyGrRepres();
}

bool IsActiveCritter(const CRoomObject* owner) {
    return owner && g_ActRoom && g_ActRoom->GetActiveCritter() == owner;
}

}  // namespace

// Null when there is no tree or when the root is no container, as with the single sprite that
// BuildDummyElement returns. The lookups built on it pass that null on, so their callers must test
// for it.
CGrElContainer* CGrRepresentation::RootContainer() const {
    return grElem ? grElem->AsGrElContainer() : nullptr;
}

// The body is found by position: BuildCritterTree has to add it to the root before the glow, or
// child 0 would be something else.
CGrElContainer* CGrRepresentation::BodyContainer() const {
    CGrElContainer* root = RootContainer();
    CGrElement* body = root ? root->GetElement(0) : nullptr;
    return body ? body->AsGrElContainer() : nullptr;
}

CGrElSpriteSet* CGrRepresentation::BodySet() const {
    CGrElContainer* body = BodyContainer();
    CGrElement* set = body ? body->GetElement(bodyElemInd) : nullptr;
    return set ? set->AsGrElSpriteSet() : nullptr;
}

CGrTransform* CGrRepresentation::RootTransform(int index) const {
    return grElem ? grElem->GetTransform(index) : nullptr;
}

// Child 1 of the root is the glow only in a tree laid out as BuildCritterTree does it. Nothing
// here checks what the child is; the mirror, for instance, keeps its reflection sprite in that
// place.
CGrTransform* CGrRepresentation::GlowTransform() const {
    CGrElContainer* root = RootContainer();
    CGrElement* glow = root ? root->GetElement(1) : nullptr;
    return glow ? glow->GetTransform(0) : nullptr;
}

void CGrRepresentation::Rebuild() {
    RebuildAt(false, OwnerRoomTime(owner));
}

// A tree marked MustBeSaved is kept and only completed and regenerated; otherwise BuildDefaultTree
// may replace it. A room that shows dummies overrides a false dummy flag.
void CGrRepresentation::RebuildAt(bool dummy, int time) {
    if (RoomShowsDummies(owner))
        dummy = true;
    if (!grElem || !grElem->MustBeSaved())
        BuildDefaultTree(dummy, time);
    if (!grElem)
        return;
    // Critters are left out because BuildCritterTree runs CompleteTree itself, at a point where
    // its later steps need it.
    const bool critter = owner && owner->IsCritter();
    if (!critter)
        CompleteTree();
    if (CGrElContainer* root = RootContainer())
        RebuildGeneratedElements(*root);
    // A kept critter tree never passes through BuildCritterTree, so its pose has to be set here
    // too, after the generated elements are in place.
    if (critter)
        InitCritterPose();
    grElem->SomeTransformChanged();
}

// The address comparison limits the glow update to the root: a nested container that regenerates
// its children leaves the root's children alone.
void CGrRepresentation::RebuildGeneratedElements(CGrElContainer& container) {
    container.RebuildGenerated(owner);
    // Running the root's commands again drops every generated child of the root, the glow among them.
    if (&container == RootContainer() && !container.GetConstrCmds().empty())
        UpdateDangerGlow();
}

// Each builder runs only while there is still no tree, so the first to deliver one wins and a tree
// that was not auto-built stays untouched. The seastar comes first and is therefore never shown as
// a dummy. A critter of unknown kind ends with no tree, since the generated look is closed to
// critters.
void CGrRepresentation::BuildDefaultTree(bool dummy, int time) {
    if (grElem && grElem->IsAutoBuilt())
        ResetGrElem();
    // Representations of the database have no owner and keep the tree they were read with.
    if (!owner)
        return;
    if (!grElem && IsStarObject(*owner))
        BuildSeastarTree();
    if (!grElem && dummy && !owner->IsCritter())
        BuildDummyTree();
    if (!grElem && owner->IsCritter())
        BuildCritterTree(owner->GetCritType(), time);
    if (!grElem && !owner->IsCritter())
        BuildGeneratedTree();
}

void CGrRepresentation::BuildSeastarTree() {
    const bool vr = GetCellView().vReality;
    auto root = std::make_unique<CGrElContainer>();
    auto star = std::make_unique<CGrElSpriteSet>(
        vr ? "Graphics/Objects/x30/VR-seastar" : "Graphics/Objects/x30/Seastar", kStarFrames, 30, 30);
    star->SetAnimation(true, kStarPeriod, OwnerRoomTime(owner));
    star->SetLayer(kStarLayer);
    root->SetLayer(kStarLayer);
    root->AddElement(star.release());
    SetRoot(root.release());
    CompleteTree();
    shared = false;
}

void CGrRepresentation::BuildDummyTree() {
    CGrElBuilder builder;
    SetRoot(builder.BuildDummyElement(owner));
    CompleteTree();
    shared = false;
}

void CGrRepresentation::BuildGeneratedTree() {
    CGrElBuilder builder;
    SetRoot(builder.BuildStdElement(owner));
    CompleteTree();
    shared = false;
}

// Leaves the representation without a tree when the kind is unknown or the owner is no critter.
// The order of AddElement calls fixes the indices by which BodyContainer, BodySet and
// GlowTransform find the parts later.
void CGrRepresentation::BuildCritterTree(int critType, int time) {
    const SCritterKind* kind = FindCritterKind(critType);
    CCritter* critter = owner ? owner->AsCritter() : nullptr;
    if (!kind || !critter)
        return;
    const bool vr = GetCellView().vReality;
    const bool active = IsActiveCritter(owner);

    auto root = std::make_unique<CGrElContainer>();
    auto body = std::make_unique<CGrElContainer>();
    body->SetCached(kind->fitToCell);
    auto glow =
        std::make_unique<CGrElSprite>(CritterPath(kind->folder, kind->glow, false), kCritterArtCell, kCritterArtCell);
    glow->DrawAditive(true);

    std::string bodyName = kind->body;
    // The side is chosen once, at build time: looking left gives "-l", and every other direction
    // gives "-r".
    if (kind->sidedBody)
        bodyName += critter->GetLookDir() == dir_left ? "-l" : "-r";
    const bool vrBody = vr && kind->vrBodyHasOwnFolder;
    auto bodySet =
        std::make_unique<CGrElSpriteSet>(CritterPath(kind->folder, bodyName, vrBody),
                                         vr ? kind->vrBodyFrames : kind->bodyFrames, kCritterArtCell, kCritterArtCell);
    if (kind->bodyPeriod > 0)
        bodySet->SetAnimation(true, kind->bodyPeriod, time);
    if (kind->sit && !active) {
        // A resting crab sits: the last frame of its sit folder.
        bodySet->AnimSSSet(CritterPath(kind->folder, kind->sit, vr), vr ? kind->vrSitFrames : kind->sitFrames, false,
                           1.0f, time);
        if (CAnimator* animator = bodySet->GetAnimator())
            animator->SetOffset(1.0f);
    }
    bodyElemInd = body->AddElement(bodySet.release());
    if (kind->face) {
        auto face = std::make_unique<CGrElSpriteSet>(
            CritterPath(kind->folder, kind->face, vr && kind->vrFaceHasOwnFolder), 1, kCritterArtCell, kCritterArtCell);
        face->SetAnimation(true, 0.0f, time);
        faceElemInd = body->AddElement(face.release());
    } else {
        // Set to -1 because the representation may be rebuilt, and an index from an earlier tree
        // would point at the wrong child.
        faceElemInd = -1;
    }
    extraElemInd = -1;
    root->AddElement(body.release());
    // The plain pointer stays usable after release() because the root now holds the glow; the
    // glow's transform is kept the same way below.
    CGrElSprite* glowView = glow.get();
    root->AddElement(glow.release());
    SetRoot(root.release());
    // Has to precede the lookup of the blink transform, since the root gets its effect transforms
    // in this step. If there is none at blinkTransfInd, the critter simply does not blink.
    CompleteTree();

    glowView->SetLayer(-1);
    auto glowColor = std::make_unique<CGrTrColorMultiply>(1, 1, 1, 1);
    CGrTrColorMultiply* glowColorView = glowColor.get();
    glowView->AppendTransform(glowColor.release());
    glowColorView->SetColMultAnimFull(at_sinus, true, 0.0f, 1, 1, 0.75f, 1, 0.5f, 0.5f, 0, 0.5f, time);
    CGrTransform* blink = RootTransform(blinkTransfInd);
    if (blink)
        blink->SetColMultAnimFull(at_sinus, true, 0.0f, 1, 1, 1, 1, 1, 1, 1,
                                  active ? kind->blinkMaxActive : kind->blinkMax, time);
    // Both animations were set up with period 0. For the active critter they restart with the same
    // period and start time, so glow and blink run in step.
    if (active) {
        glowColorView->RestartAnimator(true, kActiveGlowPeriod, time);
        if (blink)
            blink->RestartAnimator(true, kActiveGlowPeriod, time);
    }
    InitCritterPose();
}

void CGrRepresentation::CompleteTree() {
    if (!grElem)
        return;
    AdjustToWaterLevel();
    AddEffectTransforms();
    UpdateDangerGlow();
    if (owner && owner->GetWeight() == ow_floating) {
        // The pulse starts at time 0 rather than at the build time, so floating objects pulse in
        // phase no matter when their trees were made.
        auto pulse = std::make_unique<CGrTrColorMultiply>(1, 1, 1, 1);
        pulse->SetColMultAnimFull(at_sinus, true, kFloatingPulsePeriod, 1, 1, 1, 1, 1, 1, 1.1f, 1.25f, 0);
        grElem->AppendTransform(pulse.release());
    }
}

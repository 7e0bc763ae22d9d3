// Construction, the two persistent forms, the queries of the animated position and the effect
// transforms of an object's representation.
#include "graphics/representation/gr_representation.h"

#include <cmath>
#include <memory>

#include "data/data_stream.h"
#include "data/enums.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/load_flags.h"
#include "graphics/transform.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/rules/directions.h"

namespace {

// The caller owns the result. During a room copy this gives null even for an existing tree, so the
// copy can hold element indices with no elements behind them.
CGrElement* CopyTree(CGrElement* source) {
    if (!source || g_RoomCopyInProgress)
        return nullptr;
    return CopyElement(*source).release();
}

// Slow sway of freely floating objects, in cells (periods of 260 and 180, 220 and 140 ticks).
float SwayX(float t) {
    // Each sine adds at most 0.25, so the offset stays within -0.5 and 0.5 and is 0 at t = 0.
    return float((std::sin(0.024166098 * t) + std::sin(0.034906585 * t)) * 0.25);
}
// The same sum with twice the reach, within -1 and 1. Its periods differ from those of SwayX, so
// the two axes do not move in step.
float SwayY(float t) {
    return float((std::sin(0.028559934 * t) + std::sin(0.044879895 * t)) * 0.5);
}

}  // namespace

bool IsStarObject(const CRoomObject& object) {
    const CShape* shape = object.GetShape();
    return object.GetWeight() == ow_none && shape && shape->GetXSize() == 1 && shape->GetYSize() == 1;
}

int OwnerRoomTime(const CRoomObject* owner) {
    if (owner && owner->GetRoom())
        return owner->GetRoom()->GetTime();
    return g_ActRoom ? g_ActRoom->GetTime() : 0;
}

CGrRepresentation::CGrRepresentation(CRoomObject* o) : owner(o) {
    Init();
}

// Takes over the animation fields and indices as they are but duplicates each tree, since both
// representations delete their own trees in the end.
CGrRepresentation::CGrRepresentation(const CGrRepresentation& other, CRoomObject* o)
    : owner(o),
      animState(other.animState),
      animStartTime(other.animStartTime),
      animEndTime(other.animEndTime),
      animDir(other.animDir),
      genSetInd(other.genSetInd),
      flipScaleInd(other.flipScaleInd),
      movTranslInd(other.movTranslInd),
      blinkTransfInd(other.blinkTransfInd),
      dmyBlinkInd(other.dmyBlinkInd),
      grElem(CopyTree(other.grElem)),
      keptGrElem(CopyTree(other.keptGrElem)),
      dmyOverlay(CopyTree(other.dmyOverlay)),
      hideBeams(other.hideBeams),
      shared(other.shared),
      titleColor(other.titleColor),
      faceState(other.faceState),
      bodyElemInd(other.bodyElemInd),
      faceElemInd(other.faceElemInd),
      auxElemInd(other.auxElemInd),
      extraElemInd(other.extraElemInd),
      spareElemInd(other.spareElemInd),
      showingDmy(other.showingDmy) {
    // The index belongs to the overlay, so it must not survive when the overlay was absent or not
    // copied.
    if (!dmyOverlay)
        dmyBlinkInd = -1;
}

CGrRepresentation::CGrRepresentation(CDataStream& s, CRoomObject* o) : owner(o) {
    Init();
    Load(s);
}

// All three trees are owned here, so one element must never sit in two of these fields at once.
CGrRepresentation::~CGrRepresentation() {
    delete grElem;
    delete keptGrElem;
    delete dmyOverlay;
}

// Resets plain state only. The three trees, the owner and showingDmy are left alone, so this is no
// way to empty a representation that already has a tree.
void CGrRepresentation::Init() {
    animState = as_none;
    animStartTime = 0;
    animEndTime = 0;
    animDir = dir_none;
    genSetInd = -1;
    flipScaleInd = -1;
    movTranslInd = -1;
    blinkTransfInd = -1;
    dmyBlinkInd = -1;
    hideBeams = false;
    shared = true;
    titleColor = CColor(255, 255, 255, 255);
    faceState = fcs_none;
    bodyElemInd = -1;
    faceElemInd = -1;
    auxElemInd = -1;
    extraElemInd = -1;
    spareElemInd = -1;
}

// Takes ownership of root and frees the old tree first, so root must not be the current root or a
// part of it. Indices into the old tree are not reset here.
void CGrRepresentation::SetRoot(CGrElement* root) {
    delete grElem;
    grElem = root;
}

void CGrRepresentation::DeleteRoot() {
    SetRoot(nullptr);
}

void CGrRepresentation::ResetGrElem() {
    DeleteRoot();
    // These index the transforms of the deleted root and would point at nothing.
    flipScaleInd = movTranslInd = blinkTransfInd = -1;
}

// A missing tree on either side counts as compatible once the shared flags agree; the trees are
// compared only when both exist.
bool CGrRepresentation::IsCompatible(const CGrRepresentation& other) const {
    if (shared != other.shared)
        return false;
    if (!grElem || !other.grElem)
        return true;
    return grElem->IsCompatible(other.grElem);
}

bool CGrRepresentation::MustBeSaved() const {
    CGrElement* real = keptGrElem ? keptGrElem : grElem;
    return real && real->MustBeSaved();
}

void CGrRepresentation::Save(CDataStream& s, const std::string& key) {
    s.BeginBlock("CGrRepresentation", key);
    SaveContents(s);
    s.EndBlock();
}

void CGrRepresentation::SaveContents(CDataStream& s) {
    s.WriteComment("saving CGrRepresentation contents");
    // While a dummy is shown the real root is the one that belongs in the file.
    CGrElement* real = keptGrElem ? keptGrElem : grElem;
    if (real && real->MustBeSaved())
        real->Save(s, "grElem");
    s.WriteBool("shared", shared);
    // White is what Init sets, so leaving it out of the file still gives white when a new
    // representation is read.
    if (titleColor != CColor(255, 255, 255, 255))
        s.WriteColor("titleColor", titleColor);
}

// Replaces the tree and the fields found in the block; fields the block does not mention keep
// their values. Items of unknown type or key are passed over.
void CGrRepresentation::Load(CDataStream& s) {
    DeleteRoot();
    std::string type, key, value;
    while (s.ReadItem(type, key, value)) {
        if (type.empty())
            continue;
        const char kind = type[0];
        if (kind == 'i') {
            if (key == "flipScaleInd")
                flipScaleInd = s.ParseInt(value);
            else if (key == "movTranslInd")
                movTranslInd = s.ParseInt(value);
            else if (key == "blinkTransfInd")
                blinkTransfInd = s.ParseInt(value);
        } else if (kind == 'b' && key == "shared") {
            shared = s.ParseBool(value);
        } else if ((kind == 'C' || kind == 'b') && key == "grElem") {
            // Each element constructor reads on from the header just consumed. A type that matches
            // none of the three leaves root null, and SetRoot then clears the tree.
            std::unique_ptr<CGrElement> root;
            if (type == "CGrElContainer")
                root = std::make_unique<CGrElContainer>(s);
            else if (type == "CGrElSprite")
                root = std::make_unique<CGrElSprite>(s);
            else if (type == "CGrElSpriteSet")
                root = std::make_unique<CGrElSpriteSet>(s);
            SetRoot(root.release());
        } else if ((kind == 'C' || kind == 'b') && key == "titleColor") {
            s.ParseColor(value, titleColor);
        }
    }
    // Critters and stars always take their tree from the built-in builders.
    if (owner && (owner->IsCritter() || IsStarObject(*owner)))
        ResetGrElem();
    // Tested after the reset above, so a critter or star with an owner also ends with shared
    // false, whatever the block said. Without an owner that reset is skipped and the tree read is
    // kept.
    if (grElem)
        CompleteTree();
    else
        shared = false;
}

// Values carry no keys, so their order and number must match ReadState exactly. Type 0 stands for
// no root, and the indices follow even then.
void CGrRepresentation::WriteState(CDataStream& s, int) {
    s.WriteInt(grElem ? int(grElem->GetType()) : 0);
    if (grElem)
        grElem->WriteState(s);
    for (int v : {flipScaleInd, movTranslInd, blinkTransfInd, bodyElemInd, faceElemInd, auxElemInd, extraElemInd})
        s.WriteInt(v);
}

bool CGrRepresentation::ReadState(CDataStream& s) {
    const int rootType = s.ReadInt();
    DeleteRoot();
    // Cleared first so that a failure seen at the end comes from this read and not from an earlier
    // one.
    g_ImageLoadFailed = false;
    if (rootType >= et_container && rootType <= et_sprite_set) {
        std::unique_ptr<CGrElement> root = CreateElementOfType(rootType);
        root->ReadState(s);
        grElem = root.release();
    }
    // Read even when no root was created, because WriteState always writes them and the stream
    // would otherwise be out of step for whatever follows.
    for (int32_t* v :
         {&flipScaleInd, &movTranslInd, &blinkTransfInd, &bodyElemInd, &faceElemInd, &auxElemInd, &extraElemInd})
        *v = s.ReadInt();
    if (owner && owner->IsCritter())
        BuildCritterFaces();
    if (owner && owner->GetWeight() == ow_neutral && grElem && grElem->IsAutoBuilt()) {
        // Seaweed is laid out again from the object's seed rather than restored frame by frame.
        CGrElContainer* root = grElem->AsGrElContainer();
        // Only an auto-built tree whose last child is a sprite set is laid out anew; other trees
        // keep the restored elements.
        const int count = root ? root->GetElemsCount() : 0;
        if (count > 0 && root->GetElement(count - 1)->AsGrElSpriteSet())
            BuildDefaultTree(false, OwnerRoomTime(owner));
    }
    // The result is taken before the flag is cleared, so the failure is reported here and does not
    // leak into a later load.
    const bool ok = !g_ImageLoadFailed;
    g_ImageLoadFailed = false;
    return ok;
}

CGrElement* CGrRepresentation::FindElement(std::string path) {
    if (!grElem)
        return nullptr;
    CGrElContainer* root = grElem->AsGrElContainer();
    return root ? root->FindElement(path) : grElem;
}

int CGrRepresentation::AddElement(CGrElement* element, std::string parentPath) {
    if (!element)
        return -1;
    // Adding a root deletes the previous tree and then runs the completion step on the new one.
    // Adding below a container does neither.
    if (parentPath.empty()) {
        SetRoot(element);
        element->SetId(0);
        CompleteTree();
        return element->GetId();
    }
    CGrElement* parent = FindElement(parentPath);
    CGrElContainer* container = parent ? parent->AsGrElContainer() : nullptr;
    if (!container)
        return -1;
    container->AddElement(element);
    return element->GetId();
}

// Progress is measured on the active room's clock, or at time 0 without one. With a start of 100
// and an end of 110, time 104 gives 0.4; times before the start give 0 and times after the end
// give 1. Equal start and end are handled apart, as they would divide by zero.
float CGrRepresentation::GetAnimK() const {
    const int now = g_ActRoom ? g_ActRoom->GetTime() : 0;
    const int length = animEndTime - animStartTime;
    if (length == 0)
        // A state of no length is over from its start on.
        return now < animStartTime ? 0.0f : 1.0f;
    const double k = double(now - animStartTime) / double(length);
    return k < 0 ? 0.0f : (k > 1 ? 1.0f : float(k));
}

// The owner's cell is already the target of the move, so the offset runs backwards from it. With x
// 4, a cell width of 40, DX 1 and progress 0.25, the result is 160 - 0.75 * 40 = 130, reaching 160
// at progress 1. Outside game mode the plain cell position is returned, without slide or sway.
float CGrRepresentation::GetAnimX() const {
    const SCellView cell = GetCellView();
    if (!owner)
        return 0;
    float x = float(owner->GetX() * cell.dX);
    if (!g_ActRoom || !g_ActRoom->InGameMode())
        return x;
    const float k = GetAnimK();
    switch (animState) {
        case as_moving_freely:
        case as_pushing:
        case as_falling:
        case as_pushed:
        case as_jumping_side:
        case as_jumping_side_pushing:
        case as_crawl_up_freely:
        case as_crawl_up_pushing:
            x -= float(rules::DX(animDir)) * (1 - k) * float(cell.dX);
            break;
        default:
            break;
    }
    if (owner->IsFreelyFloating())
        x += SwayX(float(g_ActRoom->GetTime()));
    return x;
}

float CGrRepresentation::GetAnimY() const {
    const SCellView cell = GetCellView();
    if (!owner)
        return 0;
    float y = float(owner->GetY() * cell.dY);
    if (!g_ActRoom || !g_ActRoom->InGameMode())
        return y;
    const float k = GetAnimK();
    switch (animState) {
        case as_moving_freely:
        case as_pushing:
        case as_falling:
        case as_pushed:
            y -= float(rules::DY(animDir)) * (1 - k) * float(cell.dY);
            break;
        // Climbing states ignore animDir here and always come from one cell height further along
        // y. With y 5, a cell height of 40 and progress 0.25 this gives 200 + 30 = 230, falling to
        // 200. The two crawl states also slide along x in GetAnimX.
        case as_jumping_up:
        case as_jumping_up_pushing:
        case as_crawl_up_freely:
        case as_crawl_up_pushing:
            y += (1 - k) * float(cell.dY);
            break;
        default:
            break;
    }
    if (owner->IsFreelyFloating())
        y += SwayY(float(g_ActRoom->GetTime()));
    return y;
}

// Old transforms are removed first, so repeated calls do not pile up and the stored indices match
// the new list. All start neutral, leaving the look unchanged until something sets them. Indices
// of transforms a plain object does not get are set to -1.
void CGrRepresentation::AddEffectTransforms() {
    if (!grElem)
        return;
    grElem->RemoveTransforms();
    if (owner && owner->IsCritter()) {
        // A snail gets a rotation in the slot where other critters have a scaling, so code using
        // flipScaleInd must check the kind of transform or critter.
        if (owner->GetCritType() == ct_snail)
            flipScaleInd = grElem->AppendTransform(new CGrTrRotation());
        else
            flipScaleInd = grElem->AppendTransform(new CGrTrScaling(1, 1));
        movTranslInd = grElem->AppendTransform(new CGrTrTranslation(0, 0));
        blinkTransfInd = grElem->AppendTransform(new CGrTrColorMultiply(1, 1, 1, 1));
    } else {
        flipScaleInd = -1;
        movTranslInd = grElem->AppendTransform(new CGrTrTranslation(0, 0));
        blinkTransfInd = -1;
    }
}

// Tints the parts of a neutral-weight object by their height against the water and stops or
// restarts their animation. A negative level, a missing owner or a room showing its dummy leaves
// the tree untouched.
void CGrRepresentation::AdjustToWaterLevel() {
    if (!g_ActRoom || g_ActRoom->GetWaterLevel() < 0 || !owner || owner->GetWeight() != ow_neutral)
        return;
    const CRoomGrRepresentation* roomRepres = g_ActRoom->GetGrRepres();
    if (roomRepres && roomRepres->DmyGrRepres())
        return;
    CGrElContainer* root = grElem ? grElem->AsGrElContainer() : nullptr;
    if (!root || !owner->GetShape())
        return;
    const float level = float(g_ActRoom->GetWaterLevel());
    const float cellHeight = float(GetCellView().dY);
    const int gameTime = g_ActRoom->GetTime();
    for (int i = 0; i < root->GetElemsCount(); ++i) {
        CGrElement* child = root->GetElement(i);
        CGrTransform* first = child->GetTransform(0);
        CGrTransform* second = child->GetTransform(1);
        // Only children that begin with a translation followed by a colour multiply are handled;
        // the position comes from the first and the tint goes into the second.
        if (!first || !second || first->GetType() != grt_translation || second->GetType() != grt_color_multiply)
            continue;
        const float ty = first->GetParam(1).GetValue();
        // The child's height in cell rows: the middle of the object plus the child's own pixel
        // shift converted to cells.
        const float p = float(owner->GetY()) + float(owner->GetShape()->GetYSize()) * 0.5f + ty / cellHeight;
        // f is 1 above the level row, 0 from one row below it, and linear between. With level 6, p
        // 6.25 gives f = 0.75, and so a red factor of 1.15 and a green one of 0.85.
        float f = 0;
        if (level > p)
            f = 1;
        else if (p < level + 1)
            f = (level + 1) - p;
        second->AsGrTrColorMultiply()->SetColor(1 + 0.2f * f, 1 - 0.2f * f, 1, 1);
        CGrElSpriteSet* set = child->AsGrElSpriteSet();
        CAnimator* animator = set ? set->GetAnimator() : nullptr;
        if (!animator)
            continue;
        // The period itself records which side of the limit the child was on, so repeated calls
        // change it only on a crossing. At f = 0.75 a running animator is set to period 0; at f =
        // 0.5 one with period 0 is given a new period.
        if (f > 0.5f && animator->GetPeriod() > 0) {
            animator->ChangePeriod(0.0f, gameTime);
        } else if (f <= 0.5f && animator->GetPeriod() == 0.0f) {
            // Two random parts are added to 100, so children restarted together get differing
            // periods, with values near 200 the likeliest.
            const int a = int(100 * Sexy::RandomUnit());
            const int b = int(100 * Sexy::RandomUnit());
            animator->ChangePeriod(float(100 + a + b), gameTime);
        }
    }
}

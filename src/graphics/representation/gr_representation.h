// The drawable side of one room object: its element tree and the state of its current animation.
//
// The room model reads and writes the animation fields directly. The tree is built by the default
// builders (a star, a dummy, a critter or a generated tree), read from a keyed block or a saved
// state, and finished by one completion step (effect transforms, danger glow, floating pulse).
// Critter trees are retuned for every animation state by the built-in critter builders
// (graphics/critters/).
#pragma once

#include <cstdint>
#include <string>

#include "data/color.h"

class CDataStream;
class CGrElement;
class CGrElContainer;
class CGrElSpriteSet;
class CGrTransform;
class CRoomObject;
class CCritter;
struct SBeamEmitor;

enum EAnimState {
    as_none = 0,
    as_init = 1,
    as_turning = 2,
    as_moving_freely = 3,
    as_pushing = 4,
    as_falling = 5,
    as_pushed = 6,
    as_jumping_up = 7,
    as_jumping_up_pushing = 8,
    as_jumping_side = 9,
    as_jumping_side_pushing = 10,
    as_jumping_off = 11,
    as_jumping_off_pushing = 12,
    as_jumping_down = 13,
    as_rotating_inner = 14,
    as_rotating_outer = 15,
    as_dying = 16,
    as_dead = 17,
    as_crawl_up_freely = 18,
    as_crawl_up_pushing = 19,
    as_crawl_up_pushing_up = 20,
    as_crawl_up_pushing_side = 21,
    // 22 has no name; plain objects slide in it as in the movement states.
    as_slide_unnamed = 22,
    as_activated = 23,
    as_deactivated = 24,
    as_turning_to_player = 25,
    as_looking_at_player = 26,
    as_turning_from_player = 27,
    as_turning_to_bg = 28,
    as_looking_at_bg = 29,
    as_turning_from_bg = 30,
};

enum EFaceState { fcs_none = 0, fcs_talk = 1 };

class CGrRepresentation {
public:
    // A fresh representation without an element tree.
    explicit CGrRepresentation(CRoomObject* owner);
    // A copy for another owner; while a history copy is made, the trees are not copied.
    CGrRepresentation(const CGrRepresentation& other, CRoomObject* owner);
    // Reads the keyed block whose header the caller has just read.
    CGrRepresentation(CDataStream& s, CRoomObject* owner);
    virtual ~CGrRepresentation();
    CGrRepresentation(const CGrRepresentation&) = delete;
    CGrRepresentation& operator=(const CGrRepresentation&) = delete;

    void Init();
    // Keyed block "CGrRepresentation" under the given key.
    void Save(CDataStream& s, const std::string& key);
    virtual void SaveContents(CDataStream& s);
    void Load(CDataStream& s);
    // Whether the root (or the real root kept aside while a dummy is shown) must be written.
    bool MustBeSaved() const;
    // Unkeyed state form; ReadState is false when an image of the stored tree was missing.
    void WriteState(CDataStream& s, int flag);
    bool ReadState(CDataStream& s);
    // Drops the element tree (after a failed read or a missing image).
    void ResetGrElem();
    bool IsCompatible(const CGrRepresentation& other) const;
    // The element at a path of child indices; the root itself when it is no container.
    CGrElement* FindElement(std::string path);
    // Takes ownership: an empty path makes the element the root. -1 (the element stays with the
    // caller) when the path leads to no container.
    int AddElement(CGrElement* element, std::string parentPath);

    // Rebuilds the tree for the owner's current look at the room time.
    void Rebuild();
    void RebuildAt(bool dummy, int time);
    // Runs the construction commands below a container of this tree again; a root keeps its glow.
    void RebuildGeneratedElements(CGrElContainer& container);
    void BuildDefaultTree(bool dummy, int time);
    void BuildSeastarTree();
    void BuildDummyTree();
    void BuildGeneratedTree();
    void BuildCritterTree(int critType, int time);
    void CompleteTree();
    void AddEffectTransforms();
    void AdjustToWaterLevel();
    void UpdateDangerGlow();

    // Progress 0..1 of the current state and the animated pixel position of the top-left corner.
    float GetAnimK() const;
    float GetAnimX() const;
    float GetAnimY() const;

    void StartAnimStateDir(int state, int dir, int duration, int startTime);
    void StartAnimState(int state, int duration, int startTime);
    void SetFaceState(int state);
    int GetFaceState() const { return faceState; }
    // The root element, null when none.
    CGrElement* GetGrElem() const { return grElem; }
    // The resting pose of a freshly built critter tree: a fish's flip, a snail's rotation and body.
    void InitCritterPose();
    // Retunes a critter's tree for a state (the per-kind tables) and its face.
    void BuildCritterState(int state, int dir, int duration, int startTime);
    void BuildCritterFaces();

    // Dummy display and the dummy overlay fades.
    void UseDmy(int time);
    void RestoreFromDmy(int time);
    void PrepareDmyOverlay();
    void FadeInDmy(int period);
    void FadeOutDmy(int period);

    void Draw(bool inGameMode, int layer, int time);
    // Redraws the reflection of a mirror object; called by Draw only.
    void DrawMirror();
    // Beams and sparks of the owner's emitters; called by Draw only.
    void DrawBeams(bool inGameMode, int time);

    // The tree parts the critter builders work on; null when the tree lacks them.
    CGrElContainer* RootContainer() const;
    CGrElContainer* BodyContainer() const;
    CGrElSpriteSet* BodySet() const;
    CGrTransform* RootTransform(int index) const;
    CGrTransform* GlowTransform() const;

    CRoomObject* owner = nullptr;
    int32_t animState = as_none;
    int32_t animStartTime = 0;
    int32_t animEndTime = 0;
    int32_t animDir = 0;
    int32_t genSetInd = -1;
    int32_t flipScaleInd = -1;
    int32_t movTranslInd = -1;
    int32_t blinkTransfInd = -1;
    int32_t dmyBlinkInd = -1;
    CGrElement* grElem = nullptr;
    CGrElement* keptGrElem = nullptr;
    CGrElement* dmyOverlay = nullptr;
    bool hideBeams = false;
    bool shared = true;
    CColor titleColor{255, 255, 255, 255};
    int32_t faceState = fcs_none;
    int32_t bodyElemInd = -1;
    int32_t faceElemInd = -1;
    int32_t auxElemInd = -1;
    int32_t extraElemInd = -1;
    int32_t spareElemInd = -1;

private:
    void DrawSparks(SBeamEmitor& beam, int time, float endX, float endY);
    // Between UseDmy and RestoreFromDmy (the real root kept aside may be none).
    bool showingDmy = false;

    void DrawSelection();
    void DrawTestedOutline();
    void SetRoot(CGrElement* root);
    void DeleteRoot();
};

// Frees the beam and spark images (the room view, at shutdown).
void ReleaseBeamSprites();

// Whether drawing sways a freely floating object: the setting is on and nothing is being replayed.
bool SwayAllowed(const CRoomObject& object);

// Whether the object is a star: weight none and one cell.
bool IsStarObject(const CRoomObject& object);
// The room time of the object's room, or of the active room, or 0.
int OwnerRoomTime(const CRoomObject* owner);

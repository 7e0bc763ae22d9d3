// The drawable side of one room object: its element tree and the state of its current animation.
// The room model reads and writes the animation fields directly; building, loading, drawing and the
// animation-state dispatch live with the graphics code.
#pragma once

#include <cstdint>
#include <string>

#include "data/color.h"

class CDataStream;
class CGrElement;
class CRoomObject;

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

    // Keyed block "CGrRepresentation" under the given key.
    void Save(CDataStream& s, const std::string& key);
    // Whether the root (or the real root kept aside while a dummy is shown) must be written.
    bool MustBeSaved() const;
    // Unkeyed state form; ReadState is false when the stored tree does not fit.
    void WriteState(CDataStream& s, int flag);
    bool ReadState(CDataStream& s);
    // Drops the element tree (after a failed read or a missing image).
    void ResetGrElem();
    // Rebuilds the tree for the owner's current look at the room time.
    void Rebuild();
    void StartAnimStateDir(int state, int dir, int duration, int time);
    void SetFaceState(int state);
    // Sways a neutral object at the water surface.
    void AdjustToWaterLevel();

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
};

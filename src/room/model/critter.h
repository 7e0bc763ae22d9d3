// The room objects the player controls: fish, crabs, snails, a seahorse, a sea turtle and others.
#pragma once

#include "room/model/room_object.h"

// Adds to a room object the state of a creature the player can steer: its kind and class, two
// directions, a dead flag and a requested movement direction. AsCritter returns the object itself,
// which lets CRoom reach these fields from its list of plain room objects. What a critter may do
// is worked out from its kind and class on request and not stored.
class CCritter : public CRoomObject {
public:
    CCritter(ECritterType type, CRoom* room);
    CCritter(CDataStream& s, CRoom* room);
    CCritter(const CCritter& other, CRoom* room);
    ~CCritter() override = default;

    bool IsLiveCritter() const override { return !dead; }
    int GetCritType() const override { return critType; }
    int GetCritClass() const override { return critClass; }
    CCritter* AsCritter() override { return this; }
    bool CanLeaveWater() const override;
    bool IsNotFishOrSnake() const override { return critClass != cc_fish && critClass != cc_snake; }
    void SaveState(CDataStream& s, int flag) override;
    void LoadState(CDataStream& s) override;
    void Load(CDataStream& s) override;
    void SaveToStream(CDataStream& s, const std::string& name) override;
    bool ExportBinary(std::ostream& out) override;
    void Save(CDataStream& s) override;

    // Resets the critter's own fields; returns 0 as scripts expect.
    int Init();

    void SetCritType(int t) { critType = t; }
    void SetCritClass(int c) { critClass = c; }
    void SetLookDir(int d) { lookDir = d; }
    int GetLookDir() const { return lookDir; }
    void SetStickDir(int d) { stickDir = d; }
    int GetStickDir() const { return stickDir; }
    void SetDead(bool d) { dead = d; }
    bool IsDead() const { return dead; }
    bool IsAlive() const { return !dead; }
    void SetReqMovementDirection(int d) { reqMovementDirection = d; }
    int GetReqMovementDirection() const { return reqMovementDirection; }
    bool CanPushHeavyItems() const;
    bool CanPushNormalItems() const { return critType != ct_seahorse; }
    int GetStrength() const;
    bool CanCatchItems() const;
    bool IsDisabled() const;
    void SetDisabled(bool disabled);

    int32_t critType = ct_undef;
    int32_t critClass = cc_undef;
    // Index in CRoom::critters, written by RebuildCritterList; -1 until then, and a kind which
    // that list leaves out is never given one there. The move record builds its characters from
    // it: critter 2 with direction 1 gives 33 + 5 x 2 + 1 = 44.
    int32_t critterNumber = -1;
    int32_t lookDir = dir_left;
    int32_t stickDir = dir_down;
    bool dead = false;
    int32_t reqMovementDirection = dir_none;
};

/*
 * Adds to a room object what makes it a critter: kind, class, two directions and whether it is
 * dead. Its abilities are worked out from kind and class on each call and are not stored. There
 * are three output forms: keyed text for the full object, unkeyed values for the changing state,
 * and a binary export. Each puts the base object's part first.
 */
#include "room/model/critter.h"

#include "app/game_interface.h"
#include "data/data_stream.h"
#include "room/model/binary_out.h"

namespace {

// The critter kinds that push heavy items and have the strength 4.
bool IsStrongType(int critType) {
    return critType == ct_big_fish || critType == ct_sea_turtle || critType == ct_big_crab || critType == ct_snail;
}

}  // namespace

CCritter::CCritter(ECritterType kind, CRoom* owner) : CRoomObject(owner), critType(kind) {
    type = rot_critter;
}

CCritter::CCritter(CDataStream& s, CRoom* owner) : CRoomObject(owner) {
    type = rot_critter;
    Load(s);
}

CCritter::CCritter(const CCritter& other, CRoom* owner)
    : CRoomObject(other, owner),
      critType(other.critType),
      critClass(other.critClass),
      critterNumber(other.critterNumber),
      lookDir(other.lookDir),
      stickDir(other.stickDir),
      dead(other.dead) {}

// Resets the state but keeps critType and critClass. The number -1 is below the range the session
// recorder accepts.
int CCritter::Init() {
    type = rot_critter;
    lookDir = dir_left;
    stickDir = dir_down;
    reqMovementDirection = dir_none;
    dead = false;
    critterNumber = -1;
    return 0;
}

bool CCritter::CanLeaveWater() const {
    // The sea turtle is recognised by its kind, so it may leave the water even with the class
    // cc_fish.
    return critClass != cc_fish || critType == ct_sea_turtle;
}

bool CCritter::CanPushHeavyItems() const {
    return IsStrongType(critType);
}

int CCritter::GetStrength() const {
    if (IsStrongType(critType))
        return 4;
    // Three strengths exist: 4 for the strong kinds, 1 for the seahorse and 3 for the rest.
    return critType == ct_seahorse ? 1 : 3;
}

bool CCritter::CanCatchItems() const {
    return critType == ct_sea_turtle || critClass == cc_crab || critClass == cc_snail;
}

// The flag is kept by the game interface under the object's index. Without an interface no critter
// counts as disabled, and SetDisabled has no effect.
bool CCritter::IsDisabled() const {
    return g_GameInterface && g_GameInterface->IsCritterDisabled(index);
}

void CCritter::SetDisabled(bool disabled) {
    if (g_GameInterface)
        g_GameInterface->SetCritterDisabled(index, disabled);
}

// The values carry no keys, so LoadState must read them in exactly this order. Kind and class are
// not among them: the state has to be loaded into a critter that already has both.
void CCritter::SaveState(CDataStream& s, int flag) {
    CRoomObject::SaveState(s, flag);
    s.WriteInt(lookDir);
    s.WriteInt(stickDir);
    s.WriteBool(dead);
}

void CCritter::LoadState(CDataStream& s) {
    CRoomObject::LoadState(s);
    lookDir = ValidDirection(s.ReadInt());
    stickDir = ValidDirection(s.ReadInt());
    dead = s.ReadBool();
}

void CCritter::Load(CDataStream& s) {
    CRoomObject::Load(s);
    // Critter representations are built from their kind; the base reader made a fresh one.
    std::string itemType, key, value;
    // Reads the critter's own items, which SaveToStream writes behind the divider after those of
    // the base object.
    while (s.ReadItem(itemType, key, value)) {
        if (itemType.starts_with('E')) {
            if (key == "critType")
                critType = StrToCritterType(value);
            else if (key == "critClass")
                critClass = StrToCritterClass(value);
            else if (key == "lookDir")
                lookDir = ValidDirection(StrToDirection(value));
            else if (key == "stickDir")
                stickDir = ValidDirection(StrToDirection(value));
        } else if (itemType.starts_with('b')) {
            if (key == "dead")
                dead = s.ParseBool(value);
            else if (key == "active")
                s.ParseBool(value);  // an old flag, read and dropped
        }
    }
    type = rot_critter;
    // Tested after the loop, when the class is known. The lock is only ever set here, so a snake
    // keeps what the base reader left.
    if (critClass != cc_snake)
        lockedShape = true;
}

// Writes the critter's own part alone; SaveToStream adds the block and the base part around it.
void CCritter::Save(CDataStream& s) {
    s.WriteComment("saving CCritter contents");
    s.WriteCritterType("critType", ECritterType(critType));
    s.WriteCritterClass("critClass", ECritterClass(critClass));
    s.WriteDirection("lookDir", EDirection(lookDir));
    s.WriteDirection("stickDir", EDirection(stickDir));
    s.WriteBool("dead", dead);
}

void CCritter::SaveToStream(CDataStream& s, const std::string& blockName) {
    s.BeginBlock("CCritter", blockName);
    CRoomObject::Save(s);
    s.WriteInheritanceDivider();
    Save(s);
    s.EndBlock();
}

bool CCritter::ExportBinary(std::ostream& out) {
    // The base record comes first, then 17 bytes: four integers and one byte for the dead flag.
    CRoomObject::ExportBinary(out);
    binary::WriteI32(out, critType);
    binary::WriteI32(out, critClass);
    binary::WriteI32(out, lookDir);
    binary::WriteI32(out, stickDir);
    binary::WriteU8(out, dead ? 1 : 0);
    return true;
}

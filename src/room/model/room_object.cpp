// Room objects: lifetime, the keyed text form, the bare state form and the export record.
#include "room/model/room_object.h"

#include "data/data_stream.h"
#include "framework/random.h"
#include "graphics/load_flags.h"
#include "graphics/representation/gr_representation.h"
#include "room/model/binary_out.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

// Object states older than this carry the object's shape before its weight.
constexpr float kFirstStateWithoutShape = 0.07f;

// A seed for the generated graphics of a floating object, made on its first save: 31 random bits
// scaled into [0, 1) and spread over the positive int32 range.
int32_t MakeRandSeed() {
    return int32_t(Sexy::RandomUnit() * 2147483647.0);
}

}  // namespace

CRoomObject::CRoomObject(CRoom* owner) : room(owner) {
    SetDefaults();
    NewGrRepres();
}

CRoomObject::CRoomObject(CDataStream& s, CRoom* owner) : room(owner) {
    SetDefaults();
    Load(s);
}

CRoomObject::CRoomObject(const CRoomObject& other, CRoom* owner)
    : index(other.index),
      room(owner),
      shape(other.shape ? std::make_unique<CShape>(*other.shape) : nullptr),
      type(other.type),
      weight(other.weight),
      dangerous(other.dangerous),
      name(other.name),
      scriptFileName(other.scriptFileName),
      goal(other.goal),
      randSeed(other.randSeed),
      material(other.material),
      customMaterial(other.customMaterial),
      placed(other.placed),
      pos(other.pos),
      selected(other.selected),
      testedPos(other.testedPos),
      testing(other.testing),
      lockedPosition(other.lockedPosition),
      lockedShape(other.lockedShape),
      storedPos(other.storedPos),
      beams(other.beams),
      orderChain(other.orderChain),
      orderDigit(other.orderDigit),
      orderWait(other.orderWait),
      moveMark(other.moveMark),
      falling(other.falling) {
    if (other.grRepres)
        grRepres = std::make_unique<CGrRepresentation>(*other.grRepres, this);
    else
        NewGrRepres();
}

CRoomObject::~CRoomObject() = default;

std::unique_ptr<CRoomObject> CloneObject(const CRoomObject& object, CRoom* room) {
    const CCritter* critter = object.GetType() == rot_critter ? const_cast<CRoomObject&>(object).AsCritter() : nullptr;
    if (critter)
        return std::make_unique<CCritter>(*critter, room);
    return std::make_unique<CRoomObject>(object, room);
}

int ValidDirection(int dir) {
    return dir >= dir_none && dir < dir_count ? dir : dir_none;
}

void CRoomObject::Init() {
    if (room)
        room->ScrubFromGrid(this);
    SetDefaults();
    NewGrRepres();
}

void CRoomObject::SetDefaults() {
    shape.reset();
    grRepres.reset();
    type = rot_undef;
    weight = ow_undef;
    dangerous = false;
    name.clear();
    scriptFileName.clear();
    goal = false;
    randSeed = 0;
    material = ma_default;
    customMaterial.clear();
    placed = false;
    pos = SPos(0, 0);
    selected = false;
    testing = false;
    lockedPosition = false;
    lockedShape = false;
    speechSound = -1;
    moveSound = -1;
    moveSoundKind = 0;
    orderChain.clear();
    orderDigit = 1;
    orderWait = 0;
    for (int side : {hold_up, hold_down}) {
        restsOn[size_t(side)].clear();
        restsOnViaCrabs[size_t(side)].clear();
    }
}

void CRoomObject::CreateShape(int w, int h) {
    shape = std::make_unique<CShape>(w, h);
}

void CRoomObject::NewGrRepres() {
    grRepres.reset();
    grRepres = std::make_unique<CGrRepresentation>(this);
}

void CRoomObject::Save(CDataStream& s) {
    s.WriteComment("saving CRoomObject contents");
    if (!shape)
        shape = std::make_unique<CShape>(0, 0);
    shape->SaveToStream(s, "shape");
    s.WriteRoomObjectType("type", ERoomObjectType(type));
    s.WriteObjectWeight("weight", EObjectWeight(weight));
    s.WriteString("scriptFileName", scriptFileName);
    s.WriteString("name", name);
    s.WriteBool("placed", placed);
    s.WriteSPos("pos", pos);
    if (dangerous)
        s.WriteBool("dangerous", true);
    s.WriteBool("selected", selected);
    s.WriteBool("lockedPosition", lockedPosition);
    s.WriteBool("lockedShape", lockedShape);
    for (const SBeamEmitor& beam : beams)
        beam.Save(s);
    if (type != rot_critter && grRepres && grRepres->MustBeSaved())
        grRepres->Save(s, "grRepres");
    if (randSeed == 0 && weight == ow_floating)
        randSeed = MakeRandSeed();
    if (goal)
        s.WriteBool("goal", true);
    if (randSeed != 0)
        s.WriteLint("randSeed", uint32_t(randSeed));
    if (material != ma_default)
        s.WriteMaterial("material", EMaterial(material));
    if (material == ma_custom && !customMaterial.empty())
        s.WriteString("customMaterial", customMaterial);
}

void CRoomObject::SaveToStream(CDataStream& s, const std::string& blockName) {
    s.BeginBlock("CRoomObject", blockName);
    Save(s);
    s.EndBlock();
}

void CRoomObject::ReadItems(CDataStream& s) {
    std::string itemType, key, value;
    while (s.ReadItem(itemType, key, value)) {
        switch (itemType.empty() ? '\0' : itemType[0]) {
            case 'C':
                if (key == "shape") {
                    shape = std::make_unique<CShape>(s);
                } else if (key == "grRepres") {
                    g_ImageLoadFailed = false;
                    grRepres = std::make_unique<CGrRepresentation>(s, this);
                    if (g_ImageLoadFailed) {
                        g_ImageLoadFailed = false;
                        grRepres->ResetGrElem();
                    }
                    // Critter representations are built from their kind, never read.
                    if (type == rot_critter)
                        grRepres.reset();
                }
                break;
            case 'E':
                if (key == "type")
                    type = StrToRoomObjectType(value);
                else if (key == "weight")
                    weight = StrToObjectWeight(value);
                else if (key == "material")
                    material = StrToMaterial(value);
                break;
            case 'S':
                if (key == "pos") {
                    pos = s.ParseSPos(value);
                } else if (key == "beam") {
                    SBeamEmitor beam;
                    beam.Load(s);
                    beams.push_back(beam);
                }
                break;
            case 'b':
                if (key == "placed")
                    placed = s.ParseBool(value);
                else if (key == "dangerous")
                    dangerous = s.ParseBool(value);
                else if (key == "selected")
                    selected = s.ParseBool(value);
                else if (key == "lockedPosition")
                    lockedPosition = s.ParseBool(value);
                else if (key == "lockedShape")
                    lockedShape = s.ParseBool(value);
                else if (key == "goal")
                    goal = s.ParseBool(value);
                break;
            case 'i':
                // Read, but the room gives every object its position in the list as its index.
                if (key == "index")
                    index = s.ParseInt(value);
                break;
            case 'l':
                if (key == "randSeed")
                    randSeed = int32_t(s.ParseLint(value));
                break;
            case 's':
                if (key == "scriptFileName")
                    scriptFileName = s.ParseString(value);
                else if (key == "name")
                    name = s.ParseString(value);
                else if (key == "customMaterial")
                    customMaterial = s.ParseString(value);
                break;
            default:
                break;
        }
    }
}

void CRoomObject::Load(CDataStream& s) {
    shape.reset();
    grRepres.reset();
    beams.clear();
    ReadItems(s);
    if (type == rot_wall)
        lockedPosition = true;
    if (!grRepres)
        NewGrRepres();
}

void CRoomObject::SaveState(CDataStream& s, int flag) {
    s.WriteInt(weight);
    s.WriteBool(placed);
    s.WriteSPos(pos);
    s.WriteBool(selected);
    grRepres->WriteState(s, flag);
}

void CRoomObject::LoadState(CDataStream& s) {
    if (s.version < kFirstStateWithoutShape) {
        if (!shape)
            shape = std::make_unique<CShape>(0, 0);
        shape->ReadOldState(s);
    }
    weight = s.ReadInt();
    placed = s.ReadBool();
    pos = s.ReadSPos();
    selected = s.ReadBool();
    if (!grRepres->ReadState(s))
        grRepres->ResetGrElem();
}

bool CRoomObject::ExportBinary(std::ostream& out) {
    const CShape empty(0, 0);
    const CShape& cells = shape ? *shape : empty;
    binary::WriteI32(out, type);
    cells.ExportBinary(out);
    binary::WriteI32(out, weight);
    binary::WriteCString(out, name);
    binary::WriteI32(out, pos.x);
    binary::WriteI32(out, pos.y);
    binary::WriteU8(out, dangerous ? 1 : 0);
    binary::WriteU8(out, goal ? 1 : 0);
    binary::WriteI32(out, int32_t(beams.size()));
    for (const SBeamEmitor& beam : beams)
        beam.ExportBinary(out);
    binary::WriteU8(out, 0);
    return true;
}

// The room's keyed text form and its binary export record.
#include <algorithm>

#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/binary_out.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/selection.h"

namespace {

struct SExportSize {
    int32_t xSize, ySize;
    uint8_t code;
};
// The room sizes the editor exports, with their size codes.
constexpr SExportSize kExportSizes[] = {{21, 16, 0}, {25, 19, 1}, {32, 24, 2}};

}  // namespace

void CRoom::SaveToStream(CDataStream& s, const std::string& blockName) {
    s.BeginBlock("CRoom", blockName);
    Save(s);
    s.EndBlock();
}

void CRoom::Save(CDataStream& s) {
    s.WriteInt("xSize", xSize);
    s.WriteInt("ySize", ySize);
    if (!scriptName.empty())
        s.WriteString("scriptName", scriptName);
    if (gameTime != 0)
        s.WriteInt("gameTime", gameTime);
    if (waterLevel != -1)
        s.WriteInt("waterLevel", waterLevel);
    if (roomSound && !roomSound->dlgFileName.empty())
        s.WriteString("dlgFileName", roomSound->dlgFileName);
    if (!musicFileName.empty())
        s.WriteString("musicFileName", musicFileName);
    if (!imgBehindInterface.empty())
        s.WriteString("imgBehindInterface", imgBehindInterface);
    if (autoEnterNextRoom)
        s.WriteBool("autoEnterNextRoom", true);
    InitGrRepres(kDefaultCellSize, kDefaultCellSize);
    grRepres->SaveToStream(s, "grRepres");
    if (!successVideo.empty())
        s.WriteString("successVideo", successVideo);
    for (const auto& object : objects)
        object->SaveToStream(s, "");
    s.WriteInt("activeCritter", IndexOfObject(activeCritter));
    for (const auto& selection : selections)
        selection->Save(s);
    if (goal != rgt_standard)
        s.WriteRmGoalType("goal", ERmGoalType(goal));
    if (maxMoves != 0)
        s.WriteInt("maxMoves", maxMoves);
}

void CRoom::ReadObjectList(CDataStream& s, bool& overfull) {
    std::string type, key, value;
    while (s.ReadItem(type, key, value))
        if (type == "CRoomObject" || type == "CCritter")
            ReadObject(s, type, overfull);
}

void CRoom::ReadObject(CDataStream& s, const std::string& type, bool& overfull) {
    // Past the limit the blocks are only skipped: the room is refused, and the file's length
    // must not decide how much is built before that.
    if (GetObjectsCount() >= kMaxObjects) {
        overfull = true;
        s.SkipBlock();
        return;
    }
    // Whatever index the block stored, the object's index is its position.
    if (type == "CCritter")
        AddObject(std::make_unique<CCritter>(s, this));
    else
        AddObject(std::make_unique<CRoomObject>(s, this));
}

void CRoom::Load(CDataStream& s) {
    grid.clear();
    critters.clear();
    activeCritter = prevCritterA = prevCritterB = nullptr;
    motionObject = nullptr;
    objects.clear();
    int activeIndex = -1;
    bool overfull = false;

    std::string type, key, value;
    while (s.ReadItem(type, key, value)) {
        switch (type.empty() ? '\0' : type[0]) {
            case 's':
                if (key == "scriptName") {
                    scriptName = s.ParseString(value);
                } else if (key == "musicFileName") {
                    musicFileName = s.ParseString(value);
                } else if (key == "imgBehindInterface") {
                    imgBehindInterface = s.ParseString(value);
                } else if (key == "successVideo") {
                    successVideo = s.ParseString(value);
                } else if (key == "dlgFileName") {
                    const std::string dialogs = s.ParseString(value);
                    if (!dialogs.empty()) {
                        roomSound->dlgFileName = dialogs;
                        roomSound->LoadDialogFile(dialogs, true);
                    }
                }
                break;
            case 'b':
                if (key == "autoEnterNextRoom")
                    autoEnterNextRoom = s.ParseBool(value);
                break;
            case 'i':
                if (key == "xSize")
                    xSize = s.ParseInt(value);
                else if (key == "ySize")
                    ySize = s.ParseInt(value);
                else if (key == "waterLevel")
                    waterLevel = s.ParseInt(value);
                else if (key == "gameTime")
                    gameTime = s.ParseInt(value);
                else if (key == "maxMoves")
                    maxMoves = s.ParseInt(value);
                else if (key == "activeCritter")
                    activeIndex = s.ParseInt(value);
                break;
            case 'E':
                if (key == "goal")
                    goal = StrToRmGoalType(value);
                break;
            case 'C':
                if (key == "grRepres")
                    grRepres = std::make_unique<CRoomGrRepresentation>(s, this);
                else if (key == "objects")
                    ReadObjectList(s, overfull);
                else if (type == "CRoomObject" || type == "CCritter")
                    ReadObject(s, type, overfull);
                else if (type == "CSelection")
                    AddSelection(std::make_unique<CSelection>(s));
                break;
            default:
                break;
        }
    }

    // A room of no valid size, or of too many objects, is no room: it keeps nothing, and the
    // loaders refuse it.
    if (overfull || !HasValidSize()) {
        objects.clear();
        selections.clear();
        xSize = ySize = 0;
        AllocateGrid();
        return;
    }
    if (CRoomObject* object = GetObject(activeIndex))
        activeCritter = object->AsCritter();
    roomSound->LoadGenericDialogs();
    AllocateGrid();
    PutPlacedObjectsIntoGrid();
    UpdateBeams(false);
    RebuildCritterList();
    for (const auto& object : objects)
        if (object->IsPlaced())
            object->floatGroup = -1;
    gameTimeF = float(gameTime);
}

bool CRoom::Export(std::ostream& out) {
    const auto size = std::find_if(std::begin(kExportSizes), std::end(kExportSizes),
                                   [&](const SExportSize& e) { return e.xSize == xSize && e.ySize == ySize; });
    if (size == std::end(kExportSizes))
        return false;
    binary::WriteU8(out, size->code);
    binary::WriteI32(out, waterLevel);
    binary::WriteI32(out, goal);
    binary::WriteI32(out, maxMoves);
    binary::WriteI32(out, GetObjectsCount());
    for (const auto& object : objects)
        object->ExportBinary(out);
    int active = IndexOfObject(activeCritter);
    if (active < 0) {
        const auto chosen = std::find_if(critters.begin(), critters.end(), [](CCritter* c) {
            return c->IsLiveCritter() && c->IsPlaced() && c->IsSelected();
        });
        if (chosen != critters.end())
            active = (*chosen)->GetId();
    }
    binary::WriteI32(out, active);
    binary::WriteI32(out, GetSelectionsCount());
    for (const auto& selection : selections)
        selection->ExportBinary(out);
    return true;
}

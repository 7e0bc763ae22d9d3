// The dynamic state of a room: what changes in play, written against a room and read back into a
// copy of the same room. Snapshots of the history and saved-position files share the layout:
// game time, the scripts' state, the current dialogue, the objects' states, the active critter and
// the counters.
#include <memory>

#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace {

// The script state is two raw blocks and a text; a room without a script host writes them empty
// so that the layout stays the same. A block's count runs on into the digits after it, so a line
// end keeps the two empty counts apart ("0\n0"); the reader skips it before the second count.
bool WriteScriptState(CDataStream& s) {
    if (g_ScriptHost)
        return g_ScriptHost->SaveScriptState(&s);
    s.WriteBlock(nullptr, 0);
    s.WriteString("");
    s.WriteBlock(nullptr, 0);
    s.WriteString("");
    return true;
}

void ReadScriptState(CDataStream& s) {
    if (g_ScriptHost) {
        g_ScriptHost->LoadScriptState(&s, true);
        return;
    }
    for (int block = 0; block < 2; ++block) {
        void* data = nullptr;
        int32_t size = 0;
        s.ReadBlock(data, size);
        delete[] static_cast<char*>(data);
    }
    s.ReadString();
}

// Skips a raw block; false when it is damaged.
bool SkipBlock(CDataStream& s) {
    void* data = nullptr;
    int32_t size = 0;
    s.ReadBlock(data, size);
    const bool whole = data != nullptr;
    delete[] static_cast<char*>(data);
    return whole;
}

}  // namespace

bool CRoom::SaveState(CDataStream& s, int objectFlag) {
    s.WriteInt(gameTime);
    const bool scriptsWhole = WriteScriptState(s);
    if (roomSound)
        roomSound->SaveState(s);
    else
        s.WriteString("");  // no dialogue
    s.WriteInt(GetObjectsCount());
    for (const auto& object : objects)
        object->SaveState(s, objectFlag);
    s.WriteInt(IndexOfObject(activeCritter));
    s.WriteInt(collectedStars);
    s.WriteInt(solvedTime);
    s.WriteInt(lostTime);
    s.WriteBool(controlDisabled);
    s.WriteBool(endDisabled);
    s.WriteInt(moves);
    s.WriteString(movesRecord);
    return scriptsWhole;
}

void CRoom::LoadState(CDataStream& s) {
    gameTime = s.ReadInt();
    ReadScriptState(s);
    if (roomSound)
        roomSound->LoadState(s);
    else
        s.ReadString();
    const int count = s.ReadInt();
    for (int i = 0; i < count && i < GetObjectsCount(); ++i)
        objects[size_t(i)]->LoadState(s);
    const int active = s.ReadInt();
    CRoomObject* activeObject = GetObject(active);
    activeCritter = activeObject ? activeObject->AsCritter() : nullptr;
    collectedStars = s.ReadInt();
    solvedTime = s.ReadInt();
    lostTime = s.ReadInt();
    controlDisabled = s.ReadBool();
    endDisabled = s.ReadBool();
    moves = s.ReadInt();
    movesRecord = s.ReadString();
    AllocateGrid();
    PutPlacedObjectsIntoGrid();
    UpdateBeams(false);
    // A restored state always leaves the player in control.
    controlDisabled = false;
    gameTimeF = float(gameTime);
}

bool CRoom::StateFits(const CStrDataStream& state) const {
    // The whole layout is read from a private copy of the text into a copy of this room that has
    // no scripts and no element trees, so that nothing outside changes.
    CStrDataStream probe;
    probe.version = state.version;
    probe.SetText(std::string(state.UnreadText()));
    auto more = [&probe] { return !probe.AtEnd(); };

    if (!more())
        return false;
    probe.ReadInt();
    if (!more() || !SkipBlock(probe) || !more() || !SkipBlock(probe) || !more())
        return false;
    probe.ReadString();  // the scripts' text
    if (!more())
        return false;
    probe.ReadString();  // the current dialogue
    if (!more() || probe.ReadInt() != GetObjectsCount())
        return false;

    // Each object's state is read into a copy of the object (copies of objects, unlike copies of
    // rooms, do not count in the history's live rooms).
    const bool copying = g_RoomCopyInProgress;
    g_RoomCopyInProgress = true;
    bool whole = true;
    for (const auto& object : objects) {
        if (!more()) {
            whole = false;
            break;
        }
        CloneObject(*object, const_cast<CRoom*>(this))->LoadState(probe);
    }
    g_RoomCopyInProgress = copying;
    if (!whole)
        return false;
    // The active critter, stars, solved and lost times, the two flags, the moves and their record.
    for (int value = 0; value < 4; ++value) {
        if (!more())
            return false;
        probe.ReadInt();
    }
    for (int flag = 0; flag < 2; ++flag) {
        if (!more())
            return false;
        probe.ReadBool();
    }
    if (!more())
        return false;
    probe.ReadInt();
    if (!more())
        return false;
    probe.ReadString();
    return probe.AtEnd();
}

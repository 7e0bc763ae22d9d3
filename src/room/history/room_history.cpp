#include "room/history/room_history.h"

#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/data_stream.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "menus/profile/profile.h"
#include "platform/never_destroyed.h"
#include "room/active_room.h"
#include "room/history/session_hooks.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/rules/script_events.h"
#include "scripting/script_host.h"

bool g_RoomCopyInProgress = false;
// Its rooms reach the caches and the script host when deleted: the end of the process leaves it alone.
platform::NeverDestroyed<CRoomHistory> g_RoomHistoryOwner;
CRoomHistory& g_RoomHistory = g_RoomHistoryOwner.value;

namespace {

// Volume categories of the sounds that an undo step or a position load fades out.
constexpr int kStoppedCategories[] = {kSoundCategoryEffects, kSoundCategorySpeech};

// The room state of the active room in a fresh snapshot stream.
std::unique_ptr<CStrDataStream> TakeState(CRoom& room) {
    auto state = std::make_unique<CStrDataStream>();
    state->version = g_DataFileVersion;
    room.SaveState(*state, 1);
    return state;
}

// The room rebuilt from the base and a state, with its scripts loaded.
std::unique_ptr<CRoom> RebuildRoom(const CRoom& base, CStrDataStream& state) {
    auto room = std::make_unique<CRoom>(base);
    room->LoadScripts();
    room->LoadState(state);
    return room;
}

void StopStepSounds(bool stopKeptSounds) {
    if (!g_SoundSystem)
        return;
    for (int category : kStoppedCategories)
        g_SoundSystem->StopCategory(category, stopKeptSounds, kRoomSoundFadeMs);
}

// The scripts' own state, saved aside while the room is replaced and merged back afterwards.
struct SScriptStateAside {
    CStrDataStream managers;

    void Save() {
        if (!g_ScriptHost)
            return;
        managers.version = g_DataFileVersion;
        g_ScriptHost->SaveScriptState(&managers);
        SaveScriptSnapshot();
    }
    void Restore(int gameTime) {
        if (!g_ScriptHost)
            return;
        LoadScriptSnapshot();
        g_ScriptHost->MergeScriptState(&managers, uint32_t(gameTime));
    }
};

// Makes the rebuilt room active: the old one goes, the new one plays on from the restored state.
void ActivateRestoredRoom(std::unique_ptr<CRoom> room, bool stopKeptSounds) {
    g_ActRoom = std::move(room);
    g_ActRoom->EnterGameMode(true, true, true, false);
    if (CRoomSound* sound = g_ActRoom->GetRoomSound())
        sound->StopDlg(stopKeptSounds, true);
}

// After a step: events on unless a session is replayed, and no object is left talking.
void FinishStep() {
    if (g_ScriptHost)
        g_ScriptHost->SetEventsEnabled(!IsReplayingSession());
    if (!g_ActRoom)
        return;
    for (int i = 0; i < g_ActRoom->GetObjectsCount(); ++i) {
        // Every object hears its talk end after a step, so that no talk waits for it.
        if (g_ScriptHost)
            g_ScriptHost->RaiseScriptEvent(se_talk_end, {double(i)});
        if (CRoomObject* object = g_ActRoom->GetObject(i))
            object->speechSound = -1;
    }
}

}  // namespace

CRoomHistory::~CRoomHistory() {
    Shutdown();
}

void CRoomHistory::Shutdown() {
    Clear();
    initialRoom.reset();
}

void CRoomHistory::ReleaseRoom() {
    --liveRooms;
    if (liveRooms == 1 && initialRoom) {
        initialRoom.reset();
        if (g_SpriteCache)
            g_SpriteCache->PurgeGroup(sg_room);
        if (g_SpriteSetCache)
            g_SpriteSetCache->PurgeUnused();
    }
}

void CRoomHistory::SetInitial() {
    initialRoom.reset();
    Clear();
    if (!g_ActRoom)
        return;
    g_RoomCopyInProgress = true;
    initialRoom = std::make_unique<CRoom>(*g_ActRoom);
    g_RoomCopyInProgress = false;
}

void CRoomHistory::KeepInitialCurrent() {
    if (!initialRoom || !g_ActRoom || initialRoom->GetFileName() != g_ActRoom->GetFileName())
        SetInitial();
}

void CRoomHistory::Clear() {
    snapshots.clear();
    position = 0;
}

int CRoomHistory::DropNewest() {
    if (!snapshots.empty())
        snapshots.pop_front();
    if (position > 0)
        --position;
    return position;
}

void CRoomHistory::Snapshot() {
    if (!g_ActRoom)
        return;
    KeepInitialCurrent();
    const size_t undone = std::min(size_t(position), snapshots.size());
    snapshots.erase(snapshots.begin(), snapshots.begin() + std::ptrdiff_t(undone));
    position = 0;
    snapshots.push_front(TakeState(*g_ActRoom));
    if (int(snapshots.size()) > kMaxSnapshots)
        Thin();
}

void CRoomHistory::Thin() {
    // Snapshots N - 2, N - 4, ..., N - 2 x 666 go (0 is the newest): the recent ones stay whole,
    // the older part keeps every other one, and the oldest stays.
    const int n = int(snapshots.size());
    std::deque<std::unique_ptr<CStrDataStream>> kept;
    for (int k = 0; k < n; ++k) {
        const int fromOldest = n - k;
        const bool dropped = fromOldest % 2 == 0 && fromOldest <= 2 * kThinnedAway;
        if (!dropped)
            kept.push_back(std::move(snapshots[size_t(k)]));
    }
    snapshots = std::move(kept);
}

bool CRoomHistory::StepBack(int steps) {
    if (!g_ActRoom)
        return false;
    KeepInitialCurrent();
    while (position < int(snapshots.size()) && steps > 0) {
        --steps;
        CStrDataStream& state = *snapshots[size_t(position)];
        state.SetText(std::string(state.GetText()));  // rewinds for reading
        // A snapshot that does not fit the initial room (scripts added or removed objects since)
        // is refused before anything changes.
        if (!initialRoom->StateFits(state))
            break;
        StopStepSounds(false);
        SScriptStateAside aside;
        aside.Save();
        CRoomSound::SaveTalkingSounds(g_ActRoom.get());
        std::unique_ptr<CRoom> room = RebuildRoom(*initialRoom, state);
        ActivateRestoredRoom(std::move(room), false);
        aside.Restore(g_ActRoom->GetTime());
        CRoomSound::RestoreTalkingSounds(g_ActRoom.get());
        state.Clear();
        g_ActRoom->SaveState(state, 1);
        FinishStep();
        ++position;
    }
    return position < int(snapshots.size());
}

void CRoomHistory::LoadSavedPosition(int index, bool fromList) {
    if (!g_ActRoom || !g_ActProfile)
        return;
    CRoomStats* stats = g_ActProfile->GetCurrentRoomStats();
    if (fromList ? !stats || index < 0 || index >= stats->GetSavedPositionCount() : index < 0)
        return;
    // The load itself can be undone.
    Snapshot();
    KeepInitialCurrent();
    StopStepSounds(true);
    SScriptStateAside aside;
    aside.Save();
    if (std::unique_ptr<CRoom> room = LoadRoomState(g_ActProfile->GetSaveFileName(index, fromList), *initialRoom)) {
        ActivateRestoredRoom(std::move(room), true);
        if (IsRecordingSession() && stats)
            RecordSessionLoadPosition(stats->GetNextSaveNumber(index));
    }
    aside.Restore(g_ActRoom->GetTime());
    FinishStep();
}

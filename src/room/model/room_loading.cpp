// The active room and the operations that replace it: room files, new rooms and saved positions.
#include "data/data_file.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/generation_scripts.h"
#include "platform/files.h"
#include "platform/never_destroyed.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_hooks.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/rules/script_events.h"
#include "scripting/script_host.h"

namespace {

platform::NeverDestroyed<std::unique_ptr<CRoom>> g_ActRoomOwner;

// The idle limit is a base plus two whole draws below a spread, so that idling critters do not
// start in step.
constexpr int32_t kIdleLimitBase = 4000;
constexpr int kIdleLimitSpread = 1000;

constexpr const char* kIdleScript = "Scripts/Rooms/Secret_scripts/idle.lua";
// The room that stands in for one that failed to load.
constexpr int kFallbackWidth = 30;
constexpr int kFallbackHeight = 20;
// Saved-position files of these data versions are read, both bounds included.
constexpr float kOldestStateVersion = 0.061203f;

// A whole number in [0, limit) from one draw of the shared generator.
int DrawBelow(int limit) {
    return int(Sexy::RandomUnit() * limit);
}

}  // namespace

std::unique_ptr<CRoom>& g_ActRoom = g_ActRoomOwner.value;

int32_t g_IdleLimit = kIdleLimitBase;

void DrawIdleLimit() {
    const int a = DrawBelow(kIdleLimitSpread);
    const int b = DrawBelow(kIdleLimitSpread);
    g_IdleLimit = kIdleLimitBase + a + b;
}

std::unique_ptr<CRoom> CreateRoomFromFile(const std::string& path) {
    CFileStrDataStream file;
    if (!file.Load(path))
        return nullptr;
    std::string type, key, value;
    file.ReadItem(type, key, value);  // the room block's header
    auto room = std::make_unique<CRoom>(file);
    if (!room->HasValidSize())
        return nullptr;
    room->SetFileName(path);
    return room;
}

bool LoadRoomFile(const std::string& path) {
    g_ActRoom.reset();
    g_ActRoom = CreateRoomFromFile(path);
    if (!g_ActRoom) {
        NewActRoom(kFallbackWidth, kFallbackHeight, kDefaultCellSize, kDefaultCellSize);
        return false;
    }
    g_ActRoom->LoadScripts();
    if (g_ScriptHost) {
        g_ScriptHost->SetEventsEnabled(!IsReplayingSession() && g_ReplayStep == -1);
        g_ScriptHost->RaiseScriptEvent(se_load, {});
    }
    g_RoomHistory.SetInitial();
    DrawIdleLimit();
    return true;
}

void NewActRoom(int xSize, int ySize, int cellWidth, int cellHeight) {
    g_ActRoom.reset();
    g_ActRoom = std::make_unique<CRoom>(xSize, ySize, cellWidth, cellHeight);
    g_ActRoom->CreateWalls(true, false);
    g_RoomHistory.SetInitial();
    g_ActRoom->LoadScripts();
    // Without a fresh limit a new room would raise the idle event at once.
    DrawIdleLimit();
}

void CRoom::LoadScripts() {
    if (!g_ScriptHost)
        return;
    g_ScriptHost->Reset();
    g_ScriptHost->LoadScript(scriptName, true);
    g_ScriptHost->LoadScript(kIdleScript, true);
    for (const auto& object : objects)
        object->InitScript();
    LoadGenerationScripts();
}

bool CRoom::SaveRoomState(const std::string& path) {
    if (fileName.empty())
        return false;
    CFileStrDataStream file;
    file.version = g_DataFileVersion;
    if (!SaveState(file, 0)) {
        // The scripts ran out of memory while their state was persisted.
        platform::NoteSaveFailure(path, std::make_error_code(std::errc::not_enough_memory));
        return false;
    }
    return file.SaveVersioned(path, true);
}

std::unique_ptr<CRoom> LoadRoomState(const std::string& path, const CRoom& base) {
    CFileStrDataStream file;
    if (!file.LoadVersioned(path))
        return nullptr;
    if (!(file.version >= kOldestStateVersion && file.version <= g_DataFileVersion))
        return nullptr;
    // A file of another room, or one cut short, is refused before the scripts restart.
    if (!base.StateFits(file))
        return nullptr;
    auto room = std::make_unique<CRoom>(base);
    room->LoadScripts();
    room->LoadState(file);
    return room;
}

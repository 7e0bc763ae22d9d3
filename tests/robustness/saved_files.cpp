#include "saved_files.h"

#include <memory>
#include <optional>
#include <sstream>

#include "app/settings.h"
#include "data/data_file.h"
#include "menus/campaign_host_double.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace robustness {

namespace fs = std::filesystem;

namespace {

// Versions grow by this many bytes, so that a file cut short or mixed from two is never one whole
// version by chance.
constexpr size_t kBytesPerVersion = 6000;
// The largest version of each file is about a quarter of a megabyte.
constexpr size_t kLargeBytes = 256 * 1024;

size_t PayloadBytes(int version) {
    return version >= kLargeVersion ? kLargeBytes : size_t(version) * kBytesPerVersion;
}

// ---- a room file, as the editor saves it ----

constexpr int kRoomWidth = 32;
constexpr int kRoomHeight = 24;
constexpr int kCellSize = 30;
constexpr int kItemWeight = 1;
constexpr size_t kBytesPerItem = 60;  // about what an item's block takes in the file

// A walled room with more items the higher the version, and its version as the water level.
std::unique_ptr<CRoom> RoomOfVersion(int version) {
    auto room = std::make_unique<CRoom>(kRoomWidth, kRoomHeight, kCellSize, kCellSize);
    room->CreateWalls(true, false);
    room->SetWaterLevel(version);
    const int inner = (kRoomWidth - 2) * (kRoomHeight - 2);
    const int items = std::min(inner, int(PayloadBytes(version) / kBytesPerItem));
    for (int i = 0; i < items; ++i)
        room->CreateNewItemAtCoords(1 + i % (kRoomWidth - 2), 1 + i / (kRoomWidth - 2), kItemWeight);
    return room;
}

std::string RoomText(CRoom& room) {
    CStrDataStream s;
    room.SaveToStream(s, "actRoom");
    return s.GetText();
}

bool SaveRoomFile(const fs::path& folder, int version) {
    CFileStrDataStream file;
    file.version = g_DataFileVersion;
    RoomOfVersion(version)->SaveToStream(file, "actRoom");
    return file.Save((folder / "room.txt").string());
}

int LoadRoomFile(const fs::path& folder) {
    CFileStrDataStream file;
    if (!file.Load((folder / "room.txt").string()))
        return 0;
    std::string type, key, value;
    file.ReadItem(type, key, value);
    CRoom room(file);
    const int version = room.GetWaterLevel();
    if (!room.HasValidSize() || version <= 0 || RoomText(room) != RoomText(*RoomOfVersion(version)))
        return 0;
    return version;
}

// ---- a room exported for the editor's tools, as ExportRoom writes it ----

std::optional<std::string> ExportOfVersion(int version) {
    std::ostringstream record(std::ios::binary);
    if (!RoomOfVersion(version)->Export(record))
        return std::nullopt;
    return record.str();
}

bool SaveRoomExport(const fs::path& folder, int version) {
    const std::optional<std::string> record = ExportOfVersion(version);
    return record && platform::SaveFileAtomically((folder / "room.bin").string(), *record);
}

// The record has no reader of the engine's: it is compared with the record of each version.
int LoadRoomExport(const fs::path& folder) {
    const std::optional<std::string> bytes = platform::ReadWholeFile((folder / "room.bin").string());
    if (!bytes || bytes->empty())
        return 0;
    // The water level, little-endian right after the grid code, tells the version.
    constexpr size_t kLevelAt = 1, kLevelBytes = 4;
    if (bytes->size() < kLevelAt + kLevelBytes)
        return 0;
    uint32_t level = 0;
    for (size_t i = 0; i < kLevelBytes; ++i)
        level |= uint32_t(uint8_t((*bytes)[kLevelAt + i])) << (8 * i);
    const auto version = int32_t(level);
    if (version <= 0 || version > kLargeVersion || ExportOfVersion(version) != bytes)
        return 0;
    return version;
}

// ---- a saved position ----

constexpr int kPositionWidth = 12;
constexpr int kPositionHeight = 8;

std::unique_ptr<CRoom> PositionBase() {
    auto room = std::make_unique<CRoom>(kPositionWidth, kPositionHeight, kCellSize, kCellSize);
    room->CreateWalls(true, false);
    room->SetFileName("Rooms/durable.txt");
    return room;
}

std::string MovesOfVersion(int version) {
    return std::string(PayloadBytes(version), char('a' + version % 26));
}

// Positions are saved and read with the scripts' state, as in the game.
struct SScriptHostIn {
    SScriptHostIn() : created(!g_ScriptHost) {
        if (created)
            CreateScriptHost();
    }
    ~SScriptHostIn() {
        if (created)
            DestroyScriptHost();
    }
    const bool created;
};

// The version is the time, the move count and the recorded moves, which end the state.
bool SavePosition(const fs::path& folder, int version) {
    SScriptHostIn scripts;
    std::unique_ptr<CRoom> room = PositionBase();
    room->gameTime = version;
    room->moves = version;
    room->movesRecord = MovesOfVersion(version);
    return room->SaveRoomState((folder / "position.q2s").string());
}

int LoadPosition(const fs::path& folder) {
    SScriptHostIn scripts;
    std::unique_ptr<CRoom> room = LoadRoomState((folder / "position.q2s").string(), *PositionBase());
    if (!room)
        return 0;
    const int version = room->GetTime();
    if (version <= 0 || room->GetNMoves() != version || room->movesRecord != MovesOfVersion(version))
        return 0;
    return version;
}

// ---- a profile's statistics ----

constexpr size_t kBytesPerRecord = 120;
constexpr const char* kProfileName = "Ann";

int RecordsOfVersion(int version) {
    return int(PayloadBytes(version) / kBytesPerRecord);
}
std::string RecordRoom(int index) {
    return "Rooms/room" + std::to_string(index) + ".txt";
}

// The profile's statistics are kept in the folder; restored at the end of the scope.
struct SProfilesIn {
    explicit SProfilesIn(const fs::path& folder) { SetProfilesFolder((folder / "Profiles").string()); }
    ~SProfilesIn() { SetProfilesFolder(std::string()); }
};

// Records of unsolved rooms only: the number of solutions never changes between versions.
bool SaveStatistics(const fs::path& folder, int version) {
    SProfilesIn in(folder);
    CCampaignHostDouble host;
    CProfile profile(&host);
    profile.SetActiveProfile(kProfileName, true);
    profile.ClearRoomStats();
    for (int i = 0; i < RecordsOfVersion(version); ++i) {
        CRoomStats* record = profile.GetRoomStats(RecordRoom(i), true, false);
        record->attempts = version;
        record->totalTime = version;
    }
    const bool saved = profile.SaveStats();
    // The profile would save once more as it goes.
    profile.SetActiveProfile(std::string(), false);
    return saved;
}

int LoadStatistics(const fs::path& folder) {
    SProfilesIn in(folder);
    CCampaignHostDouble host;
    CProfile profile(&host);
    profile.SetActiveProfile(kProfileName, false);
    const auto& records = profile.GetRecords();
    if (records.empty())
        return 0;
    const int version = records.front()->attempts;
    if (version <= 0 || int(records.size()) != RecordsOfVersion(version))
        return 0;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i]->roomName != RecordRoom(int(i)) || records[i]->attempts != version ||
            records[i]->totalTime != version)
            return 0;
    return version;
}

// ---- the settings ----

constexpr int32_t kResolutionBase = 1000;

std::string NameOfVersion(int version) {
    return std::string(PayloadBytes(version), char('A' + version % 26));
}

bool SaveSettings(const fs::path& folder, int version) {
    CGameSettings settings;
    settings.SetFile(folder / "settings");
    settings.wndXRes = kResolutionBase + version;
    settings.onLineName = NameOfVersion(version);
    settings.lastProfile = "p" + std::to_string(version);
    return settings.Save();
}

int LoadSettings(const fs::path& folder) {
    CGameSettings settings;
    settings.SetFile(folder / "settings");
    settings.Load();
    const int version = settings.wndXRes - kResolutionBase;
    if (version <= 0 || settings.onLineName != NameOfVersion(version) ||
        settings.lastProfile != "p" + std::to_string(version))
        return 0;
    return version;
}

}  // namespace

const std::vector<SSavedFile>& SavedFiles() {
    static const std::vector<SSavedFile> files{
        {"RoomFile", SaveRoomFile, LoadRoomFile},      {"RoomExport", SaveRoomExport, LoadRoomExport},
        {"SavedPosition", SavePosition, LoadPosition}, {"Statistics", SaveStatistics, LoadStatistics},
        {"Settings", SaveSettings, LoadSettings},
    };
    return files;
}

}  // namespace robustness

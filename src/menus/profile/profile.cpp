/*
 * Manages the player's profile: its folders on disk, its list of room records and the names of its
 * saved positions. SetActiveProfile is the turning point, where the old profile's records are
 * written and dropped before the new name is set and its own are loaded. Saved positions are tied
 * to a room through a hash of GetRoomKey, which GetSaveFileName writes into the file name and
 * ScanSavedPositions searches for.
 */
#include "menus/profile/profile.h"

#include <algorithm>
#include <charconv>

#include "data/folders.h"
#include "data/string_utils.h"
#include "menus/campaign/campaign.h"
#include "platform/files.h"
#include "platform/paths.h"

CProfile* g_ActProfile = nullptr;

std::string ActiveProfileName() {
    return g_ActProfile ? g_ActProfile->GetName() : std::string();
}

namespace {
const char kSavedPositionExtension[] = ".q2s";

// The folder getters go through this, so asking for a path also creates it. The path is returned
// even if creating it failed.
std::string Created(std::string folder) {
    platform::CreateDirectories(folder);
    return folder;
}

// "Cave.txt" -> "Cave": the first ".txt" from the fifth character on.
std::string WithoutTxt(std::string room) {
    const size_t at = room.find(".txt", 4);
    if (at != std::string::npos)
        room.erase(at, 4);
    return room;
}
}  // namespace

namespace {
std::string g_ProfilesFolder;
}  // namespace

void SetProfilesFolder(const std::string& folder) {
    g_ProfilesFolder = folder;
}

// A folder that was set wins over the user data folder; with neither, the path is relative to the
// working directory.
std::string GetProfilesFolder() {
    if (!g_ProfilesFolder.empty())
        return Created(g_ProfilesFolder);
    const std::string userFolder = GetUserDataFolder();
    return Created(userFolder.empty() ? std::string("Profiles") : userFolder + "Tolva Games/Quelpin 2/Profiles");
}

CProfile::CProfile(CCampaignHost* boardHost) : host(boardHost) {}

CProfile::~CProfile() {
    // Saves while the records still exist; after ClearRoomStats there would be nothing left to
    // write.
    SaveStats();
    ClearRoomStats();
    // Another profile may be the active one by now, and its pointer must survive this destructor.
    if (g_ActProfile == this)
        g_ActProfile = nullptr;
}

std::string CProfile::GetProfileFolder() const {
    return Created(GetProfilesFolder() + "/" + name);
}

std::string CProfile::GetSessionsFolder() const {
    return Created(GetProfileFolder() + "/Sessions");
}

std::string CProfile::GetSavesFolder() const {
    return Created(GetProfileFolder() + "/Saves");
}

void CProfile::RefreshProfileNames() {
    profileNames = platform::ListDirectory(GetProfilesFolder(), "*", {.files = false, .directories = true});
}

// Asks the list in memory and not the disk, so it knows what the last RefreshProfileNames found
// and what SetActiveProfile added. Case is ignored.
bool CProfile::HasProfileName(const std::string& candidate) const {
    if (candidate.empty())
        return false;
    return std::any_of(profileNames.begin(), profileNames.end(),
                       [&](const std::string& n) { return EqualNoCase(n, candidate); });
}

// The name is used as a single folder name. A separator or ".." would lead out of the profiles
// folder, which DeleteProfile removes from recursively.
bool CProfile::IsValidProfileName(const std::string& candidate) {
    return !candidate.empty() && candidate != "." && candidate != ".." &&
           candidate.find_first_of("/\\") == std::string::npos;
}

// An empty name is allowed and leaves no profile active. False is returned only for an invalid
// name, before anything has changed.
bool CProfile::SetActiveProfile(const std::string& newName, bool chosenInMenu) {
    if (!newName.empty() && !IsValidProfileName(newName))
        return false;
    // The same name in the same mode is no change. A profile that was only viewed and is then
    // chosen in the menu differs in mode, so it is loaded again.
    if (EqualNoCase(newName, name) && viewingOnly == !chosenInMenu)
        return true;
    // Has to run while `name` and the records still belong to the old profile.
    if (!name.empty())
        SaveStats();
    ClearRoomStats();
    statsFile.clear();
    // The folder's own spelling, so that records and files keep one name.
    std::string spelling = newName;
    for (const std::string& known : profileNames)
        if (EqualNoCase(known, newName)) {
            spelling = known;
            break;
        }
    // Mode and name are both set before LoadStats and CanWrite are called below.
    viewingOnly = !chosenInMenu;
    name = spelling;
    seenHints.clear();
    seenHintsLoaded = false;
    if (!name.empty() && !HasProfileName(name))
        profileNames.push_back(name);
    if (!name.empty())
        LoadStats(false);
    if (CanWrite()) {
        // What saves of a killed process left: a position's temporary file would otherwise stay
        // beside its slot until that slot is saved again.
        const std::string folder = GetProfilesFolder() + "/" + name;
        platform::RemoveStaleTempFilesIn(folder);
        platform::RemoveStaleTempFilesIn(folder + "/Saves");
    }
    return true;
}

bool CProfile::DeleteProfile(const std::string& victim) {
    if (!IsValidProfileName(victim))
        return false;
    // Deactivated first, so that its records are saved and dropped before the folder goes, not
    // written back into it later.
    if (EqualNoCase(victim, name))
        SetActiveProfile(std::string(), false);
    const bool removed = RemoveDirRecursive(GetProfilesFolder() + "/" + victim);
    RefreshProfileNames();
    return removed;
}

// Compares names without case. The records are held by pointer, so a returned one stays valid when
// the list grows, until ClearRoomStats.
CRoomStats* CProfile::GetRoomStats(const std::string& room, bool create, bool introMark) {
    for (const auto& record : records)
        if (EqualNoCase(record->roomName, room)) {
            // A room that is a mission and also another mission's intro keeps its mission's record
            // in the file: left out, its solved rooms would fall below the check number, and the
            // next save would end the process.
            if (!introMark)
                record->intro = false;
            return record.get();
        }
    if (!create)
        return nullptr;
    records.push_back(std::make_unique<CRoomStats>(room));
    records.back()->intro = introMark;
    return records.back().get();
}

bool CProfile::IsRoomSolved(const std::string& room) {
    // Takes the room without its extension; `create` is false, so asking adds no record.
    const CRoomStats* record = GetRoomStats(room + ".txt", false, false);
    return record && record->IsSolved();
}

bool CProfile::HasRoomStats(const std::string& room) {
    return GetRoomStats(room + ".txt", false, false) != nullptr;
}

void CProfile::ClearRoomStats() {
    // Reset together with the list so that it cannot point to a freed record.
    currentRecord = nullptr;
    records.clear();
}

// The key goes into the hash in the save file names, so any change to how it is formed would cut
// rooms off from the positions already saved.
std::string CProfile::GetRoomKey(const CRoomStats& record) const {
    std::string key = record.roomName;
    const CCampaign* campaign = g_Campaign;
    if (campaign && campaign->IsMissions()) {
        // "Missions/Cave/room.txt" has its match at 14, loses the nine characters from the slash
        // at 13 and then everything up to the last slash, leaving "Cave". A custom campaign called
        // "Deep" makes that "Deep_Cave".
        const size_t at = key.find("room.txt", 8);
        if (at != std::string::npos && at >= 1 && key[at - 1] == '/')
            key.erase(at - 1, 9);
        const size_t slash = key.rfind('/');
        if (slash != std::string::npos)
            key.erase(0, slash + 1);
    } else {
        key = WithoutTxt(key);
    }
    if (campaign && !campaign->IsDefault())
        key = campaign->GetName() + "_" + key;
    std::replace(key.begin(), key.end(), '/', '_');
    return key;
}

std::string CProfile::GetSaveFileName(int index, bool fromList) const {
    if (!currentRecord)
        return std::string();
    const int number = fromList ? currentRecord->GetNextSaveNumber(index) : index;
    // Narrowed to a signed 32-bit value exactly as in ScanSavedPositions, so the hash may be
    // negative. A hash of -57 with number 4 gives "-57_0004.q2s".
    const auto hash = int32_t(StringHash(GetRoomKey(*currentRecord)));
    return FormatString("%s/%ld_%04d%s", GetSavesFolder().c_str(), long(hash), number, kSavedPositionExtension);
}

void CProfile::ScanSavedPositions(CRoomStats* record) {
    if (!record)
        return;
    record->savedPositions.clear();
    const std::string prefix = std::to_string(int32_t(StringHash(GetRoomKey(*record)))) + "_";
    // sizeof counts the terminating zero, hence 5 - 1 = 4.
    const size_t extLength = sizeof kSavedPositionExtension - 1;
    for (const std::string& file : platform::ListDirectory(GetSavesFolder(), prefix + "*" + kSavedPositionExtension)) {
        // "<hash>_<digits>.q2s": another room's hash may share the first digits.
        if (file.size() <= prefix.size() + extLength || file.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Not empty, since the size test above demands at least one character more than prefix and
        // extension; that makes front() valid below.
        const std::string_view digits(file.data() + prefix.size(), file.size() - prefix.size() - extLength);
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole text must be a number: "0004" gives 4, "4x" stops early and is skipped.
        // from_chars accepts a minus sign, so that is excluded separately.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-')
            continue;
        record->savedPositions.push_back(number);
    }
    std::sort(record->savedPositions.begin(), record->savedPositions.end());
    // currentSave is an index into the sorted list. With three positions left, 2 stays and 3 falls
    // back to -1, which means none.
    if (record->currentSave >= record->GetSavedPositionCount())
        record->currentSave = -1;
}

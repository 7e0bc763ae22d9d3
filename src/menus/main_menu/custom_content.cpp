#include "menus/main_menu/custom_content.h"

#include <algorithm>
#include <cstdio>

#include "data/packet_tools.h"
#include "data/string_utils.h"
#include "menus/profile/profile.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

namespace {

constexpr platform::ListOptions kFoldersOnly{false, true};
// Campaign folders that hold the game's own campaigns, not the player's.
const char* const kReservedCampaignFolders[] = {"default", "missions"};

bool IsReservedCampaignFolder(const std::string& name) {
    for (const char* reserved : kReservedCampaignFolders)
        if (EqualNoCase(name, reserved))
            return true;
    return false;
}

}  // namespace

std::vector<std::string> ScanCustomCampaigns() {
    std::vector<std::string> names = platform::ListDirectory(kCampaignsFolder, "*.*", kFoldersOnly);
    std::erase_if(names, IsReservedCampaignFolder);
    std::stable_sort(names.begin(), names.end(), platform::LessIgnoringCase);
    return names;
}

std::vector<std::string> ScanCustomMissions() {
    std::vector<std::string> names = platform::ListDirectory(kMissionsFolder, "*.*", kFoldersOnly);
    // A mission's record in the statistics is a line that holds its folder's name: a name with a line
    // end would break the file (the records after it would be read as damaged), so such a folder is
    // no mission.
    std::erase_if(names, [](const std::string& name) {
        if (name.find('\n') == std::string::npos)
            return false;
        std::fprintf(stderr, "The custom mission folder \"%s\" is left out: its name holds a line end.\n",
                     name.c_str());
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

std::string CustomMissionRoomFile(const std::string& mission) {
    return std::string(kMissionsFolder) + "/" + mission + "/room.txt";
}

std::string CustomMissionLine(const std::string& mission, CProfile* profile) {
    if (!profile)
        return mission;
    const CRoomStats* record = profile->GetRoomStats(CustomMissionRoomFile(mission), false, false);
    if (!record || record->bestSolveMoves <= 0)
        return mission;
    return mission + " (" + std::to_string(record->bestSolveMoves) + ")";
}

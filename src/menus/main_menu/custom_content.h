// The player's own content offered on the custom content page: each campaign is a folder of
// "Custom/Campaigns", each single mission a folder of "Custom/Missions".
#pragma once

#include <string>
#include <vector>

class CProfile;

// The campaign folders in alphabetical order ignoring case; the folders "default" and "missions"
// (any case) are the game's own and files are not campaigns.
std::vector<std::string> ScanCustomCampaigns();
// The mission folders in ascending byte order ("A", "a", "b").
std::vector<std::string> ScanCustomMissions();

// The room file of a custom mission, which is also the name of its statistics record.
std::string CustomMissionRoomFile(const std::string& mission);
// The mission's line in the list: its name, and " (<best solve moves>)" once solved. `profile`
// holds the missions' statistics (null: the bare name).
std::string CustomMissionLine(const std::string& mission, CProfile* profile);

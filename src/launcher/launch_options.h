// The game's command line.
#pragma once

#include <string>
#include <vector>

struct SLaunchOptions {
    // The game's data folder; the working folder while the game runs.
    std::string dataFolder = "game";
    bool help = false;
    bool version = false;
    // Every room played is recorded as a session in the profile's sessions folder.
    bool recordSessions = false;
    // A room file whose recorded sessions are played back, one after the other, once the campaign
    // map is first shown; empty for none.
    std::string replayRoom;
    // The name panel slides in whenever the campaign map is shown.
    bool showProfilePanel = false;
    // Where the players' profiles are kept; empty leaves them where the game puts them by default.
    std::string profilesFolder;
};

// Reads the arguments after the program's name. On a mistake the result is false and `error`
// says what was wrong.
bool ParseLaunchOptions(const std::vector<std::string>& args, SLaunchOptions& options, std::string& error);

// The text of --help.
std::string LaunchUsage(const std::string& programName);

// The data folder that is used when none is given: "game" beside the program, else the working
// folder's "game".
std::string DefaultDataFolder(const std::string& programPath);

// The players' profiles live with the user's data, not in the data folder, so that a new build
// folder starts with them: $XDG_DATA_HOME/quelpin2/Profiles, else ~/.local/share/quelpin2/Profiles.
// Empty when neither variable is set.
std::string UserProfilesFolder();

// Why the folder cannot be the game's data folder, or empty when it can: it must hold the texts
// and the campaign's map.
std::string CheckDataFolder(const std::string& folder);

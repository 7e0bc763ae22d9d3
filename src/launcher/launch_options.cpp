/*
 * Turns the command line into launch options and works out which folders the game uses. Problems
 * come back as text for the caller to print: ParseLaunchOptions fills `error`, while
 * CheckDataFolder returns the reason, with an empty string for success. The default data folder
 * has to be stored in the options before parsing, so that --data can replace it.
 */
#include "launcher/launch_options.h"

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// Files without which the game cannot show a single screen.
constexpr const char* kRequiredFiles[] = {"Texts/StringTable.txt", "Rooms/_room_map.txt"};

}  // namespace

// Fields whose option is absent keep the value the caller gave them, and a repeated option takes
// its last value. After a mistake the options read before it stay set.
bool ParseLaunchOptions(const std::vector<std::string>& args, SLaunchOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. For "--data x --record", i goes from 0 to 1 here and the loop goes on at
        // 2. An empty value counts as missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Help and version only set a flag; parsing goes on, so an unknown option after them is
        // still an error.
        if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else if (arg == "--data") {
            if (!value(options.dataFolder))
                return false;
        } else if (arg == "--record")
            options.recordSessions = true;
        else if (arg == "--replay") {
            if (!value(options.replayRoom))
                return false;
        } else if (arg == "--profiles")
            options.showProfilePanel = true;
        else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string LaunchUsage(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "An underwater puzzle game.\n"
           "\n"
           "  --data DIR      the game's data folder (default: game/ beside the program)\n"
           "  --record        record every room played as a session of the active profile\n"
           "  --replay ROOM   play back the recorded sessions of ROOM (for example Rooms/tutorial0.txt)\n"
           "                  when the campaign map is first shown; Space pauses, arrows change the\n"
           "                  speed, P takes over, Escape leaves\n"
           "  --profiles      show the list of player profiles on the campaign map\n"
           "  --version       print the version and quit\n"
           "  --help          print this text and quit\n"
           "\n"
           "Players' profiles and settings are kept below $XDG_DATA_HOME and $XDG_CONFIG_HOME.\n";
}

std::string DefaultDataFolder(const std::string& programPath) {
    // "/opt/q/quelpin2" gives "/opt/q/game". A bare "quelpin2" has no parent folder and gives the
    // relative "game", the same as the fallback below.
    const std::string beside = (fs::path(programPath).parent_path() / "game").string();
    if (!programPath.empty() && platform::DirectoryExists(beside))
        return beside;
    return "game";
}

std::string UserProfilesFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty is treated as unset; otherwise the result would be a path
    // relative to the working folder.
    if (data && *data)
        return (fs::path(data) / "quelpin2" / "Profiles").string();
    const char* home = std::getenv("HOME");
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "quelpin2" / "Profiles").string();
    return {};
}

// The folder itself is tested first, so a mistyped name is reported as such and not as a missing
// file. Only the first missing file is named. The text has no full stop because main adds it.
std::string CheckDataFolder(const std::string& folder) {
    if (!platform::DirectoryExists(folder))
        return "the data folder " + folder + " does not exist";
    for (const char* file : kRequiredFiles)
        if (!platform::FileExists(folder + "/" + file))
            return "the data folder " + folder + " has no " + file + " (is it the game's data folder?)";
    return {};
}

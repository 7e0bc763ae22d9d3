// The game's entry point: reads the command line, finds the data folder and runs the game in it.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine_version.h"
#include "launcher/game_start.h"
#include "launcher/launch_options.h"

int main(int argc, char** argv) {
    // The game owns its process: a write past the file size limit fails with an error, as on a full
    // disk, instead of ending the game. (The engine's saves hold the signal back themselves, which
    // leaves a host's dispositions alone in the editor; this covers every other write.)
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string program = argc > 0 ? argv[0] : "quelpin2";
    SLaunchOptions options;
    options.dataFolder = DefaultDataFolder(program);
    std::string error;
    if (!ParseLaunchOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        std::fprintf(stderr, "quelpin2: %s\n%s", error.c_str(), LaunchUsage("quelpin2").c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchUsage("quelpin2").c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Quelpin 2 %s\n", qp2::EngineVersion());
        return 0;
    }
    std::error_code ec;
    if (const std::string problem = CheckDataFolder(options.dataFolder); !problem.empty()) {
        std::fprintf(stderr, "quelpin2: %s.\nBuild the game first (./run.sh), or name the folder with --data DIR.\n",
                     problem.c_str());
        return 1;
    }
    // Made absolute before the working folder changes to the data folder.
    if (options.profilesFolder = UserProfilesFolder(); !options.profilesFolder.empty())
        options.profilesFolder = std::filesystem::absolute(options.profilesFolder, ec).string();
    // The game reads every file relative to its data folder.
    std::filesystem::current_path(options.dataFolder, ec);
    if (ec) {
        std::fprintf(stderr, "quelpin2: cannot enter %s: %s\n", options.dataFolder.c_str(), ec.message().c_str());
        return 1;
    }
    CGame game(options);
    game.Run();
    return 0;
}

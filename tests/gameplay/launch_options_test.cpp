// The game's command line, its check of the data folder and its process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/launch_options.h"
#include "support/temp_dir.h"

namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    SLaunchOptions options;
    std::string error;
    // Mixes options that take the next argument as their value with flags that stand alone, so a
    // value wrongly consumed would shift the rest.
    ASSERT_TRUE(ParseLaunchOptions({"--data", "/opt/game", "--record", "--replay", "Rooms/tutorial0.txt", "--profiles"},
                                   options, error))
        << error;
    EXPECT_EQ(options.dataFolder, "/opt/game");
    EXPECT_TRUE(options.recordSessions);
    EXPECT_EQ(options.replayRoom, "Rooms/tutorial0.txt");
    EXPECT_TRUE(options.showProfilePanel);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
}

TEST(LaunchOptions, RefusesWhatItDoesNotKnow) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--data"}, "--data needs a value"},
        {{"--replay", ""}, "--replay needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"game"}, "unknown option game"},
    };
    for (const auto& c : cases) {
        SLaunchOptions options;
        std::string error;
        EXPECT_FALSE(ParseLaunchOptions(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Each step supplies only what the last message asked for, which also pins the order of the
// checks: folder, texts, then map.
TEST(LaunchOptions, TheDataFolderMustHoldTheTextsAndTheMap) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    EXPECT_NE(CheckDataFolder(folder + "/none").find("does not exist"), std::string::npos);
    EXPECT_NE(CheckDataFolder(folder).find("Texts/StringTable.txt"), std::string::npos);
    std::filesystem::create_directories(dir.path() / "Texts");
    std::filesystem::create_directories(dir.path() / "Rooms");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next check. The Rooms folder exists by now, so the message must come from
    // the missing map file.
    std::ofstream(dir.path() / "Texts/StringTable.txt") << "OK OK\n";
    EXPECT_NE(CheckDataFolder(folder).find("Rooms/_room_map.txt"), std::string::npos);
    std::ofstream(dir.path() / "Rooms/_room_map.txt") << "CAMPAIGN default\n";
    EXPECT_EQ(CheckDataFolder(folder), "");
}

TEST(GameProcess, AWritePastTheFileSizeLimitDoesNotEndTheGame) {
    test::TempDir dir;
    const std::string game = (std::filesystem::path(QP2_BUILD_DIR) / "quelpin2").string();
    const std::string output = (dir.path() / "version.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        // The version line goes to a file that may not grow.
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        // An ignored signal stays ignored across exec, so the default action, which ends the
        // process, is restored first. The game then survives only by its own handling.
        signal(SIGXFSZ, SIG_DFL);
        // With a limit of zero bytes, even the first byte of the version line is too much. The
        // limit and the redirected output both carry over into the executed game.
        const rlimit cap{0, 0};
        setrlimit(RLIMIT_FSIZE, &cap);
        execl(game.c_str(), game.c_str(), "--version", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the test program's exit
        // handlers in the forked copy, and 127 fails the status check below.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Checked first because the exit status means something only for a process that ended
    // normally.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

// A damaged statistics check file (a check number above the count of solved rooms) is a fatal
// error: the game says so and ends with status 1, with its rooms, scripts and sound still alive.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game_driver.h"
#include "launcher/game_start.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildVariable = "QP2_FATAL_CHECK_CHILD";

TEST(FatalCheckFile, EndsTheGameWithItsMessageAndStatusOne) {
    test::TempDir dir;
    const fs::path log = dir.path() / "child.log";
    const std::string command = std::string(kChildVariable) + "=1 '" + fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=FatalCheckChild.DISABLED_SavesOverADamagedCheck "
                                "--gtest_also_run_disabled_tests >'" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("Inconsistency in profile found during profile save! Exiting!"), std::string::npos) << output;
    EXPECT_EQ(output.find("[  PASSED  ]"), std::string::npos) << "the game did not end at the error";
}

class FatalCheckChild : public gameplay::GameInHome {};

// The other half of the test above, run in a process of its own: the game is left with a room
// queued on the map, and its end saves the statistics over the damaged check.
TEST_F(FatalCheckChild, DISABLED_SavesOverADamagedCheck) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs as the child of FatalCheckFile";
    test::ScopedWorkingDir inGame(fs::path(QP2_BUILD_DIR) / "game");
    SLaunchOptions options;
    CGame game(options);
    ASSERT_TRUE(gameplay::ReachedTheMenu(game));
    ASSERT_TRUE(g_ActProfile->SetActiveProfile("Tester", true));
    ASSERT_TRUE(
        platform::SaveFileAtomically(g_ActProfile->GetStatsFileName() + ".check", std::string("\x05\0\0\0", 4)));
    for (int i = 0; i < 10; ++i)
        gameplay::Frame(game);
}

}  // namespace

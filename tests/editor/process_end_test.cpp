// A host may end its process without closing the application: by returning from main or by exit.
// The process must then end cleanly, whatever the order in which the statics are destroyed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor_library.h"
#include "support/temp_dir.h"

namespace {

using editor_test::CEditorLibrary;

constexpr const char* kEndVariable = "QP2_PROCESS_END";

// The child's interface, held as a host holds it until the process ends.
void* g_KeptInterface = nullptr;

struct SEnding {
    const char* name;
    const char* how;  // the value of kEndVariable for the child
};

class HostWithoutCloseApp : public ::testing::TestWithParam<SEnding> {};

TEST_P(HostWithoutCloseApp, EndsTheProcessCleanly) {
    test::TempDir dir;
    const std::filesystem::path log = dir.path() / "child.log";
    // The game's folder is the child's working folder, so that the application finds its data.
    const std::string command = "cd '" + std::string(QP2_BUILD_DIR) + "/game' && " + kEndVariable + "=" +
                                GetParam().how + " '" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=ProcessEnd.DISABLED_Child --gtest_also_run_disabled_tests >'" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("the room is made"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(ProcessEnd, HostWithoutCloseApp,
                         ::testing::Values(SEnding{"ReturnFromMain", "return"}, SEnding{"Exit", "exit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The other half of the test above, run in a process of its own: an application with a room and a
// played pass, left without CloseApp and without freeing the interface.
TEST(ProcessEnd, DISABLED_Child) {
    const char* how = std::getenv(kEndVariable);
    if (!how)
        GTEST_SKIP() << "runs as the child of HostWithoutCloseApp";
    CEditorLibrary& lib = CEditorLibrary::Get();
    g_KeptInterface = lib.NewInterface();
    void* editor = g_KeptInterface;
    lib.Call<void>("CreateApp", editor, 0, 1);
    lib.Call<void>("CreateRoom", editor, 21, 16, 30, 30);
    lib.Call<int32_t>("CreateNewItemAtCoords", editor, 5, 2, 1);
    lib.Call<void>("InitGameMode", editor);
    lib.Call<void>("PerformAppMainLoopPass", editor);
    ASSERT_EQ(lib.Call<int32_t>("GetRoomXSize", editor), 21);
    std::printf("the room is made\n");
    std::fflush(stdout);
    if (std::string(how) == "exit")
        std::exit(0);
}

}  // namespace

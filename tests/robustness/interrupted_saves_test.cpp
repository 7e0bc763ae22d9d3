// A save that is cut short, by the process being killed or by a full disk, leaves the old file or
// the new one whole, and a save that could not finish says so. Each file the game replaces is saved
// over and over in a child process that is killed at random moments; a child whose files cannot
// grow (a file size limit, or a small memory file system where the test may mount one) tries to
// save a large version over a small one.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "saved_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using robustness::kLargeVersion;
using robustness::SSavedFile;

// The child's versions cycle through these, so that the file changes size with every save.
constexpr int kCycledVersions = 3;
constexpr int kKillRounds = 30;
constexpr unsigned kSeed = 20261229;

// What a child reports by its exit status.
enum EChildExit : int {
    ce_passed = 0,
    ce_save_failed = 10,
    ce_save_succeeded = 11,
    ce_old_file_damaged = 12,
    ce_no_file_system = 77,
};

// Runs `body` in a child process and returns its exit status; -signal when a signal ended it.
int RunInChild(const std::function<int()>& body, const std::function<void(pid_t)>& whileRunning = {}) {
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    if (whileRunning)
        whileRunning(child);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
}

std::vector<fs::path> LeftoverFiles(const fs::path& folder) {
    std::vector<fs::path> temporary;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp")
            temporary.push_back(entry.path());
    return temporary;
}

uintmax_t LargestFile(const fs::path& folder) {
    uintmax_t largest = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            largest = std::max(largest, entry.file_size());
    return largest;
}

class InterruptedSave : public testing::TestWithParam<SSavedFile> {
protected:
    // The sizes of the small and the large version, on a disk of their own.
    void MeasureVersions() {
        test::TempDir scratch;
        ASSERT_TRUE(file.save(scratch.path(), 1));
        smallSize = LargestFile(scratch.path());
        ASSERT_TRUE(file.save(scratch.path(), kLargeVersion));
        largeSize = LargestFile(scratch.path());
        ASSERT_GT(largeSize, 3 * smallSize) << "the large version must not fit where the small one does";
    }

    const SSavedFile& file = GetParam();
    // The game's data folder is the working folder, as in the game, and is only read; every file
    // is saved by its full path below the test's own folder.
    test::ScopedWorkingDir inData{std::string(QP2_SOURCE_DIR) + "/data"};
    test::TempDir temp;
    const fs::path folder = temp.path();
    uintmax_t smallSize = 0;
    uintmax_t largeSize = 0;
};

TEST_P(InterruptedSave, VersionsAreToldApart) {
    // Without this the other tests could not see a file cut short.
    for (int version : {1, 2, 3, kLargeVersion}) {
        ASSERT_TRUE(file.save(folder, version)) << version;
        EXPECT_EQ(file.load(folder), version);
    }
    EXPECT_TRUE(LeftoverFiles(folder).empty());
}

TEST_P(InterruptedSave, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    ASSERT_TRUE(file.save(folder, 1));
    // Kill moments range over a few saves' time, measured here on this machine.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(file.save(folder, 2));
    const auto oneSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long> delay(0, 3 * oneSave + 100);

    for (int round = 0; round < kKillRounds; ++round) {
        SCOPED_TRACE(round);
        const int status = RunInChild(
            [&] {
                for (int version = 1;; version = version % kCycledVersions + 1)
                    if (!file.save(folder, version))
                        return int(ce_save_failed);
            },
            [&](pid_t child) {
                const long wait = delay(random);
                usleep(useconds_t(wait));
                kill(child, SIGKILL);
            });
        ASSERT_EQ(status, -SIGKILL) << "the saving child ended by itself";
        const int loaded = file.load(folder);
        EXPECT_GE(loaded, 1);
        EXPECT_LE(loaded, kCycledVersions);
    }
    // What the killed saves left beside the files goes with the next save of each.
    ASSERT_TRUE(file.save(folder, 1));
    EXPECT_EQ(LeftoverFiles(folder), std::vector<fs::path>{});
}

// A save that cannot be written whole fails, and the file keeps its old version.
void ExpectRefusedLargeSave(const SSavedFile& file, const fs::path& folder, int status) {
    EXPECT_EQ(status, ce_passed) << (status == ce_save_succeeded ? "the save reported success" : "see the status");
    EXPECT_EQ(file.load(folder), 1);
    EXPECT_TRUE(LeftoverFiles(folder).empty());
}

TEST_P(InterruptedSave, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
    MeasureVersions();
    ASSERT_TRUE(file.save(folder, 1));
    const int status = RunInChild([&] {
        // SIGXFSZ keeps its default disposition, as in a host's process: the save must not end it.
        signal(SIGXFSZ, SIG_DFL);
        // The small version fits, the large one is cut at the limit.
        const rlim_t limit = (smallSize + largeSize) / 2;
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_FSIZE, &cap);
        return int(file.save(folder, kLargeVersion) ? ce_save_succeeded : ce_passed);
    });
    ExpectRefusedLargeSave(file, folder, status);
}

TEST_P(InterruptedSave, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
    MeasureVersions();
    // Room for the small version and its companions (backups, check files), but not for the large
    // one beside them.
    const std::string options = "size=" + std::to_string(3 * smallSize + largeSize / 2);
    // A memory file system of its own, in a mount namespace of the child's, when the test may make one.
    const int status = RunInChild([&]() -> int {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return ce_no_file_system;
        if (mount("quelpin-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return ce_no_file_system;
        if (!file.save(folder, 1))
            return ce_save_failed;
        if (file.save(folder, kLargeVersion))
            return ce_save_succeeded;
        if (file.load(folder) != 1 || !LeftoverFiles(folder).empty())
            return ce_old_file_damaged;
        return ce_passed;
    });
    if (status == ce_no_file_system)
        GTEST_SKIP() << "no memory file system can be mounted here";
    EXPECT_EQ(status, ce_passed);
}

INSTANTIATE_TEST_SUITE_P(Robustness, InterruptedSave, testing::ValuesIn(robustness::SavedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A saved position goes to the profile's files and comes back from them into the room, in this run
// and in the next one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "campaign_host_double.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/doubles.h"
#include "room/history/room_history.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "support/temp_dir.h"

namespace {

// Saves box positions through g_RoomHistory and checks what reaches the files of the profile
// "Ann", what a later run reads back and what a failed or killed save leaves behind. Open() stands
// for the start of a run: it replaces profile, room and history while the temporary directory
// stays, so whatever survives it came from disk.
class ProfilePositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        doubles::Install();
        // The campaign comes before Open(), since the names of the statistics and save files
        // depend on it.
        campaign = std::make_unique<CCampaign>("default", &host);
        Open();
    }
    void TearDown() override {
        g_ActRoom.reset();
        g_RoomHistory.Shutdown();
        // The profile goes before the campaign because it still saves on its way out, into a file
        // named after that campaign.
        profile.reset();
        campaign.reset();
        doubles::Uninstall();
    }
    // The profile "Ann" as a new run opens it, playing Cave: a room with a box at (3, 3).
    void Open() {
        g_ActRoom.reset();
        g_RoomHistory.Shutdown();
        // The old profile is destroyed before the new one is built, so that its last save is on
        // disk when the new one reads.
        profile.reset();
        profile = std::make_unique<CProfile>(&host);
        g_ActProfile = profile.get();
        ASSERT_TRUE(profile->SetActiveProfile("Ann", true));
        CRoomStats* record = profile->GetRoomStats("Cave.txt", true, false);
        profile->SetCurrentRoomStats(record);
        g_ActRoom = std::make_unique<CRoom>(21, 16, 30, 30);
        g_ActRoom->SetFileName("Rooms/Cave.txt");
        auto box = std::make_unique<CRoomObject>(g_ActRoom.get());
        box->SetType(rot_item);
        box->SetWeight(ow_normal);
        box->CreateShape(1, 1);
        box->GetShape()->SetField(0, 0);
        // The raw pointer is taken before the room becomes the owner; it stays valid for placing
        // the box.
        CRoomObject* placed = box.get();
        g_ActRoom->AddObject(std::move(box));
        g_ActRoom->PlaceObjectXY(placed, 3, 3);
        // The history starts only once the box is placed, so its initial state has the box at (3,
        // 3).
        g_RoomHistory.SetInitial();
        profile->ScanSavedPositions(record);
    }
    // The box was added last, so it is the last object. It is looked up on each call, so no test
    // holds a pointer across a load or Open().
    CRoomObject& Box() { return *g_ActRoom->GetObject(g_ActRoom->GetObjectsCount() - 1); }
    // Sets the move counter directly instead of playing moves, which gives every saved position a
    // number to recognise it by.
    void Put(int x, int y, int moves) {
        g_ActRoom->MoveObjectTo(&Box(), x, y);
        g_ActRoom->moves = moves;
    }

    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CCampaignHostDouble host;
    std::unique_ptr<CCampaign> campaign;
    std::unique_ptr<CProfile> profile;
};

TEST_F(ProfilePositionTest, ASavedPositionLoadsBackInThisRunAndTheNext) {
    Put(8, 5, 4);
    ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    Put(10, 10, 9);
    ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    // This state is never saved, so the load below has to change both the place and the move
    // count.
    Put(12, 2, 15);

    g_RoomHistory.LoadSavedPosition(0, true);
    EXPECT_EQ(Box().GetX(), 8);
    EXPECT_EQ(Box().GetY(), 5);
    EXPECT_EQ(g_ActRoom->moves, 4);
    EXPECT_EQ(g_ActRoom->GetObjectAt(12, 2), nullptr);

    Open();
    ASSERT_EQ(profile->GetCurrentRoomStats()->GetSavedPositionCount(), 2);
    g_RoomHistory.LoadSavedPosition(1, true);
    EXPECT_EQ(Box().GetX(), 10);
    EXPECT_EQ(Box().GetY(), 10);
    EXPECT_EQ(g_ActRoom->moves, 9);
    // A deleted position is gone for the next run too.
    g_RoomHistory.DeleteSavedPosition(0);
    Open();
    EXPECT_EQ(profile->GetCurrentRoomStats()->GetSavedPositionCount(), 1);
    // Index 0 now means the former second position, since the list closed up after the deletion:
    // the box is at x 10, not 8.
    g_RoomHistory.LoadSavedPosition(0, true);
    EXPECT_EQ(Box().GetX(), 10);
}

TEST_F(ProfilePositionTest, TheChosenPositionIsOnDiskAsSoonAsItIsSaved) {
    Put(8, 5, 4);
    ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    Put(10, 10, 9);
    ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    // The process is killed here and never saves at exit: the next start reads the files as they are.
    CProfile nextStart(&host);
    // The fixture's profile stays open meanwhile, because closing it would save and hide what the
    // test looks for.
    ASSERT_TRUE(nextStart.SetActiveProfile("Ann", true));
    CRoomStats* record = nextStart.GetRoomStats("Cave.txt", false, false);
    ASSERT_NE(record, nullptr);
    nextStart.ScanSavedPositions(record);
    EXPECT_EQ(record->GetSavedPositionCount(), 2);
    EXPECT_EQ(record->currentSave, 1) << "the position saved last is the one that loads";
}

TEST_F(ProfilePositionTest, APositionWhoseStatisticsCannotBeWrittenIsNotSaved) {
    // A folder in the way of the statistics file: the save of the statistics fails.
    const std::filesystem::path stats = platform::ResolvePathForWriting(profile->GetStatsFileName());
    // A directory under the file's own name cannot be replaced by a file, so the write fails
    // whatever the user's permissions are.
    std::filesystem::create_directories(stats);
    Put(8, 5, 4);
    EXPECT_FALSE(g_RoomHistory.SaveNewPosition());
    EXPECT_EQ(platform::LastSaveFailure().path, stats.string());
    CRoomStats* record = profile->GetCurrentRoomStats();
    // The failed save is undone as a whole: no list entry, no chosen position and no position file
    // may remain.
    EXPECT_EQ(record->GetSavedPositionCount(), 0);
    EXPECT_EQ(record->currentSave, -1);
    EXPECT_TRUE(platform::ListDirectory(profile->GetSavesFolder(), "*.q2s").empty());

    std::filesystem::remove(stats);
    EXPECT_TRUE(g_RoomHistory.SaveNewPosition());
    EXPECT_EQ(record->GetSavedPositionCount(), 1);
    EXPECT_EQ(record->currentSave, 0);
}

TEST_F(ProfilePositionTest, OpeningTheProfileRemovesWhatKilledSavesLeftBesideItsFiles) {
    Put(8, 5, 4);
    ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    // The child ends at once and is reaped, which yields the number of a process that no longer
    // runs.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    // Temporary names carry the writer's process number: for process 4711, "stats.bin" gets
    // "stats.bin.4711.0.tmp" beside it.
    const std::string dead = "." + std::to_string(gone) + ".0.tmp";
    // A save of the next slot and one of the statistics, killed before their renames.
    const std::vector<std::string> stale = {profile->GetSaveFileName(1, false) + dead,
                                            profile->GetStatsFileName() + dead};
    for (const std::string& file : stale)
        std::ofstream(platform::ResolvePathForWriting(file)) << "cut";

    Open();
    for (const std::string& file : stale)
        EXPECT_FALSE(platform::FileExists(file)) << file;
    // The clean-up takes only the leftovers; the finished position is still listed.
    EXPECT_EQ(profile->GetCurrentRoomStats()->GetSavedPositionCount(), 1);
}

}  // namespace

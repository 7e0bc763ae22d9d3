// Loading rooms into the active room, the fallback room and the idle limit.
#include "room/active_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/data_file.h"
#include "framework/random.h"
#include "room/history/room_history.h"
#include "room_fixtures.h"
#include "support/temp_dir.h"

namespace {

// RoomTest installs the doubles before each test and releases the active room and the history
// after it, so no test sees another's log or rooms.
class ActiveRoomTest : public RoomTest {
protected:
    // Writes the fixture room as a room file. The version is set on the stream before the room is
    // written to it, as the stream carries it while saving. A failed save is recorded as a test
    // failure, but the path is still returned.
    std::string SaveFullRoom(const std::string& name) {
        auto room = fixtures::MakeFullRoom();
        CFileStrDataStream out;
        out.version = g_DataFileVersion;
        room->SaveToStream(out, "actRoom");
        const std::string path = (dir.path() / name).string();
        EXPECT_TRUE(out.Save(path));
        return path;
    }
    static const std::vector<std::string>& Calls() { return doubles::g_ScriptCalls; }
    test::TempDir dir;
};

// Loading reports failure yet still leaves a usable room, so callers may go on using g_ActRoom
// after a false result.
TEST_F(ActiveRoomTest, AMissingFileLeavesAnEmptyWalledRoom) {
    EXPECT_FALSE(LoadRoomFile((dir.path() / "missing.txt").string()));
    ASSERT_NE(g_ActRoom, nullptr);
    EXPECT_EQ(g_ActRoom->GetXSize(), 30);
    EXPECT_EQ(g_ActRoom->GetYSize(), 20);
    ASSERT_EQ(g_ActRoom->GetObjectsCount(), 1);
    EXPECT_TRUE(g_ActRoom->GetObject(0)->IsWall());
    EXPECT_TRUE(g_ActRoom->critters.empty());
    // The prefix also matches "Events:on" and "Events:off", so the fallback must neither raise an
    // event nor switch events.
    EXPECT_EQ(
        std::count_if(Calls().begin(), Calls().end(), [](const std::string& c) { return c.starts_with("Event"); }), 0);
    EXPECT_NE(g_RoomHistory.GetInitialRoom(), nullptr);
}

TEST_F(ActiveRoomTest, LoadingRunsTheScriptsRaisesOnLoadAndRenewsTheHistory) {
    const std::string path = SaveFullRoom("full.txt");
    // The generation scripts of the working folder are loaded with the room's.
    test::ScopedWorkingDir inDir(dir.path());
    std::filesystem::create_directories(dir.path() / "Scripts/Generations");
    std::ofstream(dir.path() / "Scripts/Generations/ice.lua") << "-- ice\n";
    std::ofstream(dir.path() / "Scripts/Generations/ice.lua.bak") << "-- old\n";
    // Two draws are taken and the seed is then set again, so the load meets the same two values. A
    // further draw added to loading ahead of the idle limit would break the sum checked below.
    Sexy::SeedRandom(5);
    const uint32_t a = Sexy::Random(), b = Sexy::Random();
    Sexy::SeedRandom(5);
    ASSERT_TRUE(LoadRoomFile(path));
    EXPECT_EQ(g_ActRoom->GetFileName(), path);
    // The order matters: the host is reset first, objects are announced in index order (anchor is
    // object 1, the swimmer 5), and the event comes only after events are switched on. The .bak
    // file must not appear.
    const std::vector<std::string> expected = {"Reset",
                                               "LoadScript:Rooms/full.lua",
                                               "LoadScript:Scripts/Rooms/Secret_scripts/idle.lua",
                                               "Global:anchor=1",
                                               "LoadScript:Scripts/Objects/swimmer.lua",
                                               "Call:swimmer 5",
                                               "Global:star=7",
                                               "Global:small=8",
                                               "LoadScript:Scripts/Generations/ice.lua",
                                               "Events:on",
                                               "Event:23"};
    EXPECT_EQ(Calls(), expected);
    // Each term is truncated on its own. A draw of 2^30 gives 524288 / 1048576 = 0.5, which adds
    // 500.
    EXPECT_EQ(g_IdleLimit, 4000 + int((a >> 11) / 1048576.0 * 1000) + int((b >> 11) / 1048576.0 * 1000));
    const CRoom* firstCopy = g_RoomHistory.GetInitialRoom();
    ASSERT_NE(firstCopy, nullptr);
    EXPECT_EQ(fixtures::RoomText(*const_cast<CRoom*>(firstCopy)), fixtures::RoomText(*g_ActRoom));

    // With the step at 0 instead of -1, loading has to switch events off. The log is cleared
    // because it still holds the first load's calls.
    g_ReplayStep = 0;
    doubles::g_ScriptCalls.clear();
    ASSERT_TRUE(LoadRoomFile(path));
    g_ReplayStep = -1;
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "Events:off") != Calls().end());
    // Rooms of the first load that were still held would raise this count above 2.
    EXPECT_EQ(g_RoomHistory.GetLiveRooms(), 2);
}

TEST_F(ActiveRoomTest, NewRoomsAreWalledAndDrawTheirIdleLimit) {
    for (uint32_t seed : {0u, 1u, 77u, 123456u}) {
        Sexy::SeedRandom(seed);
        // Zeroing the limit keeps a value from the previous seed from passing. The bounds are 4000
        // plus two terms of 0 to 999 each.
        g_IdleLimit = 0;
        NewActRoom(21, 16, 30, 30);
        EXPECT_GE(g_IdleLimit, 4000);
        EXPECT_LE(g_IdleLimit, 5998);
    }
    const CShape& walls = *g_ActRoom->GetObject(0)->GetShape();
    EXPECT_EQ(walls.GetXSize(), 21);
    EXPECT_EQ(walls.GetField(0, 7), 1);
    EXPECT_EQ(walls.GetField(5, 7), 0);
    ASSERT_NE(g_RoomHistory.GetInitialRoom(), nullptr);
    EXPECT_EQ(g_RoomHistory.GetInitialRoom()->GetObjectsCount(), 1);
}

}  // namespace

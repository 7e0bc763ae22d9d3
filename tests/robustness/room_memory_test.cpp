// Entering and leaving a room, with its script running, holds no more memory after two hundred
// rounds than after the first twenty: whatever a room allocates goes with it. The first rounds
// fill the caches that live as long as the process (images, texts, the script runtime's tables).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "lua_utils/assert.h"
#include "lua_utils/timer.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/room.h"
#include "scripting/script_host.h"
#include "support/memory_use.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWarmUpRounds = 20;
constexpr int kRounds = 200;
// Ticks played in each visit: long enough for the rules and the script's first events.
constexpr int kTicksPerVisit = 50;
// The C library counts the blocks its per-thread cache keeps for reuse (up to seven of each small
// size) as in use, which moves the figure by up to about 200 KB with no block lost. A room that
// stayed behind would take far more: its grid, objects, drawing and script state.
constexpr size_t kToleranceBytes = 256 * 1024;
// Rooms with scripts, critters and items, visited in turn.
constexpr const char* kRooms[] = {"Rooms/tutorial0.txt", "Rooms/LabLevel1.txt", "Rooms/StarCrossroad.txt"};

// Bytes of the heap in use now; under AddressSanitizer its allocator keeps the count.
class RoomMemory : public ::testing::Test {
protected:
    void SetUp() override {
        previousDialog = lua_utils::set_assert_dialog(
            [](const lua_utils::assert_report&, const std::string&) { return lua_utils::assert_choice::ignore; });
        lua_utils::set_time_source(GetActRoomTime);
        CreateScriptHost();
    }
    void TearDown() override {
        g_ActRoom.reset();
        DestroyScriptHost();
        lua_utils::set_assert_dialog(previousDialog);
    }

    void Visit(int round) {
        ASSERT_TRUE(LoadRoomFile(kRooms[size_t(round) % std::size(kRooms)]));
        g_ActRoom->EnterGameMode(false, false, false, false);
        for (int tick = 0; tick < kTicksPerVisit; ++tick)
            g_ActRoom->Update();
        g_ActRoom.reset();
    }

    // The game's data folder is only read.
    test::ScopedWorkingDir inData{std::string(QP2_SOURCE_DIR) + "/data"};
    lua_utils::assert_dialog previousDialog;
};

TEST_F(RoomMemory, EnteringAndLeavingARoomDoesNotGrowTheHeap) {
    int round = 0;
    for (; round < kWarmUpRounds; ++round)
        ASSERT_NO_FATAL_FAILURE(Visit(round));
    const size_t heapAfterWarmUp = test::LiveHeapBytes();
    const int roomsAfterWarmUp = g_RoomHistory.GetLiveRooms();
    for (; round < kRounds; ++round)
        ASSERT_NO_FATAL_FAILURE(Visit(round));
    const size_t heapAtEnd = test::LiveHeapBytes();

    EXPECT_EQ(g_RoomHistory.GetLiveRooms(), roomsAfterWarmUp) << "rooms left alive";
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + kToleranceBytes)
        << "grew by " << (heapAtEnd - heapAfterWarmUp) << " bytes over " << (kRounds - kWarmUpRounds) << " rounds";
}

}  // namespace

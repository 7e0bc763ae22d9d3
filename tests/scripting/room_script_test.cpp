// Macro room scripts, as rooms bring them, driving the room through the bindings.
#include <gtest/gtest.h>

#include <sstream>

#include "data/packet.h"
#include "data/packet_manager.h"
#include "graphics/representation/gr_representation.h"
#include "host_fixture.h"
#include "room/model/critter.h"

namespace {

using test::HostTest;

// Reacts to the fish's move, sleeps two seconds, then moves the box.
const char* kRoomScript =
    "ON_MOVE_START fish\r\n"
    "  moved_dir = direction\r\n"
    "  SLEEP 2\r\n"
    "  GetActRoom():MoveObjectTo(GetActRoom():GetObject(box), 5, 6)\r\n"
    "  box_moved_at = GetActRoom():GetTime()\r\n"
    "end\r\n";

// Every test here starts at room time 100 with the fish at (1, 1) and the box at (3, 3), the same
// names that the Lua source uses.
class RoomScriptTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeRoom(100);
        fish = AddFish("fish", 1, 1);
        box = AddItem("box", 3, 3);
    }

    // Needs the script already loaded. The handler runs up to its SLEEP inside RaiseScriptEvent,
    // so moved_dir can be read at once. The sleep lasts 200 ticks: 199 of them leave the box where
    // it was, and two more take the room past the wake-up.
    void PlayTheMove() {
        g_ScriptHost->RaiseScriptEvent(2, {double(fish->GetId()), double(dir_right)});
        EXPECT_EQ(Global("moved_dir"), "2");
        Play(199);
        EXPECT_EQ(box->GetX(), 3);
        Play(2);
        EXPECT_EQ(box->GetX(), 5);
        EXPECT_EQ(box->GetY(), 6);
        // The lookup by cell must agree with the object's own coordinates, at the new place as
        // well as the old one.
        EXPECT_EQ(g_ActRoom->GetObjectAt(5, 6), box);
        EXPECT_EQ(g_ActRoom->GetObjectAt(3, 3), nullptr);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(reports.empty()) << reports.front().message;
    }

    CCritter* fish = nullptr;
    CRoomObject* box = nullptr;
};

TEST_F(RoomScriptTest, AScriptFromDiskReactsToAMoveSleepsAndMovesAnObject) {
    Write("Rooms/room.lua", kRoomScript);
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    PlayTheMove();
    // The room started at 100 and played 199 + 2 ticks, so the move came on the last of them.
    EXPECT_EQ(Global("box_moved_at"), "301");
}

TEST_F(RoomScriptTest, AScriptFromAPacketDoesTheSame) {
    Write("Rooms/packed.lua", kRoomScript);
    std::ostringstream log;
    ASSERT_TRUE(CPacket::Create("Rooms/rooms.q2p", "Rooms/*.*", log, false)) << log.str();
    // The packet was written into the folder it packs, so it has to move out before that folder is
    // deleted. Afterwards the packet is the only place left that holds the script.
    std::filesystem::rename(dir.path() / "Rooms/rooms.q2p", dir.path() / "rooms.q2p");
    std::filesystem::remove_all(dir.path() / "Rooms");
    CPacketManager packets;
    ASSERT_TRUE(packets.LoadPacket("rooms.q2p", false));
    ASSERT_TRUE(packets.FileExists("Rooms/packed.lua"));
    g_ScriptHost->LoadScript("Rooms/packed.lua", true);
    PlayTheMove();
}

// Both files handle the same event. If the second file started its count again, its handler would
// take the name of the first and replace it: room_loaded would stay nil and idle_loaded would
// reach 2.
TEST_F(RoomScriptTest, RoomAndIdleScriptsNumberTheirHandlersOnOneCount) {
    Write("Rooms/room.lua", "ON_ROOM_LOAD\r\n room_loaded = true\r\nend\r\n");
    Write("Scripts/Rooms/Secret_scripts/idle.lua", "ON_ROOM_LOAD\r\n idle_loaded = (idle_loaded or 0) + 1\r\nend\r\n");
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    g_ScriptHost->LoadScript("Scripts/Rooms/Secret_scripts/idle.lua", true);
    g_ScriptHost->RaiseScriptEvent(23, {});
    EXPECT_EQ(Global("room_loaded"), "true");
    EXPECT_EQ(Global("idle_loaded"), "1");
}

TEST_F(RoomScriptTest, TheStopOfAMoveAndOfAFallReachTheScripts) {
    Run("function on_move_stop(event, id, dir) move_stop = id .. ':' .. dir end\n"
        "function on_fall_stop(event, id, dir) fall_stop = id .. ':' .. dir end\n"
        "OnEvent(3, 'on_move_stop') OnEvent(7, 'on_fall_stop')");
    CGrRepresentation& swim = *fish->GetGrRepres();
    swim.StartAnimStateDir(as_moving_freely, dir_right, 10, 100);
    EXPECT_EQ(Global("move_stop"), "nil");  // starting a move stops nothing
    swim.StartAnimStateDir(as_moving_freely, dir_right, 10, 110);
    EXPECT_EQ(Global("move_stop"), "nil");  // nor does going on the same way
    // The new state has no direction, yet the handler gets 2, the direction of the move that has
    // just ended.
    swim.StartAnimStateDir(as_none, dir_none, 0, 120);
    EXPECT_EQ(Global("move_stop"), std::to_string(fish->GetId()) + ":2");

    CGrRepresentation& drop = *box->GetGrRepres();
    drop.StartAnimStateDir(as_falling, dir_down, 10, 120);
    drop.StartAnimStateDir(as_none, dir_none, 0, 130);
    // Here 4 is dir_down, again taken from the state that ended and not from dir_none.
    EXPECT_EQ(Global("fall_stop"), std::to_string(box->GetId()) + ":4");
    EXPECT_EQ(Global("move_stop"), std::to_string(fish->GetId()) + ":2");  // a fall ends as a fall only
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

}  // namespace

// Macro room scripts, as rooms bring them, driving the room through the bindings.
#include <gtest/gtest.h>

#include <sstream>

#include "data/packet.h"
#include "data/packet_manager.h"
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

class RoomScriptTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeRoom(100);
        fish = AddFish("fish", 1, 1);
        box = AddItem("box", 3, 3);
    }

    void PlayTheMove() {
        g_ScriptHost->RaiseScriptEvent(2, {double(fish->GetId()), double(dir_right)});
        EXPECT_EQ(Global("moved_dir"), "2");
        Play(199);
        EXPECT_EQ(box->GetX(), 3);
        Play(2);
        EXPECT_EQ(box->GetX(), 5);
        EXPECT_EQ(box->GetY(), 6);
        EXPECT_EQ(g_ActRoom->GetObjectAt(5, 6), box);
        EXPECT_EQ(g_ActRoom->GetObjectAt(3, 3), nullptr);
        EXPECT_TRUE(reports.empty()) << reports.front().message;
    }

    CCritter* fish = nullptr;
    CRoomObject* box = nullptr;
};

TEST_F(RoomScriptTest, AScriptFromDiskReactsToAMoveSleepsAndMovesAnObject) {
    Write("Rooms/room.lua", kRoomScript);
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    PlayTheMove();
    EXPECT_EQ(Global("box_moved_at"), "301");
}

TEST_F(RoomScriptTest, AScriptFromAPacketDoesTheSame) {
    Write("Rooms/packed.lua", kRoomScript);
    std::ostringstream log;
    ASSERT_TRUE(CPacket::Create("Rooms/rooms.q2p", "Rooms/*.*", log, false)) << log.str();
    std::filesystem::rename(dir.path() / "Rooms/rooms.q2p", dir.path() / "rooms.q2p");
    std::filesystem::remove_all(dir.path() / "Rooms");
    CPacketManager packets;
    ASSERT_TRUE(packets.LoadPacket("rooms.q2p", false));
    ASSERT_TRUE(packets.FileExists("Rooms/packed.lua"));
    g_ScriptHost->LoadScript("Rooms/packed.lua", true);
    PlayTheMove();
}

TEST_F(RoomScriptTest, RoomAndIdleScriptsNumberTheirHandlersOnOneCount) {
    Write("Rooms/room.lua", "ON_ROOM_LOAD\r\n room_loaded = true\r\nend\r\n");
    Write("Scripts/Rooms/Secret_scripts/idle.lua", "ON_ROOM_LOAD\r\n idle_loaded = (idle_loaded or 0) + 1\r\nend\r\n");
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    g_ScriptHost->LoadScript("Scripts/Rooms/Secret_scripts/idle.lua", true);
    g_ScriptHost->RaiseScriptEvent(23, {});
    EXPECT_EQ(Global("room_loaded"), "true");
    EXPECT_EQ(Global("idle_loaded"), "1");
}

}  // namespace

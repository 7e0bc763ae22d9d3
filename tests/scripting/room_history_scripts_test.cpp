// Undo through the room's own history, with the real host: the scripts of the rebuilt room load
// while the old room is still active, and the old room is freed right after.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host_fixture.h"
#include "room/history/room_history.h"

namespace {

const char* kUndoScript = R"(
globals.count = globals.count or 0
function Plain(id) coroutine.yield("sleep", 5) plain_done = true end
function Keeper(id) Survive(id, 1) coroutine.yield("sleep", 3) kept_done = true end
OnEvent(0, "Plain")
OnEvent(1, "Keeper")
OnTimer(1, "Tick")
function Tick() ticks = (ticks or 0) + 1 end
held_room = GetActRoom()
)";

class HistoryScriptsTest : public test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // A room of the game's, with this test's script.
        std::ifstream in(std::filesystem::path(QP2_SOURCE_DIR) / "data/Rooms/Welcome.txt");
        std::string room((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string script = "Scripts/Rooms/Welcome.lua";
        room.replace(room.find(script), script.size(), "Rooms/undo.lua");
        Write("Rooms/undo.txt", room);
        Write("Rooms/undo.lua", kUndoScript);
        // The room's rock is drawn by the game's generation recipes (without their art it stays blank).
        std::ifstream recipes(std::filesystem::path(QP2_SOURCE_DIR) / "data/Scripts/Generations/rock.lua");
        Write("Scripts/Generations/rock.lua",
              std::string((std::istreambuf_iterator<char>(recipes)), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(LoadRoomFile("Rooms/undo.txt"));
        g_ActRoom->EnterGameMode(true, false, false, false);
    }
    void TearDown() override {
        g_RoomHistory.Clear();
        g_RoomHistory.Shutdown();
        HostTest::TearDown();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            g_ActRoom->Update();
    }
};

TEST_F(HistoryScriptsTest, UndoRewindsSleepersKeepsSurvivorsAndGlobalsAndLeavesNoHandleIntoTheFreedRoom) {
    Ticks(10);
    g_RoomHistory.Snapshot();
    g_ScriptHost->RaiseScriptEvent(0, {});
    g_ScriptHost->RaiseScriptEvent(1, {});
    Run("globals.count = 5 ticks = 0");
    Ticks(100);

    ASSERT_TRUE(reports.empty()) << reports.front().message;
    g_RoomHistory.StepBack(1);
    EXPECT_EQ(Global("globals.count"), "5");
    // The rebuilt room's script ran while the old room was active; that room is gone now.
    EXPECT_NE(Global("pcall(function() return held_room:GetTime() end)"), "true");
    EXPECT_EQ(Global("GetActRoom():GetTime() == " + std::to_string(g_ActRoom->GetTime())), "true");
    Ticks(2000);
    EXPECT_EQ(Global("kept_done"), "true");
    EXPECT_EQ(Global("plain_done"), "nil");
    EXPECT_NE(Global("ticks"), "nil");
}

}  // namespace

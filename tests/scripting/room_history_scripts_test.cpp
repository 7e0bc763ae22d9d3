// Undo through the room's own history, with the real host: the scripts of the rebuilt room load
// while the old room is still active, and the old room is freed right after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "data/data_stream.h"
#include "graphics/representation/gr_representation.h"
#include "host_fixture.h"
#include "menus/profile/profile.h"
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

// A fish, a stone to push off a ledge and a starfish below:
//   ##########
//   #F.a.....#
//   #.###.####
//   #..*.....#
//   ##########
const char* kPlayRoom = R"(float version 0.070103
CRoom actRoom
{
   int xSize 10
   int ySize 5
   string scriptName Rooms/play.lua
   CRoomGrRepresentation grRepres
   {
      int dX 30
      int dY 30
   }
   CRoomObject 
   {
      CShape shape
      {
         int xSize 10
         int ySize 5
         string fields 11111111111000000001101110111110000000011111111111
      }
      ERoomObjectType type rot_wall
      EObjectWeight weight ow_static
      bool placed true
      SPos pos 0;0
   }
   CCritter 
   {
      CShape shape
      {
         int xSize 1
         int ySize 1
         string fields 1
      }
      ERoomObjectType type rot_critter
      EObjectWeight weight ow_swim
      string name Fish
      bool placed true
      SPos pos 1;1
      =
      ECritterType critType ct_big_fish
      ECritterClass critClass cc_fish
      EDirection lookDir dir_right
      EDirection stickDir dir_down
      bool dead false
   }
   CRoomObject 
   {
      CShape shape
      {
         int xSize 1
         int ySize 1
         string fields 1
      }
      ERoomObjectType type rot_item
      EObjectWeight weight ow_normal
      string name Stone
      bool placed true
      SPos pos 3;1
   }
   CRoomObject 
   {
      CShape shape
      {
         int xSize 1
         int ySize 1
         string fields 1
      }
      ERoomObjectType type rot_item
      EObjectWeight weight ow_none
      string name Star
      bool placed true
      SPos pos 3;3
   }
   int activeCritter -1
}
)";

const char* kPlayScript = R"(
globals.stars = 0
function Sleeper() coroutine.yield("sleep", 1) woke = true end
function Collected() globals.stars = globals.stars + 1 end
OnEvent(10, "Collected")
OnEvent(100, "Sleeper")
)";

class PlayUndoTest : public HistoryScriptsTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Write("Rooms/play.txt", kPlayRoom);
        Write("Rooms/play.lua", kPlayScript);
        ASSERT_TRUE(LoadRoomFile("Rooms/play.txt"));
        g_ActRoom->EnterGameMode(true, false, false, false);
    }
    static bool AtRest() {
        if (g_ActRoom->motionKind != as_none)
            return false;
        for (const auto& o : g_ActRoom->objects)
            if (o->IsPlaced() && o->GetGrRepres()->animState != as_none &&
                o->GetGrRepres()->animEndTime > g_ActRoom->gameTime)
                return false;
        return true;
    }
    void Settle() {
        for (int i = 0; i < 500 && !AtRest(); ++i)
            g_ActRoom->Update();
    }
    void Press(int key) {
        Settle();
        g_ActRoom->KeyDown(key, false, false, false);
        g_ActRoom->Update();
        g_ActRoom->Update();
        g_ActRoom->KeyUp(key, false, false, false);
        Settle();
    }
    // A state from its objects on: the time, the scripts' state and the dialogue left out.
    static std::string RoomPart(std::string text) {
        CStrDataStream s;
        s.version = g_DataFileVersion;
        s.SetText(std::move(text));
        s.ReadInt();
        for (int block = 0; block < 2; ++block) {
            void* data = nullptr;
            int32_t size = 0;
            s.ReadBlock(data, size);
            delete[] static_cast<char*>(data);
        }
        s.ReadString();
        s.ReadString();
        return std::string(s.UnreadText());
    }
    // The room's own state as the rules see it: every object's weight and place, the active critter
    // and the counters. (Entering game mode starts every critter's animation again at the restored
    // time, so the element trees' start times are left out.)
    static std::string Layout() {
        const CRoom& room = *g_ActRoom;
        std::string text;
        for (const auto& o : room.objects)
            text += std::to_string(o->GetWeight()) + "@" + std::to_string(o->GetX()) + ";" + std::to_string(o->GetY()) +
                    (o->IsPlaced() ? " " : "- ");
        for (int value : {room.IndexOfObject(room.activeCritter), room.collectedStars, room.solvedTime, room.lostTime,
                          room.GetNMoves()})
            text += std::to_string(value) + " ";
        return text + room.movesRecord;
    }
    static int Time(const std::string& text) {
        CStrDataStream s;
        s.version = g_DataFileVersion;
        s.SetText(text);
        return s.ReadInt();
    }
};

TEST_F(PlayUndoTest, EveryUndoStepAfterPushesAStarAndASleeperEqualsTheStateRecordedThenAndGlobalsSurvive) {
    constexpr int kLeft = 37, kRight = 39, kDown = 40;
    Settle();
    g_ScriptHost->RaiseScriptEvent(100, {});  // the sleeper: asleep at the first move, awake before the last
    // The room before every press, by game time: a snapshot is taken as the move begins.
    std::vector<std::pair<int, std::string>> before;
    for (int key : {kRight, kRight, kRight, kLeft, kLeft, kLeft, kLeft, kDown, kDown, kRight, kRight, kRight}) {
        before.emplace_back(g_ActRoom->GetTime(), Layout());
        Press(key);
    }
    ASSERT_TRUE(reports.empty()) << reports.front().message;
    CRoomObject* stone = g_ActRoom->GetObject(2);
    EXPECT_EQ(stone->GetX(), 5);  // pushed twice, then fell
    EXPECT_EQ(stone->GetY(), 3);
    EXPECT_EQ(g_ActRoom->collectedStars, 1);
    EXPECT_EQ(Global("globals.stars"), "1");
    EXPECT_EQ(Global("woke"), "true");

    const int kept = g_RoomHistory.GetSnapshotsCount();
    ASSERT_GE(kept, 3);  // the first move, each push (plain moves after them merge into one step)
    std::vector<std::string> recorded;
    for (int k = 0; k < kept; ++k)
        recorded.push_back(g_RoomHistory.GetSnapshot(k).GetText());
    for (int k = 0; k < kept; ++k) {
        EXPECT_EQ(g_RoomHistory.StepBack(1), k + 1 < kept);
        const int time = Time(recorded[size_t(k)]);
        EXPECT_EQ(g_ActRoom->GetTime(), time) << "step " << k;
        auto then = std::find_if(before.rbegin(), before.rend(), [time](const auto& b) { return b.first <= time; });
        ASSERT_NE(then, before.rend());
        EXPECT_EQ(Layout(), then->second) << "step " << k;
        EXPECT_EQ(Global("globals.stars"), "1") << "step " << k;
    }
    EXPECT_EQ(g_ActRoom->collectedStars, 0);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    EXPECT_EQ(g_ActRoom->GetObject(2)->GetX(), 3);
    // Back at the first move the sleeper sleeps again, and wakes on the restored room's clock.
    EXPECT_EQ(Global("woke"), "nil");
    for (int i = 0; i < 150; ++i)
        g_ActRoom->Update();
    EXPECT_EQ(Global("woke"), "true");
    EXPECT_TRUE(reports.empty());
}

// A position written by one process and loaded by another: the saving process is this test
// program started anew (gtest runs the statement of an exit test in a fresh process), which shares
// only the profile folder, named in the environment.
class PositionAcrossProcessesTest : public PlayUndoTest {
protected:
    static constexpr const char* kFolderVariable = "QP2_TEST_SHARED_PROFILES";

    void TearDown() override {
        g_ActProfile = nullptr;
        profile.reset();
        SetProfilesFolder(std::string());
        PlayUndoTest::TearDown();
    }
    CRoomStats* OpenProfile(const std::string& folder) {
        SetProfilesFolder(folder);
        profile = std::make_unique<CProfile>(nullptr);
        g_ActProfile = profile.get();
        EXPECT_TRUE(profile->SetActiveProfile("Tester", true));
        CRoomStats* record = profile->GetRoomStats("play.txt", true, false);
        profile->SetCurrentRoomStats(record);
        profile->ScanSavedPositions(record);
        return record;
    }
    // The saving process: two pushes, a sleeper and the position; then the state that this process
    // itself gets from loading it, for the other process to compare with.
    void SaveAndExit(const std::string& folder) {
        for (int key : {39, 39, 39})
            Press(key);
        g_ScriptHost->RaiseScriptEvent(100, {});
        g_ActRoom->Update();
        const bool saved = g_RoomHistory.SaveNewPosition();
        g_RoomHistory.LoadSavedPosition(0, true);
        std::ofstream(folder + "/expected.txt", std::ios::binary) << StateText();
        const auto own = dir.path();
        std::filesystem::current_path(own.parent_path());
        std::filesystem::remove_all(own);
        // Without the process's static teardown: only the files count.
        _exit(saved && reports.empty() ? 0 : 3);
    }
    static std::string StateText() {
        CStrDataStream s;
        s.version = g_DataFileVersion;
        g_ActRoom->SaveState(s, 0);
        return RoomPart(std::string(s.GetText()));
    }
    std::unique_ptr<CProfile> profile;
};

TEST_F(PositionAcrossProcessesTest, APositionSavedInOneProcessLoadsInAnotherAndTheLoadCanBeUndone) {
    const char* shared = std::getenv(kFolderVariable);
    const std::string folder = shared ? shared : (dir.path() / "Profiles").string();
    std::filesystem::create_directories(folder);
    CRoomStats* record = OpenProfile(folder);
    ASSERT_EQ(record->GetSavedPositionCount(), 0);
    ::setenv(kFolderVariable, folder.c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SaveAndExit(folder), ::testing::ExitedWithCode(0), "");
    ::unsetenv(kFolderVariable);

    profile->ScanSavedPositions(record);
    ASSERT_EQ(record->GetSavedPositionCount(), 1);
    std::ifstream in(folder + "/expected.txt", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());

    Press(40);  // this process's own move, so that the load has something to undo
    const std::string before = Layout();
    g_RoomHistory.LoadSavedPosition(0, true);
    EXPECT_EQ(StateText(), expected);
    EXPECT_EQ(g_ActRoom->GetObject(2)->GetX(), 5);
    EXPECT_EQ(g_ActRoom->GetObject(2)->GetY(), 3);
    // The other process's sleeper sleeps on here and wakes on this room's clock.
    EXPECT_EQ(Global("woke"), "nil");
    for (int i = 0; i < 150; ++i)
        g_ActRoom->Update();
    EXPECT_EQ(Global("woke"), "true");

    g_RoomHistory.StepBack(1);
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(g_ActRoom->GetObject(1)->GetY(), 2);
    Press(40);  // play goes on
    EXPECT_EQ(g_ActRoom->GetNMoves(), 2);
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

}  // namespace

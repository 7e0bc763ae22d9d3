// The history: snapshots, undo steps, thinning, saved positions and the initial copy's lifetime.
#include "room/history/room_history.h"
#include "menus/profile/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/data_stream.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room_fixtures.h"
#include "support/temp_dir.h"

namespace {

using fixtures::StateText;

class RoomHistoryTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        {
            // The art of the game's data folder, so that trees read back from a state keep it.
            std::unique_ptr<CRoom> probe = fixtures::MakeFullRoom();
            probe->EnterGameMode(false, false, false, false);
            fixtures::WriteArtOf(*probe);
        }
        doubles::RenewCaches();
        g_ActRoom = fixtures::MakeFullRoom();
        g_ActRoom->SetFileName("Rooms/full.txt");
        // As after loading: the history starts, then the room is played with every tree posed.
        g_RoomHistory.SetInitial();
        g_ActRoom->EnterGameMode(false, false, false, false);
        doubles::g_ScriptCalls.clear();
    }
    // A stand-in for one move: an object goes one cell right, the counters go on.
    static void Move(int step) {
        CRoom& room = *g_ActRoom;
        CRoomObject* critter = room.GetCritterByIndex(step % 3);
        room.MoveObjectTo(critter, critter->GetX() + 1, critter->GetY());
        room.moves++;
        room.movesRecord += char('!' + step);
        room.gameTime += 20;
    }
    test::TempDir art;
    test::ScopedWorkingDir inArt{art.path()};
    static bool Called(const std::string& call) {
        return std::find(doubles::g_ScriptCalls.begin(), doubles::g_ScriptCalls.end(), call) !=
               doubles::g_ScriptCalls.end();
    }
    static size_t CallIndex(const std::string& call) {
        return size_t(std::find(doubles::g_ScriptCalls.begin(), doubles::g_ScriptCalls.end(), call) -
                      doubles::g_ScriptCalls.begin());
    }
};

TEST_F(RoomHistoryTest, EveryUndoStepRestoresTheStateRecordedThen) {
    std::vector<std::string> recorded;
    for (int step = 0; step < 6; ++step) {
        recorded.push_back(StateText(*g_ActRoom));
        g_RoomHistory.Snapshot();
        Move(step);
    }
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 6);
    for (int step = 5; step >= 0; --step) {
        const bool more = g_RoomHistory.StepBack(1);
        EXPECT_EQ(more, step > 0);
        EXPECT_EQ(StateText(*g_ActRoom), recorded[size_t(step)]) << step;
        EXPECT_TRUE(g_ActRoom->InGameMode());
    }
    EXPECT_FALSE(g_RoomHistory.StepBack(1));
    EXPECT_TRUE(g_RoomHistory.StepForward());
    EXPECT_FALSE(Called("DamagedScriptState"));  // the binary script blocks came back whole

    // The next move forgets the undone steps.
    Move(7);
    g_RoomHistory.Snapshot();
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 1);
    EXPECT_EQ(g_RoomHistory.GetPosition(), 0);
    EXPECT_FALSE(g_RoomHistory.StepForward());
}

TEST_F(RoomHistoryTest, StepsBackSeveralAtOnceAndDropsMergedSnapshots) {
    std::vector<std::string> recorded;
    for (int step = 0; step < 4; ++step) {
        recorded.push_back(StateText(*g_ActRoom));
        g_RoomHistory.Snapshot();
        Move(step);
    }
    EXPECT_TRUE(g_RoomHistory.StepBack(2));
    EXPECT_EQ(StateText(*g_ActRoom), recorded[2]);
    EXPECT_EQ(g_RoomHistory.GetPosition(), 2);
    EXPECT_EQ(g_RoomHistory.DropNewest(), 1);
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 3);
    EXPECT_FALSE(g_RoomHistory.StepBack(10));
    EXPECT_EQ(StateText(*g_ActRoom), recorded[0]);
}

TEST_F(RoomHistoryTest, ScriptsKeepTheirOwnStateAcrossAnUndo) {
    doubles::g_ScriptGlobal = 5;
    g_RoomHistory.Snapshot();
    Move(0);
    doubles::g_ScriptGlobal = 99;  // set by a script after the move
    doubles::g_ScriptCalls.clear();
    g_RoomHistory.StepBack(1);
    EXPECT_EQ(doubles::g_ScriptGlobal, 99);
    // The order that lets the scripts come back: their state aside, the room rebuilt with its
    // scripts and its snapshot, then the scripts' state merged back at the restored time.
    const std::vector<std::string> order = {"SaveScriptState",           "SaveScriptSnapshot", "Reset",
                                            "LoadScript:Rooms/full.lua", "LoadScriptState",    "LoadScriptSnapshot",
                                            "MergeScriptState:0",        "Events:on",          "Event:30 0"};
    for (size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_LT(CallIndex(order[i]), CallIndex(order[i + 1])) << order[i] << " before " << order[i + 1];
    EXPECT_TRUE(Called("Event:30 " + std::to_string(g_ActRoom->GetObjectsCount() - 1)));
    // The snapshot now carries the scripts' current state.
    EXPECT_NE(g_RoomHistory.GetSnapshot(0).GetText().find("g=99"), std::string::npos);
}

TEST_F(RoomHistoryTest, ASnapshotThatNoLongerFitsIsRefusedWithTheRoomIntact) {
    g_RoomHistory.Snapshot();
    Move(0);
    // A script added an object after the room was loaded: the snapshot has one object more than
    // the initial copy.
    fixtures::AddItem(*g_ActRoom, ow_normal, 15, 12);
    g_RoomHistory.Snapshot();
    CRoom* before = g_ActRoom.get();
    const std::string state = StateText(*g_ActRoom);
    doubles::g_ScriptCalls.clear();
    EXPECT_TRUE(g_RoomHistory.StepBack(1));
    EXPECT_EQ(g_ActRoom.get(), before);
    EXPECT_EQ(StateText(*g_ActRoom), state);
    EXPECT_EQ(g_RoomHistory.GetPosition(), 0);
    EXPECT_FALSE(Called("Reset"));
}

TEST_F(RoomHistoryTest, ThinningKeepsTheRecentStepsAndTheOldest) {
    for (int t = 0; t <= CRoomHistory::kMaxSnapshots; ++t) {
        g_ActRoom->gameTime = t;
        g_RoomHistory.Snapshot();
    }
    ASSERT_EQ(g_RoomHistory.GetSnapshotsCount(), 1335);
    auto timeOf = [](int k) {
        CStrDataStream s;
        s.SetText(g_RoomHistory.GetSnapshot(k).GetText());
        return s.ReadInt();
    };
    EXPECT_EQ(timeOf(0), 2000);
    EXPECT_EQ(timeOf(668), 1332);  // the newest 669 stay whole
    EXPECT_EQ(timeOf(669), 1330);  // then every other one
    EXPECT_EQ(timeOf(1333), 2);
    EXPECT_EQ(timeOf(1334), 0);  // the oldest
}

TEST_F(RoomHistoryTest, TheInitialCopyFollowsTheActiveRoom) {
    EXPECT_EQ(g_RoomHistory.GetLiveRooms(), 2);
    g_RoomHistory.SetInitial();  // renewing deletes the old copy once
    EXPECT_EQ(g_RoomHistory.GetLiveRooms(), 2);

    g_RoomHistory.Snapshot();
    g_RoomHistory.Snapshot();
    g_ActRoom->SetFileName("Rooms/other.txt");
    g_RoomHistory.Snapshot();  // another room: the history starts again
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 1);
    EXPECT_EQ(g_RoomHistory.GetInitialRoom()->GetFileName(), "Rooms/other.txt");

    // The room's end purges the unused sprites of the room group and every unused sprite set.
    g_SpriteCache->Add(std::make_unique<CSprite>(), sg_room, "room art");
    CSprite* art = g_SpriteCache->Find("room art");
    g_SpriteCache->Release(art);  // the Find
    g_SpriteCache->Release(art);  // the Add
    auto set = std::make_unique<CSpriteSet>();
    set->SetIdent("unused set");
    g_SpriteSetCache->Release(g_SpriteSetCache->Add(std::move(set)), false);
    g_ActRoom.reset();
    EXPECT_EQ(g_RoomHistory.GetLiveRooms(), 0);
    EXPECT_EQ(g_RoomHistory.GetInitialRoom(), nullptr);
    EXPECT_EQ(g_SpriteCache->Find("room art"), nullptr);
    EXPECT_EQ(g_SpriteSetCache->Find("unused set"), nullptr);
}

class SavedPositionTest : public RoomHistoryTest {
protected:
    void SetUp() override {
        RoomHistoryTest::SetUp();
        doubles::SetSaveFolder(dir.path().string());
    }
    test::TempDir dir;
};

TEST_F(SavedPositionTest, ALoadedPositionCanBeUndone) {
    const std::string before = StateText(*g_ActRoom);
    auto played = std::make_unique<CRoom>(*g_ActRoom);
    played->MoveObjectTo(played->GetObject(2), 12, 12);
    played->moves = 30;
    ASSERT_TRUE(played->SaveRoomState(g_ActProfile->GetSaveFileName(6, false)));
    const std::string saved = StateText(*played);
    played.reset();

    const std::string session = (dir.path() / "session.bin").string();
    auto recorder = std::make_unique<CSessionRecorder>();
    ASSERT_TRUE(recorder->StartRecording(session));
    SetSessionRecorder(std::move(recorder));
    doubles::g_ScriptCalls.clear();
    g_RoomHistory.LoadSavedPosition(1, true);  // list entry 1 is position number 6
    EXPECT_EQ(StateText(*g_ActRoom), saved);
    g_SessionRecorder->FinishSessionRecording(0, false);
    DeleteSessionRecorder();
    std::ifstream in(session, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // After the 7-byte header: no ticks, the load code 4 with the position's number 6.
    EXPECT_EQ(bytes.substr(7, 5), std::string("\0\0\x04\x06\0", 5));
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 1);

    g_RoomHistory.StepBack(1);
    EXPECT_EQ(StateText(*g_ActRoom), before);
    EXPECT_FALSE(Called("DamagedScriptState"));
}

TEST_F(SavedPositionTest, AFailedLoadLeavesTheRoomAndItsSnapshot) {
    CRoom* room = g_ActRoom.get();
    const std::string before = StateText(*g_ActRoom);
    g_RoomHistory.LoadSavedPosition(0, true);  // number 5: no such file
    EXPECT_EQ(g_ActRoom.get(), room);
    EXPECT_EQ(StateText(*g_ActRoom), before);
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 1);
    EXPECT_TRUE(Called("MergeScriptState:0"));

    g_RoomHistory.LoadSavedPosition(2, true);  // beyond the list
    g_RoomHistory.LoadSavedPosition(-1, false);
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 1);
}

}  // namespace

// The application's start-up and shutdown, and the room view driven by host passes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/board.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "app_fixture.h"
#include "data/packet_manager.h"
#include "data/text_table.h"
#include "framework/image.h"
#include "framework/key_codes.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace {

using test::AppTest;

// Each pointer is tested with EXPECT, not ASSERT, so that one service left behind does not hide
// the others from the report.
void ExpectNoServices() {
    EXPECT_EQ(g_App, nullptr);
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(g_ScriptHost, nullptr);
    EXPECT_EQ(g_SoundSystem, nullptr);
    EXPECT_EQ(g_Graphics, nullptr);
    EXPECT_EQ(g_SpriteCache, nullptr);
    EXPECT_EQ(g_SpriteSetCache, nullptr);
    EXPECT_EQ(g_Settings, nullptr);
    EXPECT_EQ(g_TextTable, nullptr);
    EXPECT_EQ(g_PacketManager, nullptr);
}

// The second round starts on whatever the first close left in the process-wide pointers, so a
// service that is not torn down shows up here.
TEST_F(AppTest, StartsAndClosesTwiceInOneProcess) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Start();
        EXPECT_EQ(g_App, app.get());
        EXPECT_TRUE(app->IsEmbedded());
        ASSERT_NE(g_ScriptHost, nullptr);
        ASSERT_NE(g_Graphics, nullptr);
        ASSERT_NE(g_SoundSystem, nullptr);
        EXPECT_NE(g_TextTable, nullptr);
        // The editor start opens room play and makes no room.
        EXPECT_EQ(board->GetMode(), sm_room);
        EXPECT_EQ(g_ActRoom, nullptr);
        ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
        Passes(3);
        // TearDown passes the same member to CloseHostedApp again, so closing has to accept a
        // pointer that was already given away. `board` is not reset here; the next Start assigns
        // it anew.
        CloseHostedApp(std::move(app));
        ExpectNoServices();
    }
}

TEST_F(AppTest, EmbeddedSettingsAreNotWrittenBack) {
    Start();
    CloseHostedApp(std::move(app));
    EXPECT_FALSE(std::filesystem::exists(config.path() / "Tolva Games")) << "settings file written";
    // SetUp points XDG_CONFIG_HOME at this folder. Any entry below it fails the test, an empty
    // directory included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config.path()))
        ADD_FAILURE() << "unexpected file " << entry.path();
}

TEST_F(AppTest, WindowCaptionCarriesTheRoomName) {
    Start();
    app->SetWindowCaption("Room 7");
    EXPECT_EQ(app->mTitle, "Quelpin 2 - Room 7");
    // An empty name must drop the separator too, leaving the bare title and not one that ends in "
    // - ".
    app->SetWindowCaption("");
    EXPECT_EQ(app->mTitle, "Quelpin 2");
}

// The fish of the first tutorial room swims right on the arrow key, and the frame shows the room.
TEST_F(AppTest, AFishMovesOnInjectedKeysAndTheFrameDraws) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    // A loaded room starts out being edited and ignores the arrow keys; without this call the fish
    // would stay where it is.
    g_ActRoom->EnterGameMode(true, false, false, false);
    CCritter* fish = g_ActRoom->GetActiveCritter();
    ASSERT_NE(fish, nullptr);
    const int startX = fish->GetX();
    const int startY = fish->GetY();
    Passes(20);

    board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
    // 60 passes of 10 ms hold the key for 600 ms; as many follow the release, so that a step under
    // way can finish before the position is read.
    Passes(60);
    board->HandleKeyUp(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(60);
    // Asked for again instead of trusting the pointer across 120 passes.
    fish = g_ActRoom->GetActiveCritter();
    ASSERT_NE(fish, nullptr);
    EXPECT_GT(fish->GetX(), startX);
    EXPECT_EQ(fish->GetY(), startY);
    EXPECT_GT(g_ActRoom->GetNMoves(), 0);

    Sexy::MemoryImage* frame = app->GetScreenImage();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetWidth(), app->mWidth);
    // The room covers the frame with more than one colour.
    const uint32_t first = frame->GetBits()[0];
    bool varied = false;
    // Stops at the first pixel that differs from pixel 0; a frame of one colour is walked to its
    // end and leaves `varied` false.
    for (int i = 0; i < frame->GetWidth() * frame->GetHeight() && !varied; ++i)
        varied = frame->GetBits()[i] != first;
    EXPECT_TRUE(varied);
    EXPECT_TRUE(Sexy::WritePng(*frame, (config.path() / "frame.png").string()));
}

TEST_F(AppTest, AnEditedRoomRunsNoRules) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    // The premise of the test: loading alone must not start play.
    ASSERT_FALSE(g_ActRoom->InGameMode());
    CCritter* fish = g_ActRoom->GetCritterByIndex(0);
    ASSERT_NE(fish, nullptr);
    const int x = fish->GetX();
    // Selected by hand, so that the lack of an active critter cannot be the reason why the fish
    // stays put. The key is then held as long as in the test where it does move.
    g_ActRoom->SetActiveCritter(fish);
    board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(60);
    EXPECT_EQ(fish->GetX(), x);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
}

// Backspace while the room is edited (play left after a move) keeps the edited room.
TEST_F(AppTest, BackspaceIsIgnoredWhileTheRoomIsEdited) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    g_ActRoom->EnterGameMode(true, false, false, false);
    board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(40);
    board->HandleKeyUp(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(60);
    // Without a counted move Backspace would have nothing to undo, and the checks below would hold
    // for the wrong reason.
    ASSERT_GT(g_ActRoom->GetNMoves(), 0);
    g_ActRoom->LeaveGameMode(true, false);
    // An undo puts another room object in place of the active one, so an unchanged address
    // together with an unchanged move count shows that none ran.
    const CRoom* edited = g_ActRoom.get();
    const int moves = g_ActRoom->GetNMoves();
    board->HandleKeyDown(Sexy::KEYCODE_BACK, false, false, false);
    EXPECT_EQ(g_ActRoom.get(), edited);
    EXPECT_EQ(g_ActRoom->GetNMoves(), moves);
}

// With the editor flag the room advances by 10 ms of real time per step, at most ten steps an
// update, and a backlog beyond 100 ms is dropped.
TEST_F(AppTest, EditorRoomStepsFollowRealTime) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    Passes(5);
    struct Case {
        int64_t ms;
        int minSteps, maxSteps;
    };
    // The cases run in this order on one room, and time short of a full step may carry over: 35 ms
    // makes three steps, or four with 5 ms or more left from before. The 10 ms case follows the
    // 2000 ms one on purpose: had the backlog been kept, it would make ten steps instead of one.
    const Case cases[] = {{35, 3, 4}, {2000, 1, 10}, {10, 1, 1}, {95, 9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        const int64_t before = board->GetRoomStepCount();
        const int timeBefore = g_ActRoom->GetTime();
        Pass(c.ms);
        const int64_t steps = board->GetRoomStepCount() - before;
        EXPECT_GE(steps, c.minSteps);
        EXPECT_LE(steps, c.maxSteps);
        // One step is one tick of game time, the unit that the script clock reports.
        EXPECT_EQ(g_ActRoom->GetTime() - timeBefore, steps);
    }
}

TEST_F(AppTest, AnInactiveViewNeitherStepsNorCounts) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    Passes(3);
    board->SetInactive(true);
    const int updates = board->GetUpdateCount();
    const int time = g_ActRoom->GetTime();
    // 100 ms, enough for ten steps in an active view.
    Passes(10);
    EXPECT_EQ(board->GetUpdateCount(), updates);
    EXPECT_EQ(g_ActRoom->GetTime(), time);
    // Focus reaches the application, not the board, and has to wake the view that SetInactive put
    // to sleep.
    app->GotFocus();
    Passes(3);
    EXPECT_GT(board->GetUpdateCount(), updates);
    EXPECT_GT(g_ActRoom->GetTime(), time);
}

TEST_F(AppTest, DebugKeysSetTheOverlayModeWithControlAndShift) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    board->HandleKeyDown('X', true, true, false);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_locals);
    // With the second modifier missing the key must leave the mode of the previous press alone.
    board->HandleKeyDown('V', true, false, false);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_locals);
    board->HandleKeyDown('V', true, true, false);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_ignored);
    board->HandleKeyDown('Z', true, true, true);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_off);
    // Room play without a room takes no key at all.
    g_ActRoom.reset();
    // The mode is already off from the Z press, so a change made by this key would be seen.
    board->HandleKeyDown('C', true, true, false);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_off);
}

TEST_F(AppTest, BackspaceUndoesAMoveWithoutTheInterface) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    g_ActRoom->EnterGameMode(true, false, false, false);
    const int startX = g_ActRoom->GetActiveCritter()->GetX();
    board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(40);
    board->HandleKeyUp(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(60);
    ASSERT_GT(g_ActRoom->GetActiveCritter()->GetX(), startX);

    // Undo replaces the active room: read it again afterwards.
    board->HandleKeyDown(Sexy::KEYCODE_BACK, false, false, false);
    board->HandleKeyUp(Sexy::KEYCODE_BACK, false, false, false);
    Passes(5);
    ASSERT_NE(g_ActRoom, nullptr);
    CCritter* fish = g_ActRoom->GetCritterByIndex(0);
    ASSERT_NE(fish, nullptr);
    // A bound, not an equality: from a start at 5, an X of 6 still passes and 7 fails. It relies
    // on critter 0 being the one that was active at the start.
    EXPECT_LT(fish->GetX(), startX + 2);
}

TEST_F(AppTest, QuitFromRoomPlayDeletesTheRoomAndKeepsTheMode) {
    Start();
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    board->SetMode(sm_room);
    EXPECT_NE(g_ActRoom, nullptr) << "entering the current mode again keeps the room";
    // Quitting is a request, not a mode to be in: the room goes and the application shuts down,
    // while GetMode still answers sm_room.
    board->SetMode(sm_quit);
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(board->GetMode(), sm_room);
    EXPECT_TRUE(app->IsShutdown());
    EXPECT_FALSE(app->UpdateApp());
}

// Standalone, the start runs the framework's own loop until the application quits, then closes it
// and writes the settings back.
TEST_F(AppTest, StandaloneStartBlocksUntilQuitAndSavesTheSettings) {
    // The event queue must exist before the quit can be pushed, and the quit must be waiting
    // before the start, because that call does not return until it is handled.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The second argument 0 selects the standalone run, where the fixture's Start passes 1. The
    // result is null because the application is already closed on return.
    EXPECT_EQ(StartHostedApp(0, 0), nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ExpectNoServices();
    bool saved = false;
    // Directories alone do not count as saved settings; at least one regular file must exist.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config.path()))
        saved = saved || entry.is_regular_file();
    EXPECT_TRUE(saved);
}

// The lost special room shows the game-over pictures over the whole view, whatever the case of its
// file name; a room short of its last move, or another room, shows none.
TEST_F(AppTest, TheGameOverPicturesCoverOnlyTheSpecialRoomOutOfMoves) {
    Start();
    struct Case {
        const char* room;
        bool outOfMoves;
        bool covered;
    };
    const Case cases[] = {
        {"Rooms/ubercritter.txt", true, true},
        {"Rooms/Ubercritter.txt", false, false},
        {"Rooms/tutorial0.txt", true, false},
    };
    // Draws without a host pass, so neither the clock nor the game time moves between two frames.
    // The pixels are copied out, so that the first frame can still be compared after the second is
    // drawn.
    const auto frame = [this] {
        board->MarkDirty();
        app->DrawScreen();
        const Sexy::MemoryImage* image = app->GetScreenImage();
        return std::vector<uint32_t>(image->GetBits(), image->GetBits() + image->GetWidth() * image->GetHeight());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ASSERT_TRUE(LoadRoomFile(c.room));
        Passes(3);
        CRoom& room = *g_ActRoom;
        room.maxMoves = 3;
        room.moves = c.outOfMoves ? 3 : 2;
        // Keeps the loss time below positive in a room just loaded: at tick 3, 1003 - 250 gives
        // 753, where 3 - 250 would be negative.
        room.gameTime += 1000;
        const std::vector<uint32_t> playing = frame();
        // Lost 250 ticks ago: the second picture has faded in over the first.
        room.lostTime = room.gameTime - 250;
        // Only lostTime has changed since `playing` was drawn, so each differing pixel comes from
        // the loss.
        const std::vector<uint32_t> lost = frame();
        size_t changed = 0;
        for (size_t i = 0; i < lost.size(); ++i)
            changed += lost[i] != playing[i];
        // Covered means that more than half of the pixels changed; in the other cases not a single
        // one may.
        if (c.covered)
            EXPECT_GT(changed, lost.size() / 2);
        else
            EXPECT_EQ(changed, 0u);
    }
}

}  // namespace

// Sessions through the game: with recording on, playing a room leaves a session in the profile's
// sessions folder; asked to replay that room, the game plays the session back by itself to the end,
// where the room is solved again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "app/screen_mode.h"
#include "app/slideshow.h"
#include "game_driver.h"
#include "launcher/game_start.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoom = "Rooms/tutorial0.txt";
constexpr int kSpaceKey = 32;

using gameplay::FramesUntil;

class SessionPlay : public gameplay::GameInHome {
protected:
    // Past the logo and the menu, the named player on the map.
    static void ToTheMap(CGame& game) {
        ASSERT_TRUE(gameplay::ReachedTheMenu(game));
        ASSERT_TRUE(g_ActProfile->SetActiveProfile("Tester", true));
        game.GetBoard().SetMode(sm_campaign);
        ASSERT_EQ(game.GetBoard().GetMode(), sm_campaign);
    }
};

TEST_F(SessionPlay, ARecordedRoomIsPlayedBackToItsEnd) {
    test::ScopedWorkingDir inGame(fs::path(QP2_BUILD_DIR) / "game");
    std::string sessionsFolder;
    {
        SLaunchOptions options;
        options.recordSessions = true;
        CGame game(options);
        ToTheMap(game);
        if (HasFatalFailure())
            return;
        sessionsFolder = g_ActProfile->GetSessionsFolder();
        // A new player's first missions are queued as the map opens; this test plays its own room.
        g_Campaign->playQueue.clear();
        ASSERT_TRUE(g_Campaign->QueueSingleRoom(kRoom));
        ASSERT_TRUE(FramesUntil(game, [] { return g_ActRoom && IsRecordingSession(); }))
            << "playing a room does not record it";

        // The room's recorded solution, key by key.
        for (const char* word : {"R3", "D4", "R9"})
            ASSERT_TRUE(gameplay::PlayWord(game, word));
        ASSERT_TRUE(FramesUntil(game, [] { return !g_ActRoom; })) << "the room is not solved and left";
        EXPECT_EQ(g_SessionRecorder, nullptr) << "leaving the room ends the recording";
    }
    CSessionRecorder names;
    names.SetProfile(sessionsFolder, "Tester");
    ASSERT_TRUE(platform::FileExists(names.SessionFileName(kRoom, 1)))
        << "no session " << names.SessionFileName(kRoom, 1);

    SLaunchOptions options;
    options.replayRoom = kRoom;
    CGame game(options);
    ToTheMap(game);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(FramesUntil(game, [] { return g_ActRoom && IsReplayingSession(); }))
        << "the recorded session is not played back";
    // A session opens paused: Space starts it, as for a player watching.
    game.GetBoard().HandleKeyDown(kSpaceKey, false, false, false);
    game.GetBoard().HandleKeyUp(kSpaceKey, false, false, false);
    ASSERT_TRUE(FramesUntil(game, [] { return g_SessionRecorder && g_SessionRecorder->IsReplayFinished(); }));
    ASSERT_TRUE(g_ActRoom);
    EXPECT_GE(g_ActRoom->HowLongIsRoomSolved(), 0) << "the replayed moves do not solve the room again";
    EXPECT_EQ(g_SessionRecorder->GetSolvedByte(), 1) << "the session was recorded as unfinished";
}

}  // namespace

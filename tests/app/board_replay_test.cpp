// The room view's keys while a recorded session is replayed.
#include <gtest/gtest.h>

#include <memory>

#include "app/board.h"
#include "app_fixture.h"
#include "framework/key_codes.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room/history/session_replay.h"
#include "room/model/room.h"

namespace {

constexpr const char* kRoom = "Rooms/tutorial0.txt";

// Each test starts inside a running replay of a session that SetUp has just recorded through the
// board's own key handling.
class BoardReplayTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        Start();
        ASSERT_TRUE(LoadRoomFile(kRoom));
        g_ActRoom->EnterGameMode(true, false, false, false);
        // A short session: one move to the right.
        const std::string folder = sessions.path().string();
        ASSERT_TRUE(StartSessionRecording(folder, "tester", kRoom));
        board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
        Passes(30);
        board->HandleKeyUp(Sexy::KEYCODE_RIGHT, false, false, false);
        Passes(30);
        // The recording has to be finished before a second recorder opens it below. That one finds
        // it by the same folder, profile name and room, as session 1.
        g_SessionRecorder->FinishSessionRecording(0, false);

        auto replay = std::make_unique<CSessionRecorder>();
        replay->SetProfile(folder, "tester");
        replay->OpenRecordedSession(kRoom, 1);
        ASSERT_TRUE(replay->IsReplayOpen());
        replay->SetPlaying(true);
        SetSessionRecorder(std::move(replay));
        ASSERT_TRUE(IsReplayingSession());
        // The speed factor is global, so it is set to a known value here and put back in TearDown.
        g_GameSpeedFactor = 1;
    }
    void TearDown() override {
        // Also runs after the test that ends the replay with P, when g_SessionRecorder is already
        // null.
        DeleteSessionRecorder();
        g_GameSpeedFactor = 1;
        test::AppTest::TearDown();
    }
    // Sends the press without a release; the replay keys act on the press.
    void Key(int key) { board->HandleKeyDown(key, false, false, false); }

    test::TempDir sessions;
};

TEST_F(BoardReplayTest, SpeedKeysHalveAndDoubleWithinTheirBounds) {
    struct Case {
        int start, key, expected;
    };
    // Halving is integer division that stops at 1: 5 becomes 2, and 1 stays. Doubling stops at
    // 131072, which 65536 still reaches. Other keys change nothing.
    const Case cases[] = {
        {1, Sexy::KEYCODE_LEFT, 1},        {4, Sexy::KEYCODE_DOWN, 2},         {5, Sexy::KEYCODE_SUBTRACT, 2},
        {1, Sexy::KEYCODE_UP, 2},          {3, Sexy::KEYCODE_RIGHT, 6},        {8, Sexy::KEYCODE_ADD, 16},
        {65536, Sexy::KEYCODE_UP, 131072}, {131072, Sexy::KEYCODE_UP, 131072}, {7, 'Q', 7},
    };
    for (const Case& c : cases) {
        g_GameSpeedFactor = c.start;
        Key(c.key);
        EXPECT_EQ(g_GameSpeedFactor, c.expected) << c.start << " key " << c.key;
    }
    g_GameSpeedFactor = 65536;
    Key(Sexy::KEYCODE_UP);
    // The recorder's text must follow a speed changed by key, not just the speed at opening.
    EXPECT_EQ(g_SessionRecorder->GetSpeedText(), "131072x");
}

TEST_F(BoardReplayTest, ANewReplayShowsTheSpeedItRunsAt) {
    // Set before the session is opened, because the new recorder takes its text from the global
    // factor. It is never installed as g_SessionRecorder.
    g_GameSpeedFactor = 8;
    auto replay = std::make_unique<CSessionRecorder>();
    replay->SetProfile(sessions.path().string(), "tester");
    replay->OpenRecordedSession(kRoom, 1);
    ASSERT_TRUE(replay->IsReplayOpen());
    EXPECT_EQ(replay->GetSpeedText(), "8x");
}

TEST_F(BoardReplayTest, SpaceTogglesThePauseAndTheRoomTakesNoInput) {
    Key(Sexy::KEYCODE_SPACE);
    EXPECT_FALSE(g_SessionRecorder->IsPlaying());
    EXPECT_NE(g_SessionRecorder->GetStatusText().find("(paused)"), std::string::npos);
    // During a paused replay a mouse press resumes playing instead of reaching the room.
    board->HandleMouseDown(10, 10, 1, false, false, false);
    EXPECT_TRUE(g_SessionRecorder->IsPlaying());
    // No frame runs between this count and the comparison, so the replay itself cannot add a move.
    // The left arrow is a speed key here.
    const int moves = g_ActRoom->GetNMoves();
    board->HandleKeyDown(Sexy::KEYCODE_LEFT, false, false, false);
    board->HandleMouseUp(10, 10, 1, false, false, false);
    EXPECT_EQ(g_ActRoom->GetNMoves(), moves);
}

TEST_F(BoardReplayTest, PEndsTheReplayAndHandsTheRoomToThePlayer) {
    // Kept to show that the same room object plays on and is not loaded anew.
    CRoom* room = g_ActRoom.get();
    Key('P');
    EXPECT_EQ(g_SessionRecorder, nullptr);
    EXPECT_FALSE(IsReplayingSession());
    EXPECT_EQ(g_ActRoom.get(), room);
    EXPECT_NE(g_ActRoom->GetActiveCritter(), nullptr);
}

}  // namespace

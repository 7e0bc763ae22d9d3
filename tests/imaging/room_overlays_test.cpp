// What the room drawing lays over the room: the editor's selections and move counter, the goal
// sparks that run along the goal outline in play, and the band over a replayed session. The frames
// are written below build/frames/ for looking at them.
#include <gtest/gtest.h>

#include <memory>

#include "imaging/scene/replay_band.h"
#include "room/history/session_hooks.h"
#include "room/history/session_recorder.h"
#include "room/history/session_replay.h"
#include "room/model/selection.h"
#include "scene_fixture.h"

namespace {

using scenetest::SceneTest;

// A closed square outline from cell (1, 1) to cell (5, 5).
std::unique_ptr<CSelection> Square(const std::string& name, const CColor& color) {
    auto sel = std::make_unique<CSelection>(name, color);
    const SPosF corners[] = {SPosF(1, 1), SPosF(5, 1), SPosF(5, 5), SPosF(1, 5)};
    for (int i = 0; i < 4; ++i)
        sel->AddPointTo(i, corners[i]);
    sel->closed = true;
    return sel;
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

TEST_F(SceneTest, TheEditorShowsSelectionsAndTheMovesLeft) {
    Room().SetWaterLevel(-1);
    Room().gameMode = true;
    const auto plainPlay = DrawAt(0);
    Room().gameMode = false;
    const auto plain = DrawAt(0);
    const uint32_t water = Screen(45, 45);

    auto sel = Square("area", CColor(255, 0, 0, 255));
    sel->showFill = true;
    Room().AddSelection(std::move(sel));
    Room().UpdateSelectionBounds();
    DrawAt(0);
    // A half-opaque fill inside each covered cell, a border along the outline, handles at the corners.
    EXPECT_NE(Screen(45, 45), water);
    EXPECT_GT((Screen(45, 45) >> 16) & 255, (water >> 16) & 255);
    EXPECT_EQ(Screen(45, 30), 0xFFFF0000u);
    EXPECT_EQ(Screen(24, 24), 0xFFFF0000u);
    EXPECT_EQ(Screen(200, 200), plain[200 * size_t(screen.GetWidth()) + 200]);

    Room().maxMoves = 20;
    Room().moves = 7;
    const auto counted = DrawAt(0);
    SaveScreen("editor_selection_and_counter");
    EXPECT_EQ(Rep().GetMovesText(), "13");
    // The green count sits in the lower left corner.
    bool green = false;
    for (int y = screen.GetHeight() - 40; y < screen.GetHeight(); ++y)
        for (int x = 0; x < 60; ++x)
            green = green || (((Screen(x, y) >> 8) & 255) > 200 && ((Screen(x, y) >> 16) & 255) < 60);
    EXPECT_TRUE(green);

    // In play neither shows.
    Room().gameMode = true;
    EXPECT_EQ(DrawAt(0), plainPlay);
}

// Vertices far beyond the 32-bit pixel range: only the part on the screen is drawn.
TEST_F(SceneTest, ASelectionOfAnyExtentDrawsWhatIsOnTheScreen) {
    constexpr float kFar = 1e9f;  // cells
    Room().SetWaterLevel(-1);
    Room().gameMode = false;
    const auto plain = DrawAt(0);
    auto small = Square("small", CColor(255, 0, 0, 255));
    small->showFill = true;
    small->showBorder = false;
    Room().AddSelection(std::move(small));
    Room().UpdateSelectionBounds();
    DrawAt(0);
    const uint32_t filled = Screen(45, 45);
    ASSERT_NE(filled, plain[45 * size_t(screen.GetWidth()) + 45]);
    Room().DeleteSelection(0);

    auto huge = std::make_unique<CSelection>("huge", CColor(255, 0, 0, 255));
    const SPosF corners[] = {SPosF(-kFar, -kFar), SPosF(kFar, -kFar), SPosF(kFar, kFar), SPosF(-kFar, kFar)};
    for (int i = 0; i < 4; ++i)
        huge->AddPointTo(i, corners[i]);
    huge->closed = true;
    huge->showFill = true;
    Room().AddSelection(std::move(huge));
    // An open line from cell (2, 3) out to the far right, along the row of pixels 90.
    auto line = std::make_unique<CSelection>("line", CColor(0, 0, 255, 255));
    line->AddPointTo(0, SPosF(2, 3));
    line->AddPointTo(1, SPosF(kFar, 3));
    Room().AddSelection(std::move(line));
    Room().UpdateSelectionBounds();
    DrawAt(0);
    SaveScreen("editor_selection_beyond_range");
    // Every cell of the room is inside the huge square and filled.
    EXPECT_EQ(Screen(45, 45), filled);
    EXPECT_NE(Screen(225, 195), plain[195 * size_t(screen.GetWidth()) + 225]);
    EXPECT_EQ(Screen(290, 90), 0xFF0000FFu) << "the line runs on to the room's edge";
    EXPECT_EQ(Screen(54, 84), 0xFF0000FFu) << "the handle of the vertex on the screen";
}

TEST_F(SceneTest, GoalSparksRunAlongTheGoalOutlineInPlay) {
    scenetest::WriteSolidPng("Graphics/Envir/effs/goalSpark.png", 6, 6, 0xFFFFFFFFu);
    Room().SetWaterLevel(-1);
    Room().gameMode = true;
    // Another outline than the goal's brings no sparks.
    Room().AddSelection(Square("other", CColor(0, 0, 255, 255)));
    Room().GetSelection(0)->ComputeOutlineParams();
    const auto bare = DrawAt(100);
    Room().AddSelection(Square("Goal", CColor(0, 0, 255, 255)));
    Room().UpdateSelectionBounds();
    Room().GetSelection(1)->ComputeOutlineParams();
    const auto early = DrawAt(100);
    SaveScreen("goal_sparks_t100");
    const auto later = DrawAt(130);
    EXPECT_GT(Differing(early, bare), 100u);
    EXPECT_GT(Differing(early, later), 100u);
    EXPECT_EQ(DrawAt(100), early);
    // Sparks stay near the outline: the middle of the square is untouched.
    EXPECT_EQ(early[90 * size_t(screen.GetWidth()) + 90], bare[90 * size_t(screen.GetWidth()) + 90]);
}

TEST_F(SceneTest, AReplayedSessionShowsItsBandOverTheRoom) {
    Room().SetWaterLevel(-1);
    Room().gameMode = true;
    const auto plain = DrawAt(0);
    const std::string folder = dir.path().string();
    ASSERT_TRUE(StartSessionRecording(folder, "tester", "room.txt"));
    g_SessionRecorder->RecordCritterMove(0, dir_right);  // a session without records is not kept
    g_SessionRecorder->FinishSessionRecording(0, false);
    auto replay = std::make_unique<CSessionRecorder>();
    replay->SetProfile(folder, "tester");
    replay->OpenRecordedSession("room.txt", 1);
    SetSessionRecorder(std::move(replay));
    ASSERT_TRUE(IsReplayingSession());

    DrawAt(0);
    SaveScreen("replay_band");
    DeleteSessionRecorder();
    // Black at a quarter opacity over the top 48 rows (away from grid lines and text), the room
    // untouched below.
    const int w = screen.GetWidth();
    const int under = int(plain[size_t(w) * 47 + 160] >> 16 & 255);
    EXPECT_NEAR(int(Screen(160, 47) >> 16 & 255), under * 191 / 255, 1);
    EXPECT_EQ(Screen(160, 48), plain[size_t(w) * 48 + 160]);
}

// The band's texts side by side in every width: each row's texts stay apart and inside the band;
// where there is room, the time keeps its place 100 px left of the edge and nothing is cut.
TEST(ReplayBand, TextsNeverOverlapAndAreCutOnlyWhereTheRoomIsNarrow) {
    const TextWidth measure = [](const std::string& s) { return 7 * int(s.size()); };
    const SReplayBandTexts texts{"room (tester)", "session 1, Tu 29.12.2026, 6:50, unfinished", "1x", "(paused)",
                                 "0:00:00 of 0:00:12"};
    for (int width : {90, 150, 200, 300, 420, 1024}) {
        const SReplayBandLayout band = LayOutReplayBand(width, texts, measure);
        const auto end = [&](const SBandText& t) { return t.x + measure(t.text); };
        for (const SBandText* t : {&band.title, &band.description, &band.speed, &band.status, &band.time}) {
            EXPECT_GE(t->x, 0) << width << " " << t->text;
            EXPECT_LE(end(*t), width) << width << " " << t->text;
        }
        EXPECT_EQ(band.title.y, 0);
        EXPECT_EQ(band.time.y, 0);
        EXPECT_EQ(band.description.y, kReplayBandRowHeight);
        // Texts of one row, from left to right, each ending a gap before the next begins.
        const auto apart = [&](const SBandText& left, const SBandText& right) {
            return left.text.empty() || end(left) + kReplayBandGap <= right.x;
        };
        EXPECT_TRUE(apart(band.title, band.time)) << width;
        EXPECT_TRUE(apart(band.time, band.speed)) << width;
        EXPECT_TRUE(apart(band.description, band.status)) << width;
    }

    const SReplayBandLayout narrow = LayOutReplayBand(300, texts, measure);
    EXPECT_EQ(narrow.title.text, "room (tester)");
    EXPECT_EQ(narrow.description.text, "session 1, Tu 29.12.2026, 6:50...");
    const SReplayBandLayout wide = LayOutReplayBand(1024, texts, measure);
    EXPECT_EQ(wide.time.x, 1024 - 7 * 18 - 100);
    EXPECT_EQ(wide.speed.x, 1024 - 14);
    EXPECT_EQ(wide.description.text, texts.description);
    EXPECT_EQ(LayOutReplayBand(90, texts, measure).title.text, "") << "not even the dots fit";
}

TEST(ReplayBand, ATextIsCutToTheLongestStartThatFitsWithItsDots) {
    const TextWidth measure = [](const std::string& s) { return 5 * int(s.size()); };
    EXPECT_EQ(FitBandText("abcdef", 30, measure), "abcdef");
    EXPECT_EQ(FitBandText("abcdefg", 30, measure), "abc...");
    EXPECT_EQ(FitBandText("abcdefg", 29, measure), "ab...");
    EXPECT_EQ(FitBandText("abcdefg", 15, measure), "...");
    EXPECT_EQ(FitBandText("abcdefg", 14, measure), "");
}

}  // namespace

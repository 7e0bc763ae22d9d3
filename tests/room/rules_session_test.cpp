// Session files: their bytes, their texts, and a recorded session played back into a room.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "doubles.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_recorder.h"
#include "room/history/session_replay.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"
#include "support/temp_dir.h"

using namespace rooms;

namespace {

class SessionRecorderTest : public RulesTest {
protected:
    test::TempDir dir;
    std::string Folder() const { return dir.path().string(); }
    std::string Bytes(const std::string& name) const { return platform::ReadWholeFile(name).value_or("<none>"); }
};

// A record is three bytes: the waiting time as 16 bits, low byte first, then the code. Record(5,
// 2) is 05 00 02.
std::string Record(uint16_t ticks, uint8_t code) {
    return {char(ticks & 0xFF), char(ticks >> 8), char(code)};
}
// Low byte first: 366100 is 0x00059614 and becomes 14 96 05 00.
std::string U32(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

TEST_F(SessionRecorderTest, QuietRecordingIsFilledAndDeleted) {
    CSessionRecorder recorder;
    const std::string name = Folder() + "/quiet.bin";
    ASSERT_TRUE(recorder.StartRecording(name));
    // A record can hold at most 65535 ticks of waiting, so 130000 quiet ticks do not fit into one.
    // The total must still come out whole, although the file is deleted for want of any event.
    for (int i = 0; i < 2 * 60000 + 10000; ++i)
        recorder.Tick();
    recorder.FinishSessionRecording(0, false);
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_EQ(recorder.GetTotalTicks(), 130000u);
}

TEST_F(SessionRecorderTest, RecordsHaveTheirTicksCodesAndArguments) {
    CSessionRecorder recorder;
    const std::string name = Folder() + "/events.bin";
    ASSERT_TRUE(recorder.StartRecording(name));
    for (int i = 0; i < 5; ++i)
        recorder.Tick();
    recorder.RecordEvent(sc_undo);
    recorder.Tick();
    recorder.RecordCritterMove(3, dir_right);  // 16 + 24 + 2
    // 16 + 8 * 30 + 1 is 257, which does not fit the one-byte code.
    recorder.RecordCritterMove(30, dir_left);  // would read as another code: not recorded
    recorder.RecordLoadPosition(0x0102);
    recorder.RecordEvent(7);  // not a code of its own
    recorder.Tick();
    recorder.FinishSessionRecording(257, true);
    // The header holds the version, two single bytes and the total of 5 + 1 + 1 = 7 ticks. The
    // first argument of 257 keeps only its low byte, 1, which the description later shows as one
    // star. The loaded position follows its record as two extra bytes, 02 01, and the last record,
    // with code 255, ends the session.
    const std::string expected = std::string{char(g_SessionFormatVersion), char(1), char(1)} + U32(7) + Record(5, 2) +
                                 Record(1, 42) + Record(0, 4) + std::string{char(2), char(1)} + Record(1, 255);
    EXPECT_EQ(Bytes(name), expected);

    recorder.SetProfile(Folder(), "Ann");
    // OpenRecordedSession looks for the room name and a four-digit number in the profile's folder,
    // so the file has to be renamed to that pattern.
    std::filesystem::rename(name, Folder() + "/cave-0001.bin");
    recorder.OpenRecordedSession("Rooms/cave.txt", 1);
    ASSERT_TRUE(recorder.IsReplayOpen());
    EXPECT_EQ(recorder.GetTitleText(), "cave (Ann)");
    const std::string& description = recorder.GetDescriptionText();
    EXPECT_EQ(description.rfind("session 1, ", 0), 0u);
    // The last 16 characters are exactly "finished, 1 star"; the text between the two checked ends
    // is left open.
    EXPECT_EQ(description.substr(description.size() - 16), "finished, 1 star");
    EXPECT_EQ(recorder.GetStatusText(), "(paused)");
    // Seven ticks are less than a second, at a hundred ticks to the second.
    EXPECT_EQ(recorder.GetTimeText(), "0:00:00 of 0:00:00");

    struct Step {
        bool waits;
        int action;
    };
    // Five ticks of waiting make the undo due; one more tick makes the move due.
    const Step steps[] = {{true, ra_none}, {true, ra_none}, {true, ra_none}, {true, ra_none}, {true, ra_undo}};
    for (const Step& s : steps) {
        EXPECT_EQ(recorder.ReplayTick(), s.waits);
        EXPECT_EQ(recorder.GetReplayAction(), s.action);
    }
    // Moving on clears the action at once; the move is due only after its own tick of waiting.
    recorder.NextRecord();
    EXPECT_EQ(recorder.GetReplayAction(), ra_none);
    EXPECT_TRUE(recorder.ReplayTick());
    EXPECT_EQ(recorder.GetReplayAction(), ra_critter_move);
    EXPECT_EQ(recorder.GetReplayCritter(), 3);
    EXPECT_EQ(recorder.GetReplayDirection(), dir_right);
    // This record has a waiting time of 0, so it is due without another tick.
    recorder.NextRecord();
    EXPECT_EQ(recorder.GetReplayAction(), ra_load_position);
    EXPECT_EQ(recorder.GetReplayArgument(), 0x0102);
    // The end record still waits for one tick, so the replay is not finished until that tick has
    // run.
    recorder.NextRecord();
    EXPECT_FALSE(recorder.IsReplayFinished());
    recorder.ReplayTick();
    EXPECT_TRUE(recorder.IsReplayFinished());
}

TEST_F(SessionRecorderTest, FileNamesAndTimeTexts) {
    CSessionRecorder recorder;
    recorder.SetProfile("Profiles/Ann/Sessions", "Ann");
    EXPECT_EQ(recorder.SessionFileName("cave.txt", 7), "Profiles/Ann/Sessions/cave-0007.bin");
    // The six-character name keeps its extension, while the eight-character one loses it. The
    // third case shows that folders are cut off at backslashes too.
    EXPECT_EQ(recorder.SessionFileName("ab.txt", 7), "Profiles/Ann/Sessions/ab.txt-0007.bin");
    EXPECT_EQ(recorder.SessionFileName("Rooms\\Deep\\cave.txt", 12), "Profiles/Ann/Sessions/cave-0012.bin");

    // An hour, a minute and a second of ticks, replayed from a session of that length.
    const std::string name = Folder() + "/long-0001.bin";
    // The only record has no waiting time, so the total in the text can come only from the header:
    // 366100 ticks are 3661 seconds, or 1:01:01.
    platform::SaveFileAtomically(name, std::string{0, 0, 0} + U32(366100) + Record(0, 255));
    recorder.SetProfile(Folder(), "Ann");
    recorder.OpenRecordedSession("long.txt", 1);
    for (int i = 0; i < 366100; ++i)
        recorder.ReplayTick();
    recorder.UpdateTimeText();
    EXPECT_EQ(recorder.GetTimeText(), "1:01:01 of 1:01:01");
}

TEST_F(SessionRecorderTest, OtherVersionsAndCutFilesEnd) {
    CSessionRecorder recorder;
    recorder.SetProfile(Folder(), "Ann");
    recorder.SetAutoAdvance(true);
    // Version 9 is not one the reader plays, so this session counts as finished as soon as it is
    // opened.
    platform::SaveFileAtomically(Folder() + "/reef-0001.bin", std::string{9, 0, 0} + U32(10) + Record(10, 255));
    platform::SaveFileAtomically(Folder() + "/reef-0002.bin", "");
    // Code 40 is 16 + 8 * 3 + 0, a move of critter 3 that is due after two ticks. The single byte
    // after it is too short for a record, so the replay ends there, although the header promises
    // 50 ticks.
    platform::SaveFileAtomically(Folder() + "/reef-0003.bin", std::string{0, 0, 0} + U32(50) + Record(2, 40) + "\x05");
    recorder.OpenRecordedSession("reef.txt", 1);
    EXPECT_TRUE(recorder.IsReplayOpen());  // shown as finished, and the next one can follow
    EXPECT_TRUE(recorder.IsReplayFinished());
    recorder.PlayNextSession();  // the empty second session is skipped
    EXPECT_EQ(recorder.GetSessionNumber(), 3);
    ASSERT_TRUE(recorder.IsReplayOpen());
    recorder.ReplayTick();
    recorder.ReplayTick();
    EXPECT_EQ(recorder.GetReplayAction(), ra_critter_move);
    recorder.NextRecord();  // the file ends in the middle of a record
    EXPECT_TRUE(recorder.IsReplayFinished());
}

// Plays the room with keys, as the in-room interface would undo and restart.
const std::vector<std::string> kRows = {"########", "#f.....#", "#......#", "#s.....#", "########"};
const std::vector<SPiece> kLegend = {Critter('f', ct_small_fish, dir_right), Critter('s', ct_snail, dir_right)};

// The room as it stood when it was restarted: it shows the undo and the snail's turn before it.
struct SRoomAt {
    std::vector<std::string> rows;
    int time = -1;
    int snailLook = dir_none;
    bool operator==(const SRoomAt&) const = default;
};
// GoogleTest finds this function by its name and parameter type and uses it to print both values
// when a comparison fails.
void PrintTo(const SRoomAt& at, std::ostream* out) {
    *out << "tick " << at.time << ", snail looking " << at.snailLook << ":";
    for (const std::string& row : at.rows)
        *out << " " << row;
}
SRoomAt Now() {
    return {Draw(*g_ActRoom, kLegend), g_ActRoom->gameTime, CritterOf(*g_ActRoom, kLegend, 's')->lookDir};
}

// The event is recorded before the room changes, so it carries the tick at which the step back was
// asked for.
void Undo() {
    if (g_SessionRecorder)
        g_SessionRecorder->RecordEvent(sc_undo);
    g_RoomHistory.StepBack(1);
}

// Used for the recorded play and, through the callback, for the replay. The state must be taken
// before Play, which puts a new room in place of the old one.
void Restart(SRoomAt& before) {
    if (g_SessionRecorder)
        g_SessionRecorder->RecordEvent(sc_restart);
    before = Now();
    Play(kRows, kLegend);
}

TEST_F(SessionRecorderTest, RecordedSessionReplaysToTheSameRoomAtTheSameTick) {
    Play(kRows, kLegend);
    ASSERT_TRUE(StartSessionRecording(Folder(), "Ann", "Rooms/snails.txt"));
    const std::string file = g_SessionRecorder->GetRecordingFileName();
    EXPECT_EQ(std::filesystem::path(file).filename(), "snails-0001.bin");
    for (int dir : {dir_right, dir_right, dir_down})
        Press(*g_ActRoom, dir);
    Undo();  // the plain moves share one undo step
    ASSERT_EQ(Draw(*g_ActRoom, kLegend), kRows);
    g_ActRoom->KeyDown('7', false, false, false);
    // The snail goes one cell right, turns, comes back and turns again, so it ends on its first
    // cell looking right.
    for (int dir : {dir_right, dir_left, dir_left, dir_right})
        Press(*g_ActRoom, dir);  // the second and the fourth key turn the snail round
    SRoomAt recordedRestart;
    Restart(recordedRestart);
    // A saved position (number 6, entry 1 of the profile's list), a move, and the position loaded.
    Press(*g_ActRoom, dir_right);
    doubles::SetSaveFolder(Folder());
    ASSERT_TRUE(g_ActRoom->SaveRoomState(g_ActProfile->GetSaveFileName(6, false)));
    const std::vector<std::string> saved = Draw(*g_ActRoom, kLegend);
    Press(*g_ActRoom, dir_right);
    // The extra move must have changed the room; otherwise loading the position would prove
    // nothing.
    ASSERT_NE(Draw(*g_ActRoom, kLegend), saved);
    g_RoomHistory.LoadSavedPosition(1, true);
    ASSERT_EQ(Draw(*g_ActRoom, kLegend), saved);
    g_ActRoom->KeyDown('7', false, false, false);
    Press(*g_ActRoom, dir_left);  // the snail turns
    Press(*g_ActRoom, dir_right);
    // Taken before the replay starts, because Play will replace the room that these values
    // describe.
    const SRoomAt after = Now();
    const int moves = g_ActRoom->moves;
    // Ends the recording, so that the file is complete before it is opened for replay.
    DeleteSessionRecorder();
    ASSERT_TRUE(std::filesystem::exists(file));

    auto replay = std::make_unique<CSessionRecorder>();
    replay->SetProfile(Folder(), "Ann");
    replay->OpenRecordedSession("snails.txt", 1);
    // The replay is opened, set playing and installed before Play, so that the room enters game
    // mode with it in place. That is why no critter is under the player's control, although Play
    // itself asks for an ordinary game.
    replay->SetPlaying(true);
    SetSessionRecorder(std::move(replay));
    Play(kRows, kLegend);
    EXPECT_EQ(g_ActRoom->activeCritter, nullptr);
    SRoomAt replayedRestart;
    // The frame limit keeps a replay that never finishes from hanging the test; the check after
    // the loop then reports it.
    for (int frame = 0; frame < 100000 && !g_SessionRecorder->IsReplayFinished(); ++frame)
        RunSessionReplayFrame(1, [&] { Restart(replayedRestart); });
    EXPECT_TRUE(g_SessionRecorder->IsReplayFinished());
    // The restart is compared separately, because the room it describes is gone by the end and the
    // final state could not show a difference in it.
    EXPECT_EQ(replayedRestart, recordedRestart);
    EXPECT_EQ(Now(), after);
    EXPECT_EQ(g_ActRoom->moves, moves);
}

}  // namespace

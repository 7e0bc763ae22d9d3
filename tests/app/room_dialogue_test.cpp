// The room's dialogue without audio files: timed silences with framed subtitles, the key rules of
// Say and SayAuto, and who is talking.
#include <gtest/gtest.h>

#include <fstream>

#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/data_stream.h"
#include "imaging/scene/room_gr_representation.h"
#include "platform/clock.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

namespace {

class RoomDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseSteppedClock(10000);
        sounds = std::make_unique<CSoundSystem>();
        room = std::make_unique<CRoom>(12, 8, 30, 30);
        auto critter = std::make_unique<CCritter>(ct_small_fish, room.get());
        fish = critter.get();
        room->AddObject(std::move(critter));
        dialog = (dir.path() / "dialog.txt").string();
        std::ofstream(dialog) << "intro-a1 g Hello there\n"
                                 "intro-b12 x Number twelve\n"
                                 "intro-12 f Plain twelve\n";
        ASSERT_TRUE(Sound().LoadDialogFile(dialog, true));
    }
    void TearDown() override {
        room.reset();
        sounds.reset();
        platform::UseSystemClock();
    }
    CRoomSound& Sound() { return *room->GetRoomSound(); }

    test::TempDir dir;
    std::string dialog;
    std::unique_ptr<CSoundSystem> sounds;
    std::unique_ptr<CRoom> room;
    CCritter* fish = nullptr;
};

}  // namespace

TEST_F(RoomDialogueTest, KeysAreFoundOnlyWithinTheCurrentDialogue) {
    ASSERT_EQ(Sound().GetDialogLines().size(), 3u);
    EXPECT_EQ(Sound().GetDialogLines()[0].speaker, 'g');
    EXPECT_EQ(Sound().Say("a1"), -1) << "no dialogue is current";
    EXPECT_FALSE(Sound().CanSay(1));
    Sound().StartDlg("intro", -1, false);
    // One character after the hyphen is skipped, then the number is compared over its own length.
    EXPECT_TRUE(Sound().CanSay(1));
    EXPECT_TRUE(Sound().CanSay(12));
    EXPECT_TRUE(Sound().CanSay(2)) << "intro-12: the 1 is the skipped character";
    EXPECT_FALSE(Sound().CanSay(3));
    EXPECT_EQ(Sound().CritterToSayThis("a1"), fish->GetId());
    EXPECT_EQ(Sound().CritterToSayThis("12"), -1) << "no big fish in the room";
    Sound().StopDlg(true, true);
    EXPECT_EQ(Sound().GetCurrentDlg(), "");
}

TEST_F(RoomDialogueTest, ALineWithoutAudioIsATimedSilenceWithItsSubtitle) {
    Sound().StartDlg("intro", -1, false);
    const int handle = Sound().SayAuto(1);
    ASSERT_NE(handle, -1);
    EXPECT_EQ(fish->speechSound, handle);
    EXPECT_TRUE(Sound().IsTalking(fish->GetId()));
    EXPECT_TRUE(Sound().IsTalking('g'));
    ASSERT_EQ(room->GetGrRepres()->GetSubtitles().size(), 1u);
    EXPECT_EQ(room->GetGrRepres()->GetSubtitles()[0].sound, handle);
    EXPECT_EQ(room->GetGrRepres()->GetSubtitles()[0].color, CRoomGrRepresentation::ColorFromCode('g'));
    // ("Hello there" + 20) x 50 ms.
    platform::StepClock((11 + 20) * 50 - 1);
    EXPECT_TRUE(Sound().IsTalking(fish->GetId()));
    platform::StepClock(1);
    EXPECT_FALSE(Sound().IsTalking(fish->GetId()));
    Sound().ProcessFinishedTalks();

    // A second line by the same critter stops the first at once.
    const int first = Sound().Say("a1");
    const int second = Sound().Say("a1", fish->GetId(), "g");
    EXPECT_NE(first, second);
    EXPECT_FALSE(sounds->IsPlaying(first));
    EXPECT_TRUE(sounds->IsPlaying(second));
}

TEST_F(RoomDialogueTest, TheDialogueNameIsSavedWithTheStateAndLoadsNotPersistent) {
    Sound().StartDlg("intro", 500, true);
    EXPECT_TRUE(Sound().IsDlgPersistentNow());
    CStrDataStream state;
    Sound().SaveState(state);
    Sound().StopDlg(true, false);
    Sound().LoadState(state);
    EXPECT_EQ(Sound().GetCurrentDlg(), "intro");
    EXPECT_FALSE(Sound().IsCurrentDlgPersistent());
}

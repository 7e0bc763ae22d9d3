// A room script's automatic dialogue played through: the game's own base scripts under the real
// host, the room's sound player saying lines without audio files as timed silences, and the room's
// tick telling the waiting handler when each line has ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "host_fixture.h"
#include "platform/clock.h"

namespace {

namespace fs = std::filesystem;

class AutoDialogTest : public test::HostTest {
protected:
    void SetUp() override {
        platform::UseSteppedClock(10000);
        sounds = std::make_unique<CSoundSystem>();
        HostTest::SetUp();
        // The dialogue helpers that the macros expand to are the game's, not the fixture's.
        const fs::path scripts = fs::path(QP2_SOURCE_DIR) / "data/Scripts";
        for (const char* name : {"Global.lua", "Rooms/Secret_scripts/utils.lua"})
            fs::copy_file(scripts / name, dir.path() / "Scripts" / name, fs::copy_options::overwrite_existing);
        g_ScriptHost->Reset();
        MakeRoom(100);
        fish = AddFish("fish", 1, 1);
        // Three lines of "talk" for the small fish ('g'), and one of another dialogue.
        Write("Texts/talk.txt",
              "talk-a1 g One\n"
              "talk-a2 g Two two\n"
              "talk-a3 g Three three three\n"
              "other-a4 g Not part of it\n");
        ASSERT_TRUE(g_ActRoom->GetRoomSound()->LoadDialogFile("Texts/talk.txt", true));
    }
    void TearDown() override {
        HostTest::TearDown();
        sounds.reset();
        platform::UseSystemClock();
    }

    // One room tick of 10 ms, on the room clock and the sound clock alike.
    void Tick() {
        platform::StepClock(10);
        g_ActRoom->Update();
    }

    std::unique_ptr<CSoundSystem> sounds;
    CCritter* fish = nullptr;
};

TEST_F(AutoDialogTest, EachLineIsSaidAfterTheLastHasEndedAndThenTheDialogueEnds) {
    Write("Rooms/talk.lua", "ON_ROOM_BEGIN\r\n  AUTO_DLG talk\r\n  dialog_over = GetActRoom():GetTime()\r\nend\r\n");
    g_ScriptHost->LoadScript("Rooms/talk.lua", true);
    g_ScriptHost->RaiseScriptEvent(24, {});
    EXPECT_EQ(g_ActRoom->GetRoomSound()->GetCurrentDlg(), "talk");

    std::vector<int> said;
    const int start = g_ActRoom->GetTime();
    for (int tick = 0; tick < 1000 && Global("dialog_over") == "nil"; ++tick) {
        const int now = fish->speechSound;
        if (now != -1 && (said.empty() || said.back() != now)) {
            if (!said.empty()) {
                EXPECT_FALSE(sounds->IsPlaying(said.back())) << "line " << said.size() + 1 << " cut in";
            }
            said.push_back(now);
        }
        Tick();
    }
    ASSERT_NE(Global("dialog_over"), "nil") << "the dialogue never ended";
    EXPECT_EQ(said.size(), 3u);
    EXPECT_EQ(g_ActRoom->GetRoomSound()->GetCurrentDlg(), "");
    // (3 + 20) + (7 + 20) + (17 + 20) characters of 50 ms, and two pauses of a quarter second
    // between the lines; each of the five waits may end only at a script update (every tenth tick),
    // so a line said twice or a pause too many would show.
    const int lasted = std::stoi(Global("dialog_over")) - start;
    EXPECT_GE(lasted, 435 + 50);
    EXPECT_LE(lasted, 435 + 50 + 5 * 20);
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

}  // namespace
